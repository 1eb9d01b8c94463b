# velmora_test_paths(TARGET): gives a test target FixturesDir() and TestArtifactsDir() from
# tests/TestPaths.h. The absolute folders live in one generated source, never on a compile line,
# so that the other test objects hit the compiler cache from any clone.
set(VELMORA_FIXTURES_DIR ${PROJECT_SOURCE_DIR}/tests/fixtures)
set(VELMORA_TEST_ARTIFACTS_DIR ${PROJECT_BINARY_DIR}/test-artifacts)

function(velmora_test_paths target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/TestPaths.cpp)
  configure_file(${PROJECT_SOURCE_DIR}/tests/TestPaths.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endfunction()
