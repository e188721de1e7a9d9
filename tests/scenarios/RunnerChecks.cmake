# Checks of the runner itself: a failing line is named with its number, two runs of one script leave
# identical dumps, and calls by name that fail stop a strict run. Every run here is strict
# (--strict-names), as the scenarios are. Run with -DKARSTVALE=<program> -DSCRIPTS=<dir> -DWORK=<dir>.
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/bad.kvs "frames 2\n# a comment\nfly away\nframes 1\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/bad.kvs --strict-names --data ${WORK}/data-bad
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1)
  message(FATAL_ERROR "a bad script line should exit with status 1, got ${status}")
endif()
if(NOT err MATCHES "bad.kvs:3: unknown command \"fly\"")
  message(FATAL_ERROR "the error should name line 3: ${err}")
endif()

file(WRITE ${WORK}/expect.kvs "expect Spinner Transform localPosition [9, 9, 9]\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/expect.kvs --scene Demo --strict-names --data ${WORK}/data-expect
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT err MATCHES "expect.kvs:1: expected")
  message(FATAL_ERROR "a failed expect should exit 1 naming the line: ${status} ${err}")
endif()

foreach(run a b)
  file(WRITE ${WORK}/replay-${run}.kvs "frames 120\nset Spinner Transform localPosition [1, 2, 3]\nseconds 2\ndump ${WORK}/dump-${run}.json\n")
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/replay-${run}.kvs --scene Demo --strict-names --data ${WORK}/data-${run} --seed 5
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

# The nav mesh is kept in the data folder: a start with only that mesh in its folder plays the same as
# the start that built it, and --no-nav-cache builds it without keeping it, again playing the same.
# (A start in a folder that already holds a game differs anyway: its first-start questions are answered.)
file(REMOVE_RECURSE ${WORK}/data-navbuilt ${WORK}/data-navcached ${WORK}/data-navcold)
file(WRITE ${WORK}/navcache.kvs "frames 120\ndump ${WORK}/navcache-dump.json\n")
foreach(run "built|data-navbuilt|--seed 1" "cached|data-navcached|--seed 1" "cold|data-navcold|--no-nav-cache")
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 name)
  list(GET parts 1 data)
  list(GET parts 2 option)
  separate_arguments(option UNIX_COMMAND "${option}")
  if(name STREQUAL "cached")
    file(COPY ${WORK}/data-navbuilt/navmesh DESTINATION ${WORK}/data-navcached)
  endif()
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/navcache.kvs --new-game ${option} --strict-names --data ${WORK}/${data}
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the nav cache run '${name}' failed (${status})")
  endif()
  file(READ ${WORK}/navcache-dump.json dump-${name})
endforeach()
file(GLOB kept ${WORK}/data-navbuilt/navmesh/navmesh-*.bin)
file(GLOB keptCold ${WORK}/data-navcold/navmesh/*)
if(NOT kept OR keptCold)
  message(FATAL_ERROR "the nav mesh should be kept in the data folder, and not with --no-nav-cache: '${kept}' '${keptCold}'")
endif()
if(NOT dump-built STREQUAL dump-cached OR NOT dump-built STREQUAL dump-cold)
  message(FATAL_ERROR "a world started with its nav mesh from the cache, or cold, played differently")
endif()

# The world commands: a clock time they cannot read, a clock that never gets there within the frame
# limit, and the world commands outside the world all stop the script naming the line (`map` draws in
# any scene: CarChecks.cmake).
file(WRITE ${WORK}/until-bad.kvs "until 7:30\n")
file(WRITE ${WORK}/until-limit.kvs "until 23:00 10\n")
file(WRITE ${WORK}/warp-outside.kvs "warp 1 2 3\n")
foreach(check "until-bad|--new-game|until takes a clock time HH:MM"
              "until-limit|--new-game|did not get there within 10 frames"
              "warp-outside|--scene Demo|warp: not in the world")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 want)
  separate_arguments(args UNIX_COMMAND "${args}")
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/${name}.kvs ${args} --strict-names --data ${WORK}/data-${name}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${name}.kvs:1: .*${want}")
    message(FATAL_ERROR "${name}: expected status 1 and \"${want}\", got ${status}: ${err}")
  endif()
endforeach()

# Calls by name: an enumeration argument converts from its name; a name it does not have, an unknown
# method and an unknown field stop the script naming the line.
set(student "\"Roster/Class1_1/Yuto Nakamura\"")
file(WRITE ${WORK}/call-good.kvs "call ${student} CharacterAI ChangeMoveMode \"Chase\"\nexpect ${student} CharacterAI isMoveMode \"Chase\"\n")
file(WRITE ${WORK}/call-bogus.kvs "frames 1\ncall ${student} CharacterAI ChangeMoveMode \"Bogus\"\n")
file(WRITE ${WORK}/call-unknown.kvs "call ${student} CharacterAI ChangeMoveModes \"Chase\"\n")
file(WRITE ${WORK}/call-missing.kvs "call ${student} CharacterAI ChangeMoveMode\n")
file(WRITE ${WORK}/set-unknown.kvs "set ${student} CharacterAI isMoveModes \"Chase\"\n")
file(WRITE ${WORK}/set-bogus.kvs "set ${student} CharacterAI isMoveMode \"Bogus\"\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/call-good.kvs --new-game --strict-names --data ${WORK}/data-call-good
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "call ChangeMoveMode \"Chase\" should set Chase: ${status} ${err}")
endif()
foreach(check "call-bogus|2|unknown enumeration name \"Bogus\""
              "call-unknown|1|has no method 'ChangeMoveModes'"
              "call-missing|1|takes an argument"
              "set-unknown|1|has no field 'isMoveModes'"
              "set-bogus|1|unknown enumeration name \"Bogus\"")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  list(GET parts 2 want)
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/${name}.kvs --new-game --strict-names --data ${WORK}/data-${name}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${name}.kvs:${line}: .*${want}")
    message(FATAL_ERROR "${name}: expected status 1 and line ${line} \"${want}\", got ${status}: ${err}")
  endif()
endforeach()

# A button bound to a method its target does not have: logged and skipped, and a strict run stops at
# the line that pressed it.
file(WRITE ${WORK}/binding.kvs "set \"Canvas/Open Button\" Button onClick [{\"target\": \"Door\", \"component\": \"Animator\", \"method\": \"Plays\", \"arg\": \"Opening\"}]\ntap \"Canvas/Open Button\"\nframes 1\n")
execute_process(COMMAND ${KARSTVALE} run ${WORK}/binding.kvs --scene Demo --data ${WORK}/data-binding
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 0 OR NOT err MATCHES "Animator 'Plays': no such method")
  message(FATAL_ERROR "a bad binding should be logged and skipped: ${status} ${err}")
endif()
execute_process(COMMAND ${KARSTVALE} run ${WORK}/binding.kvs --scene Demo --strict-names --data ${WORK}/data-binding-strict
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 1 OR NOT err MATCHES "binding.kvs:2: a call by name failed \\(--strict-names\\): Button on 'Canvas/Open Button': Animator 'Plays'")
  message(FATAL_ERROR "a strict run should stop at the tap of a bad binding: ${status} ${err}")
endif()

# play: a status line at every game hour and a map picture every half hour.
execute_process(COMMAND ${KARSTVALE} play --hours 1 --map-every 0.5 ${WORK}/maps --strict-names --data ${WORK}/data-play
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "play --hours 1 failed (${status}): ${err}")
endif()
if(NOT out MATCHES "day 1 Mon 07:21 \\| place SchoolOut \\| money 500 \\| items 0 \\| music main_Morning \\| sky 0 day \\| body PlayerBoy \\(1\\) \\| camera third-person \\| save [^\n]*\n.*day 1 Mon 08:00 ")
  message(FATAL_ERROR "play should print the start and the 08:00 status lines: ${out}")
endif()
file(GLOB maps ${WORK}/maps/map-day1-*.png)
list(LENGTH maps map_count)
if(NOT map_count EQUAL 2)
  message(FATAL_ERROR "play --map-every 0.5 over one hour should draw 2 maps, drew ${map_count}")
endif()
