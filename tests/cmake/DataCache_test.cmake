# The data cache (cmake/DataCache.cmake) on a fake data step, as the build runs it: a tool writing two
# files from an input file of a fake source folder, into the data folders of two build folders.
#   cmake -DSCRIPT=<DataCache.cmake> -DWORK=<an empty folder of the test's own> -P DataCache_test.cmake
set(source ${WORK}/source)
set(cache ${WORK}/cache)
set(runs ${WORK}/runs.log)
set(tool ${WORK}/tool.cmake)
# The step's input lies among the tools' sources, as the regions' styles do.
set(input ${source}/tools/styles/level.txt)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${source}/tools/maker.cpp "int main() {}\n")
file(WRITE ${source}/CMakeLists.txt "project(fake)\n")
file(WRITE ${input} "first level\n")
file(WRITE ${WORK}/inputs.txt "${input}\n")
# The fake tool: logs each run; while the file FAIL exists it writes one output and fails.
file(WRITE ${tool} [[
file(APPEND ${LOG} "run\n")
file(READ ${IN} text)
file(WRITE ${DATA}/made/a.txt "made from ${text} ${EXTRA}\n")
if(EXISTS ${FAIL})
  message(FATAL_ERROR "the tool failed")
endif()
file(WRITE ${DATA}/made/deeper/b.txt "${text}${text}")
]])
set(outputs made/a.txt made/deeper/b.txt)

# expect(<what is wrong> <condition>...)
function(expect what)
  if(NOT (${ARGN}))
    message(SEND_ERROR "${what}")
  endif()
endfunction()

# The build's fingerprint, with the compiler and flags of COMPILER.
set(COMPILER "CXX GNU 12.2.0 -O1")
function(fingerprint build)
  file(WRITE ${build}/identity.txt "${COMPILER}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DMODE=fingerprint -DSOURCE_ROOT=${source}
    -DIDENTITY=${build}/identity.txt -DINPUTS_LIST=${WORK}/inputs.txt -DTOOLS=${CMAKE_COMMAND}
    -DFINGERPRINT=${build}/tools.fingerprint -P ${SCRIPT} RESULT_VARIABLE failed)
  expect("the fingerprint of ${build} failed: ${failed}" NOT failed)
endfunction()

# Runs the fake step in the build folder <build> with the cache at CACHE_SETTING; ARGN are the tool's
# further -D arguments. Sets step_failed.
set(CACHE_SETTING ${cache})
function(run_step build)
  fingerprint(${build})
  file(MAKE_DIRECTORY ${build}/data/made/deeper)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SETTLEMENT_DATA_CACHE=${CACHE_SETTING}
            ${CMAKE_COMMAND} -DMODE=step -DFINGERPRINT=${build}/tools.fingerprint -DSOURCE_ROOT=${source}
            -DBUILD_ROOT=${build} -DDATA_FOLDER=${build}/data "-DOUTPUTS=${outputs}"
            -DINPUTS=${input} -DSCRATCH=${build}/scratch -P ${SCRIPT}
            -- ${CMAKE_COMMAND} -DLOG=${runs} -DIN=${input} -DDATA=${build}/data -DFAIL=${WORK}/fail ${ARGN}
               -P ${tool}
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  set(step_failed ${failed} PARENT_SCOPE)
endfunction()

function(count_runs var)
  set(lines "")
  if(EXISTS ${runs})
    file(STRINGS ${runs} lines)
  endif()
  list(LENGTH lines count)
  set(${var} ${count} PARENT_SCOPE)
endfunction()

function(entries var)
  file(GLOB found LIST_DIRECTORIES true ${cache}/*)
  list(FILTER found EXCLUDE REGEX "/tmp$")
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# Runs the step in <build> and checks whether the tool ran (expected_runs more runs) and that it
# succeeded.
function(check_step case build expected_runs)
  count_runs(before)
  run_step(${build} ${ARGN})
  count_runs(after)
  math(EXPR ran "${after} - ${before}")
  expect("${case}: the step failed (${step_failed})" NOT step_failed)
  expect("${case}: the tool ran ${ran} times, expected ${expected_runs}" ran EQUAL expected_runs)
  foreach(output IN LISTS outputs)
    expect("${case}: ${output} not in the data folder" EXISTS ${build}/data/${output})
  endforeach()
endfunction()

function(same_outputs case build other)
  foreach(output IN LISTS outputs)
    file(SHA256 ${build}/data/${output} mine)
    file(SHA256 ${other}/data/${output} theirs)
    expect("${case}: ${output} differs from ${other}'s" mine STREQUAL theirs)
  endforeach()
endfunction()

# Misses and hits.
check_step("a new cache" ${WORK}/build1 1)
entries(stored)
list(LENGTH stored count)
expect("the first run stored ${count} entries, expected 1" count EQUAL 1)
check_step("another build folder of the same sources" ${WORK}/build2 0)
same_outputs("the restored outputs" ${WORK}/build2 ${WORK}/build1)
file(WRITE ${input} "first level, changed\n")
check_step("an input changed" ${WORK}/build2 1)
check_step("the changed input again" ${WORK}/build1 0)
same_outputs("the restored outputs of the changed input" ${WORK}/build1 ${WORK}/build2)
check_step("the command line changed" ${WORK}/build1 1 -DEXTRA=louder)
set(COMPILER "CXX GNU 12.2.0 -O2")
check_step("the flags changed" ${WORK}/build1 1)
set(COMPILER "CXX GNU 12.2.0 -O1")
check_step("the flags back" ${WORK}/build2 0)
# A tool's source changes the fingerprint; a step's input leaves it to the step's own key.
file(READ ${WORK}/build1/tools.fingerprint fingerprint_before)
file(APPEND ${source}/tools/maker.cpp "// a tool's source changed\n")
check_step("a tool's source changed" ${WORK}/build1 1)
check_step("the changed tool again" ${WORK}/build2 0)
file(READ ${WORK}/build1/tools.fingerprint fingerprint_after)
expect("a tool's source left the fingerprint as it was" NOT fingerprint_before STREQUAL fingerprint_after)
file(APPEND ${input} "an input changed\n")
fingerprint(${WORK}/build1)
file(READ ${WORK}/build1/tools.fingerprint fingerprint_input)
expect("a step's input changed the fingerprint" fingerprint_input STREQUAL fingerprint_after)

# A failed command fails the step and stores nothing: once the tool works, it runs again.
entries(before)
file(WRITE ${WORK}/fail "")
count_runs(runs_before)
run_step(${WORK}/build1 -DEXTRA=failing)
count_runs(runs_after)
file(REMOVE ${WORK}/fail)
expect("a failed tool's step did not fail" step_failed)
expect("a failed tool's step did not run it" runs_after GREATER runs_before)
entries(after)
expect("a failed tool's step stored an entry" before STREQUAL after)
check_step("after a failed run" ${WORK}/build1 1 -DEXTRA=failing)
check_step("after a failed run, again" ${WORK}/build2 0 -DEXTRA=failing)

# A damaged entry is a miss, and the run after it stores the entry again.
file(WRITE ${input} "damaged level\n")
entries(before)
check_step("before the damage" ${WORK}/build1 1)
entries(entry)
list(REMOVE_ITEM entry ${before})
file(REMOVE ${entry}/files/made/deeper/b.txt)
check_step("a file of the entry missing" ${WORK}/build2 1)
file(WRITE ${entry}/files/made/a.txt "tampered\n")
check_step("a file of the entry changed" ${WORK}/build1 1)
file(REMOVE ${entry}/manifest)
check_step("the entry's manifest missing" ${WORK}/build2 1)
check_step("the entry stored again" ${WORK}/build1 0)
same_outputs("the outputs after the damage" ${WORK}/build1 ${WORK}/build2)

# Switched off, the tool runs every time and nothing is stored.
foreach(off "off" "")
  set(CACHE_SETTING "${off}")
  entries(before)
  check_step("the cache set to '${off}'" ${WORK}/build1 1)
  entries(after)
  expect("the cache set to '${off}' stored an entry" before STREQUAL after)
endforeach()
set(CACHE_SETTING ${cache})

# The trim keeps the most recently used entries that fit: the least recently used go.
file(REMOVE_RECURSE ${cache})
foreach(level oldest middle newest)
  file(WRITE ${input} "${level}\n")
  check_step("the ${level} entry" ${WORK}/build1 1)
  entries(stored)
  if(known)
    list(REMOVE_ITEM stored ${known})
  endif()
  set(entry_${level} ${stored})
  list(APPEND known ${stored})
endforeach()
execute_process(COMMAND touch -d "3 hours ago" ${entry_oldest}/manifest)
execute_process(COMMAND touch -d "2 hours ago" ${entry_middle}/manifest)
# A hit makes the oldest the most recently used.
file(WRITE ${input} "oldest\n")
check_step("a hit on the oldest entry" ${WORK}/build2 0)
file(STRINGS ${entry_newest}/manifest size LIMIT_COUNT 1)
math(EXPR limit "${size} * 2")
execute_process(COMMAND ${CMAKE_COMMAND} -E env SETTLEMENT_DATA_CACHE=${cache}
  ${CMAKE_COMMAND} -DMODE=trim -DLIMIT=${limit} -P ${SCRIPT} RESULT_VARIABLE failed)
expect("the trim failed: ${failed}" NOT failed)
expect("the trim removed the entry used last" EXISTS ${entry_oldest}/manifest)
expect("the trim removed the newest entry" EXISTS ${entry_newest}/manifest)
expect("the trim kept the least recently used entry past the cap" NOT EXISTS ${entry_middle})
