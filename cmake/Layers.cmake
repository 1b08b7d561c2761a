# One static library per layer: every .cpp below the folder belongs to it.
function(add_layer_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per layer from every *_test.cpp below tests/<folder>; ENVIRONMENT names
# further variables (NAME=value) its tests run with.
function(add_layer_tests name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;ENVIRONMENT" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp")
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main Threads::Threads)
  # Tests that run on the data folder the build assembles find the folder holding it through this.
  get_filename_component(game_folder ${GAME_DATA_FOLDER} DIRECTORY)
  target_compile_definitions(${name} PRIVATE GAME_FOLDER="${game_folder}")
  # Each variable under an ENVIRONMENT keyword of its own: a list would keep only the first.
  set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  foreach(variable IN LISTS ARG_ENVIRONMENT)
    list(APPEND environment ENVIRONMENT ${variable})
  endforeach()
  add_test_suites(${name} PROPERTIES ${environment})
endfunction()
