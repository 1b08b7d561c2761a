# Writes the GoogleTest suites of EXECUTABLE to OUTPUT, one a line (run after each link of it).
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests OUTPUT_FILE "${OUTPUT}.listing"
  RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(READ "${OUTPUT}.listing" listing)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()
# A suite's line is its name and a dot, with a type parameter after it for typed suites; the cases
# under it are indented.
file(STRINGS "${OUTPUT}.listing" suite_lines REGEX "^[A-Za-z_][A-Za-z0-9_/]*\\.(  #.*)?$")
set(suites "")
foreach(line IN LISTS suite_lines)
  string(REGEX REPLACE "\\..*" "" suite "${line}")
  string(APPEND suites "${suite}\n")
endforeach()
file(WRITE "${OUTPUT}" "${suites}")
file(REMOVE "${OUTPUT}.listing")
