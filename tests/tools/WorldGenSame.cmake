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

# Sources naming a field or a component the game does not have are refused, naming the object.
function(expect_refused from to want)
  file(REMOVE_RECURSE ${WORK}/bad)
  file(COPY ${SOURCES}/ DESTINATION ${WORK}/bad)
  file(READ ${WORK}/bad/world.json text)
  string(REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "the check's source text ${from} is not in world.json")
  endif()
  file(WRITE ${WORK}/bad/world.json "${changed}")
  execute_process(COMMAND ${WORLDGEN} --sources ${WORK}/bad --out ${WORK}/bad.json RESULT_VARIABLE status
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${want}")
    message(FATAL_ERROR "kvworldgen should refuse ${to} with \"${want}\": ${status} ${err}")
  endif()
endfunction()
expect_refused("\"farClipPlane\": 140}]},\n    {\"name\": \"CameraBehind\""
               "\"farClipPlan\": 140}]},\n    {\"name\": \"CameraBehind\""
               "Main Camera: Camera has no field farClipPlan")
expect_refused("\"type\": \"EventSystem\"" "\"type\": \"EventSistem\"" "EventSystem: no component type EventSistem")

# A schedules source that lacks a part of the school day, or does not parse, is refused by name.
function(expect_schedules_refused from to want)
  file(REMOVE_RECURSE ${WORK}/bad)
  file(COPY ${SOURCES}/ DESTINATION ${WORK}/bad)
  file(READ ${WORK}/bad/schedules.json text)
  string(REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "the check's source text ${from} is not in schedules.json")
  endif()
  file(WRITE ${WORK}/bad/schedules.json "${changed}")
  execute_process(COMMAND ${WORLDGEN} --sources ${WORK}/bad --out ${WORK}/bad.json RESULT_VARIABLE status
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${want}")
    message(FATAL_ERROR "kvworldgen should refuse ${to} with \"${want}\": ${status} ${err}")
  endif()
endfunction()
expect_schedules_refused("\"lessons\":" "\"lesson\":" "schedules.json has no \"lessons\"")
expect_schedules_refused("\"weekdays\":" "\"weekdays\" " "schedules.json")
expect_schedules_refused("\"Teacher_Rika\": {" "\"Teacher_Rica\": {" "class 1_1 is taught by unknown Teacher_Rika")
