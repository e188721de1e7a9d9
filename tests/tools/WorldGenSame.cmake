# The world scene generator gives the committed file, and the same file on every run.
file(MAKE_DIRECTORY ${WORK})
foreach(run 1 2)
  execute_process(COMMAND ${WORLDGEN} --out ${WORK}/wkarstvale-${run}.json RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "kvworldgen failed (run ${run}): ${status}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/wkarstvale-${run}.json ${COMMITTED}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "run ${run} of kvworldgen differs from ${COMMITTED}; regenerate with kvworldgen --out")
  endif()
endforeach()
