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

# Sources naming a field or a component the game does not have, or lacking a part of the school day,
# are refused by name: FILE of the sources is changed from FROM to TO and must be refused with WANT.
function(expect_refused_in file from to want)
  file(REMOVE_RECURSE ${WORK}/bad)
  file(COPY ${SOURCES}/ DESTINATION ${WORK}/bad)
  file(READ ${WORK}/bad/${file} text)
  string(REPLACE "${from}" "${to}" changed "${text}")
  if(changed STREQUAL text)
    message(FATAL_ERROR "the check's source text ${from} is not in ${file}")
  endif()
  file(WRITE ${WORK}/bad/${file} "${changed}")
  execute_process(COMMAND ${WORLDGEN} --sources ${WORK}/bad --out ${WORK}/bad.json RESULT_VARIABLE status
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${want}")
    message(FATAL_ERROR "kvworldgen should refuse ${to} with \"${want}\": ${status} ${err}")
  endif()
endfunction()
expect_refused_in(world.json "\"farClipPlane\": 140}]},\n    {\"name\": \"CameraBehind\""
                  "\"farClipPlan\": 140}]},\n    {\"name\": \"CameraBehind\""
                  "Main Camera: Camera has no field farClipPlan")
expect_refused_in(world.json "\"type\": \"EventSystem\"" "\"type\": \"EventSistem\"" "EventSystem: no component type EventSistem")

expect_refused_in(schedules.json "\"lessons\":" "\"lesson\":" "schedules.json has no \"lessons\"")
expect_refused_in(schedules.json "\"weekdays\":" "\"weekdays\" " "schedules.json")
expect_refused_in(schedules.json "\"Teacher_Rika\": {" "\"Teacher_Rica\": {" "class 1_1 is taught by unknown Teacher_Rika")
expect_refused_in(town.json "\"stairs\": {\"side\": \"north\"" "\"stairs\": {\"side\": \"up\""
                  "SchoolBuilding: stairs side \"up\" is not south, north, west or east")
# An action no NPC performs may not stand in a timetable.
expect_refused_in(schedules.json "\"Lunch\": \"SitEatRandom\"" "\"Lunch\": \"Eat01\""
                  "timetable entry 1 \"Lunch_ClassroomSit\" uses the action Eat01, which no NPC performs")
