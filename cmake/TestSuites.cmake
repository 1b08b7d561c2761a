# One CTest test per GoogleTest suite of a test executable: a suite's cases run in one process, which
# spares each case the start of a large sanitized executable (its globals registered and scanned).
# The suites are listed after each link; CTest reads the list when it starts.
set(LIST_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake)

# add_test_suites(<target> [PROPERTIES <name> <value>...]): the properties are set on every suite's
# test; a property named twice (ENVIRONMENT) gets both values. The limit of a suite is 300 s.
function(add_test_suites target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(suite_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D OUTPUT=${suite_list}
            -P ${LIST_TEST_SUITES_SCRIPT}
    BYPRODUCTS ${suite_list} VERBATIM)
  set(properties "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] TIMEOUT 300")
  foreach(item IN LISTS ARG_PROPERTIES)
    string(APPEND properties " [==[${item}]==]")
  endforeach()
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[${suite_list}]==])
  file(STRINGS [==[${suite_list}]==] suites)
  foreach(suite IN LISTS suites)
    add_test(\"\${suite}\" [==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"\${suite}\" PROPERTIES ${properties})
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
