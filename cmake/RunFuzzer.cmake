# Runs one fuzz target for a while, as the fuzz build's tests do:
#   cmake -DFUZZER=<program> -DSECONDS=<n> [-DSEEDS=<folder|folder...>]
#         -DOUTPUT=<folder> -P RunFuzzer.cmake
# The run's corpus starts empty in OUTPUT/corpus, with the seed folders read
# beside it, so that each run starts from the same place. What libFuzzer
# says goes to OUTPUT/log.txt, and an input that crashes, leaks or hangs
# stays in OUTPUT as crash-*, leak-* or timeout-*. OUTPUT/summary.txt and
# the test's output give the inputs run; the test fails with the end of the
# log when something was found.

cmake_policy(VERSION 3.25)

get_filename_component(name "${FUZZER}" NAME)
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/corpus")
string(REPLACE "|" ";" seeds "${SEEDS}")

# An input that takes longer than 30 s is a hang (the slowest take well
# under a second); the memory limit is libFuzzer's own. Nothing a target
# reads may wait for a terminal.
execute_process(
    COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=30 -rss_limit_mb=2048
            -print_final_stats=1 -artifact_prefix=${OUTPUT}/ "${OUTPUT}/corpus" ${seeds}
    RESULT_VARIABLE result
    INPUT_FILE /dev/null
    OUTPUT_FILE "${OUTPUT}/log.txt"
    ERROR_FILE "${OUTPUT}/log.txt")

file(STRINGS "${OUTPUT}/log.txt" units REGEX "^stat::number_of_executed_units:")
string(REGEX REPLACE "^.*: *" "" units "${units}")
if(units STREQUAL "")
    set(units "an unknown number of")
endif()
file(GLOB findings "${OUTPUT}/crash-*" "${OUTPUT}/leak-*" "${OUTPUT}/timeout-*" "${OUTPUT}/oom-*")
if(result EQUAL 0 AND NOT findings)
    set(summary "${name}: ${units} inputs in ${SECONDS} s, nothing found")
    file(WRITE "${OUTPUT}/summary.txt" "${summary}\n")
    message("${summary}")
    return()
endif()

file(WRITE "${OUTPUT}/summary.txt" "${name}: FOUND something after ${units} inputs (exit ${result}): ${findings}\n")
file(READ "${OUTPUT}/log.txt" log)
string(LENGTH "${log}" length)
if(length GREATER 6000)
    math(EXPR from "${length} - 6000")
    string(SUBSTRING "${log}" ${from} -1 log)
endif()
message(FATAL_ERROR "${name} found something (exit ${result}); inputs: ${findings}\n"
                    "full log: ${OUTPUT}/log.txt\n...\n${log}")
