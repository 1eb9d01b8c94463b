# The application folder of an installed copy, under the installation prefix.
set(VELMORA_INSTALL_APP_FOLDER lib/velmora)

# velmora_app_folder_file(<library> <file>): copies resources/<file> into the application folder,
# where the programs read it, whenever <library> is built; an installed copy gets it as well.
function(velmora_app_folder_file library file)
  set(source ${PROJECT_SOURCE_DIR}/resources/${file})
  set(target ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
  add_custom_command(
    OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${target}
    DEPENDS ${source}
    COMMENT "Copying ${file} into the application folder"
  )
  string(MAKE_C_IDENTIFIER "${library}_${file}" copy_target)
  add_custom_target(${copy_target} ALL DEPENDS ${target})
  add_dependencies(${library} ${copy_target})
  install(FILES ${source} DESTINATION ${VELMORA_INSTALL_APP_FOLDER})
endfunction()
