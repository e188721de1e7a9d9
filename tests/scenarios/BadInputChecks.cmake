# Bad input through the runner: each case is a script (or options) that must stop with its exit status
# and a message naming the line, file or folder, never crash, hang or exit 0. Run with
# -DKARSTVALE=<program> -DASSETS=<assets dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# expect_run(NAME STATUS PATTERN SCRIPT ARGS...): writes SCRIPT to NAME.kvs, runs it with ARGS and checks
# the exit status and that stderr matches PATTERN. "@" in ARGS stands for the script's path.
function(expect_run name status pattern script)
  set(path ${WORK}/${name}.kvs)
  file(WRITE ${path} "${script}")
  set(args ${ARGN})
  list(TRANSFORM args REPLACE "^@$" "${path}")
  execute_process(COMMAND ${KARSTVALE} ${args} RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
  if(NOT got STREQUAL "${status}" OR NOT err MATCHES "${pattern}")
    message(SEND_ERROR "${name}: expected status ${status} and \"${pattern}\", got ${got}: ${err}")
  endif()
endfunction()

set(demo --scene Demo --data ${WORK}/data)
# Script lines: counts and numbers parsed strictly, extra words, unknown names, failed writes.
expect_run(frames-huge 1 "frames-huge.kvs:1: frames takes a whole number from 0 to"
           "frames 99999999999999999999\n" run @ ${demo})
expect_run(frames-extra 1 "frames-extra.kvs:2: too many words; usage: frames N" "frames 1\nframes 10 20\n" run @ ${demo})
expect_run(quit-extra 1 "quit-extra.kvs:1: too many words; usage: quit" "quit now\n" run @ ${demo})
foreach(n -1 NaN abc 1.5)
  expect_run(log-${n} 1 "log-${n}.kvs:1: log takes a whole number of lines from 0, not \"${n}\"" "log ${n}\n" run @ ${demo})
endforeach()
foreach(s inf nan -1 1e300)
  expect_run(seconds-${s} 1 "seconds-${s}.kvs:1: seconds takes a finite number of seconds" "seconds ${s}\n" run @ ${demo})
endforeach()
expect_run(warp-inf 1 "warp-inf.kvs:1: warp takes three numbers, not \"inf\"" "warp 1 inf 2\n" run @ ${demo})
expect_run(until-limit 1 "until-limit.kvs:1: until: the frame limit must be a whole number above 0"
           "until 07:30 99999999999999999999\n" run @ ${demo})
expect_run(quote 1 "quote.kvs:1: a quote is not closed" "find \"Spinner\n" run @ ${demo})
expect_run(dump-full 1 "dump-full.kvs:1: cannot write \"/dev/full\"" "dump /dev/full\n" run @ ${demo})
expect_run(dump-folder 1 "dump-folder.kvs:1: cannot write \"${WORK}\": it is a folder" "dump ${WORK}\n" run @ ${demo})
foreach(cmd "press NoSuch" "release NoSuch" "hold NoSuch 1")
  string(REPLACE " " "-" name "${cmd}")
  expect_run(${name} 1 "${name}.kvs:1: no touch button of the loaded scenes is named \"NoSuch\"" "${cmd}\n"
             run @ --new-game --data ${WORK}/data)
endforeach()
expect_run(axis-unknown 1 "axis-unknown.kvs:1: no stick of the loaded scenes feeds an axis named \"NoSuch\""
           "axis NoSuch 1\n" run @ --new-game --data ${WORK}/data)
expect_run(layer-wide 1 "layer-wide.kvs:1: .*layer"
           "set \"Main Camera\" GameObject layer 18446744073709551615\n" run @ ${demo})
expect_run(layer-overflow 1 "layer-overflow.kvs:1: .*number overflow parsing '1e999'"
           "set \"Main Camera\" GameObject layer 1e999\n" run @ ${demo})
string(REPEAT "[" 100000 deep)
expect_run(set-deep 1 "set-deep.kvs:1: .*nested deeper than 256 levels" "set Spinner GameObject name ${deep}\n" run @ ${demo})
# The game closing itself stops the script with a word; lines left unrun make it a failure.
expect_run(escape-more 1 "escape-more.kvs:2: the game was quit; the lines after this one are not run"
           "key Escape\nframes 5\nframes 3\n" run @ --data ${WORK}/data)
expect_run(escape-last 0 "escape-last.kvs:2: the game was quit\n" "key Escape\nframes 5\n# done\n" run @ --data ${WORK}/data)
# A load whose singletons drop their duplicates, in the script's last frame, ends cleanly.
foreach(scene Title Splash)
  expect_run(load-${scene} 0 "" "load ${scene}\n" run @ --new-game --data ${WORK}/data)
endforeach()

# Options: empty or unusable words and folders where files are meant.
# An empty word cannot pass through a CMake list, so these two run on their own.
file(WRITE ${WORK}/one.kvs "frames 1\n")
foreach(check "--data|--data needs a folder" "--seed|--seed takes a whole number")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 option)
  list(GET parts 1 pattern)
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/one.kvs --scene Demo --data ${WORK}/data ${option} ""
                  RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
  if(NOT got EQUAL 2 OR NOT err MATCHES "${pattern}")
    message(SEND_ERROR "${option} '': expected status 2 and \"${pattern}\", got ${got}: ${err}")
  endif()
endforeach()
expect_run(data-devnull 2 "the data folder \"/dev/null\" cannot be made" "frames 1\n" run @ --scene Demo --data /dev/null)
file(WRITE ${WORK}/a-file "not a folder\n")
expect_run(data-file 2 "the data folder \"${WORK}/a-file\" cannot be made" "frames 1\n" run @ --scene Demo --data ${WORK}/a-file)
expect_run(seed-wide 2 "--seed takes a whole number" "frames 1\n" run @ ${demo} --seed 18446744073709551616)
expect_run(frame-time-nan 2 "--frame-time takes seconds" "frames 1\n" run @ ${demo} --frame-time nan)
expect_run(script-folder 1 "cannot read script \"${WORK}\": it is a folder" "" run ${WORK} ${demo})
expect_run(host-file-folder 2 "host settings file \"${WORK}\" is a folder" "frames 1\n" run @ ${demo} --host-file ${WORK})

# A second run on a data folder another run holds stops before it touches the store.
file(MAKE_DIRECTORY ${WORK}/held)
execute_process(COMMAND flock ${WORK}/held/karstvale.lock ${KARSTVALE} run ${WORK}/frames-extra.kvs --scene Demo
                        --data ${WORK}/held
                RESULT_VARIABLE got ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 120)
if(NOT got EQUAL 2 OR NOT err MATCHES "another run of the game holds the data folder \"${WORK}/held\"")
  message(SEND_ERROR "held folder: expected status 2 and the holder named, got ${got}: ${err}")
endif()
if(EXISTS ${WORK}/held/save.sqlite)
  message(SEND_ERROR "held folder: the second run opened the store")
endif()

# talk ID: an unknown ID, the player's own, a word that is no ID and an open choice are errors.
foreach(check "talk-unknown|talk 999|talk: no character has the ID 999"
              "talk-own|talk 8|talk: 8 is the player's own ID"
              "talk-word|talk Haruto|usage: talk \\[ID\\]"
              "talk-open|set SystemManager SystemManager isWaitingSentaku true\ntalk 1|talk: a choice is already open")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 name)
  list(GET parts 1 script)
  list(GET parts 2 want)
  expect_run(${name} 1 "${name}.kvs:[12]: ${want}" "${script}\n" run @ --new-game --data ${WORK}/data-${name})
endforeach()

# Damaged scene files: an error naming the file, and the scene does not load.
file(COPY ${ASSETS}/ DESTINATION ${WORK}/assets)
file(WRITE ${WORK}/assets/scenes/Demo.json "{\"objects\": ${deep}")
set(ENV{KV_ASSETS} ${WORK}/assets)
expect_run(scene-deep 1 "scene file scenes/Demo.json: values are nested deeper than 256 levels" "frames 1\n" run @ ${demo})
file(WRITE ${WORK}/assets/scenes/Demo.json "{\"objects\": [{\"name\": \"A\", \"transform\": {\"x\": 1e999}}]}")
expect_run(scene-overflow 1 "scene file scenes/Demo.json: .*number overflow" "frames 1\n" run @ ${demo})
file(COPY ${ASSETS}/scenes/Demo.json DESTINATION ${WORK}/assets/scenes)
file(READ ${ASSETS}/scenes/scenes.json list)
string(SUBSTRING "${list}" 0 40 cut)
file(WRITE ${WORK}/assets/scenes/scenes.json "${cut}")
expect_run(scenes-cut 1 "karstvale: scenes/scenes.json: .*parse error" "frames 1\n" run @ --data ${WORK}/data)

