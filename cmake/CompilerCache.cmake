# ccache for every build tree. Paths are made relative to the source folder and the working
# folder is left out of the hash, so a clean clone elsewhere on the machine reuses the objects
# another clone compiled. The sloppiness lets precompiled headers be cached as well.
# The settings go through env(1): it starts in a fraction of the time `cmake -E env` takes, once
# per compiled file.
find_program(CCACHE_PROGRAM ccache)
find_program(ENV_PROGRAM env)
if(CCACHE_PROGRAM AND ENV_PROGRAM)
  set(VELMORA_CCACHE_LAUNCHER
    ${ENV_PROGRAM}
    CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    CCACHE_NOHASHDIR=true
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    CCACHE_COMPILERCHECK=content
    ${CCACHE_PROGRAM})
  set(CMAKE_C_COMPILER_LAUNCHER ${VELMORA_CCACHE_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELMORA_CCACHE_LAUNCHER})
endif()
