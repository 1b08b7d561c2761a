# add_test_paths(<target> <name> <path>...): the paths a test executable finds its files and programs
# at, as the constants <name> of namespace test (tests/common/TestPaths.h), defined in a small source
# generated for the target. Paths on the compile line would make every unit of the target differ from
# one build folder or clone to the next, which the compiler cache cannot share; this way only that
# source does. A path may be a generator expression ($<TARGET_FILE:...>).
function(add_test_paths target)
  set(definitions "")
  set(arguments ${ARGN})
  while(arguments)
    list(POP_FRONT arguments name value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(APPEND definitions "const char* const ${name} = \"${value}\";\n")
  endwhile()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${source} CONTENT
    "// The paths of ${target}'s tests (made by cmake/TestPaths.cmake).\n#include \"${PROJECT_SOURCE_DIR}/tests/common/TestPaths.h\"\n\nnamespace test {\n\n${definitions}\n} // namespace test\n")
  # Compiled alone: in a unit with the test files, or with their precompiled header, it would take
  # them along into every new build folder's compiles.
  set_source_files_properties(${source} PROPERTIES GENERATED ON SKIP_UNITY_BUILD_INCLUSION ON
    SKIP_PRECOMPILE_HEADERS ON)
  target_sources(${target} PRIVATE ${source})
endfunction()
