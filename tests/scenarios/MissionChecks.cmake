# Missions through the runner across runs: missions_save.kvs clears missions in a new game before and
# after its first save, printing the stored table each time; a --load run finds the clears and the
# record written at the clear, and play --load counts them on its status line. Run with
# -DKARSTVALE=<program> -DSCRIPTS=<dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)

execute_process(COMMAND ${KARSTVALE} run ${SCRIPTS}/missions_save.kvs --new-game --strict-names --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "missions_save.kvs failed (${status}): ${err}")
endif()
string(REGEX MATCHALL "(null|\\[\\[1,[^\n]*)\n" stored "${out}")
list(LENGTH stored count)
if(NOT count EQUAL 4)
  message(FATAL_ERROR "missions_save.kvs should print the stored table four times: ${out}")
endif()
list(GET stored 0 before)
list(GET stored 1 cleared_unsaved)
list(GET stored 2 saved)
list(GET stored 3 cleared_saved)
if(NOT before STREQUAL "null\n" OR NOT cleared_unsaved STREQUAL "null\n")
  message(FATAL_ERROR "a new game's clear must not write before the first save: ${before}${cleared_unsaved}")
endif()
if(NOT saved MATCHES "\\[10,true,false\\]" OR saved MATCHES "\\[17,true")
  message(FATAL_ERROR "the first save should write the coffee cups' clear and nothing more: ${saved}")
endif()
if(NOT cleared_saved MATCHES "\\[2,true,false\\].*\\[17,true,false\\]")
  message(FATAL_ERROR "after a save each clear should write the table at once: ${cleared_saved}")
endif()

file(WRITE ${WORK}/load.kvs
  "frames 5\n"
  "expect Managers/TrophyManager TrophyManager trophys[9].Clear true\n"
  "expect Managers/TrophyManager TrophyManager trophys[16].Clear true\n"
  "expect Managers/TrophyManager TrophyManager trophys[1].Clear true\n"
  "expect Managers/TrophyManager TrophyManager Cleared 3\n"
  "expect SystemManager SystemManager TrophyCar230Clear true\n"
  "# The record written with the last clear: 4 set before it, 1 from the lesson's reward.\n"
  "expect Characters/PlayerBoy CharacterStatus Intelligence 5.0\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/load.kvs --load --strict-names --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the load run did not restore the missions (${status}): ${err}")
endif()

execute_process(COMMAND ${KARSTVALE} play --load --hours 1 --data ${data}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "\\| missions 3/46 \\|")
  message(FATAL_ERROR "play --load should count the cleared missions on its status line (${status}): ${out}")
endif()
