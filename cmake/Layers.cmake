# The folder name of this system's own files in a layer (engine/os/linux/, engine/os/windows/).
if(WIN32)
  set(SYSTEM_FOLDER windows)
else()
  set(SYSTEM_FOLDER linux)
endif()

# One static library per layer: every .cpp below the folder belongs to it, except another system's.
function(add_layer_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(system linux windows)
    if(NOT system STREQUAL SYSTEM_FOLDER)
      list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${system}/")
    endif()
  endforeach()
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
  # Each variable under an ENVIRONMENT keyword of its own: a list would keep only the first.
  set(environment ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
  foreach(variable IN LISTS ARG_ENVIRONMENT)
    list(APPEND environment ENVIRONMENT ${variable})
  endforeach()
  add_test_suites(${name} PROPERTIES ${environment})
endfunction()
