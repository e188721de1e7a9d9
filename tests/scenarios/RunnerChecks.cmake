# Checks of the runner itself: a failing line is named with its number, and two runs of one
# script leave identical dumps. Run with -DKARSTVALE=<program> -DSCRIPTS=<dir> -DWORK=<dir>.
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/bad.kvs "frames 2\n# a comment\nfly away\nframes 1\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/bad.kvs --data ${WORK}/data-bad
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a bad script line should exit with status 1, got ${status}")
endif()
if(NOT err MATCHES "bad.kvs:3: unknown command \"fly\"")
  message(FATAL_ERROR "the error should name line 3: ${err}")
endif()

file(WRITE ${WORK}/expect.kvs "expect Spinner Transform localPosition [9, 9, 9]\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/expect.kvs --scene Demo --data ${WORK}/data-expect
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT err MATCHES "expect.kvs:1: expected")
  message(FATAL_ERROR "a failed expect should exit 1 naming the line: ${status} ${err}")
endif()

foreach(run a b)
  file(WRITE ${WORK}/replay-${run}.kvs "frames 120\nset Spinner Transform localPosition [1, 2, 3]\nseconds 2\ndump ${WORK}/dump-${run}.json\n")
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/replay-${run}.kvs --scene Demo --data ${WORK}/data-${run} --seed 5
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay script failed (${status})")
  endif()
endforeach()
file(READ ${WORK}/dump-a.json a)
file(READ ${WORK}/dump-b.json b)
if(NOT a STREQUAL b)
  message(FATAL_ERROR "two runs of one script gave different dumps")
endif()
