# Checks of the cars on the car test scene that read what the runner prints: speeds the driving
# scenarios reach, a car frozen under a stopped clock, no NaN anywhere, `map` in any scene, and the
# errors of `car` and `timescale` naming their line. Run with -DKARSTVALE=<program> -DSCRIPTS=<dir>
# -DWORK=<dir>.
file(MAKE_DIRECTORY ${WORK})

# Runs a script of tests/scenarios on the car test scene; `out` gets what it printed.
function(run_cars script out)
  execute_process(COMMAND ${KARSTVALE} run ${SCRIPTS}/${script}.kvs --scene cartest --strict-names
                          --data ${WORK}/data-${script}
                  RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}: ${err}")
  endif()
  string(TOLOWER "${text}" lower)
  if(lower MATCHES "(^|[^a-z])-?(nan|inf)([^a-z]|$)")
    message(FATAL_ERROR "${script}: a value is not a number:\n${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The m/s figures of the script's `car` lines, in order.
function(speeds text out)
  string(REGEX MATCHALL "speed [-0-9.]+ km/h \\(([-0-9.]+) m/s\\)" lines "${text}")
  set(values)
  foreach(line ${lines})
    string(REGEX REPLACE ".*\\(([-0-9.]+) m/s\\)" "\\1" v "${line}")
    list(APPEND values ${v})
  endforeach()
  set(${out} ${values} PARENT_SCOPE)
endfunction()

function(expect_between what value low high)
  if(value LESS low OR value GREATER high)
    message(FATAL_ERROR "${what}: ${value} is not within ${low}..${high}")
  endif()
endfunction()

# Pedals: the compact car (top speed 40 m/s, reverse 8 m/s) reaches and holds its top speed, then
# reverses; the sports car passes 229 km/h (63.6 m/s).
run_cars(cars_pedals text)
speeds("${text}" v)
list(GET v 0 reached)
list(GET v 1 held)
list(GET v 2 reversing)
list(GET v 3 sports)
expect_between("the compact car at the top speed" ${reached} 39.7 40.3)
expect_between("the compact car holding it" ${held} 39.7 40.3)
expect_between("the compact car reversing" ${reversing} -8.3 -7.7)
expect_between("the sports car on the straight" ${sports} 63.7 80)

# A stopped clock: the car's lines and position before and after 100 frames are the same; at time
# scale 1 it is further on.
run_cars(cars_timescale text)
string(REGEX MATCHALL "speed [^\n]*\n[^\n]*\n" blocks "${text}")
string(REGEX MATCHALL "\\[[-0-9.e,]+\\]" places "${text}")
list(GET blocks 0 before)
list(GET blocks 1 frozen)
list(GET places 0 placeBefore)
list(GET places 1 placeFrozen)
list(GET places 2 placeAfter)
if(NOT before STREQUAL frozen OR NOT placeBefore STREQUAL placeFrozen)
  message(FATAL_ERROR "time scale 0 moved the car:\n${text}")
endif()
if(placeAfter STREQUAL placeBefore)
  message(FATAL_ERROR "time scale 1 did not drive the car on:\n${text}")
endif()

run_cars(cars_simple text)

# `map` draws in any scene: the demo scene (no world manager) and the car test scene.
file(REMOVE ${WORK}/demo.png ${WORK}/cartest.png)
foreach(check "Demo|demo" "cartest|cartest")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 scene)
  list(GET parts 1 file)
  file(WRITE ${WORK}/map-${file}.kvs "frames 2\nmap ${WORK}/${file}.png\n")
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/map-${file}.kvs --scene ${scene} --strict-names
                          --data ${WORK}/data-map-${file}
                  RESULT_VARIABLE status ERROR_VARIABLE err)
  file(SIZE ${WORK}/${file}.png size)
  if(NOT status EQUAL 0 OR size LESS 1000)
    message(FATAL_ERROR "map in ${scene}: status ${status}, ${size} bytes: ${err}")
  endif()
endforeach()

# Errors name the line: a path that is no car, a negative or non-finite time scale.
file(WRITE ${WORK}/no-car.kvs "frames 1\ncar Track/WallNorth\n")
file(WRITE ${WORK}/no-object.kvs "car Nowhere\n")
file(WRITE ${WORK}/scale-negative.kvs "frames 1\n\ntimescale -1\n")
file(WRITE ${WORK}/scale-nan.kvs "timescale nan\n")
file(WRITE ${WORK}/scale-inf.kvs "timescale inf\n")
foreach(check "no-car|2|is no car" "no-object|1|no object at" "scale-negative|3|timescale takes a finite number"
              "scale-nan|1|timescale takes a finite number" "scale-inf|1|timescale takes a finite number")
  string(REPLACE "|" ";" parts "${check}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  list(GET parts 2 want)
  execute_process(COMMAND ${KARSTVALE} run ${WORK}/${name}.kvs --scene cartest --strict-names --data ${WORK}/data-${name}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT status EQUAL 1 OR NOT err MATCHES "${name}.kvs:${line}: .*${want}")
    message(FATAL_ERROR "${name}: expected status 1 and line ${line} \"${want}\", got ${status}: ${err}")
  endif()
endforeach()
