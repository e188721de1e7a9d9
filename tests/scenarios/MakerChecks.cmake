# The character maker's record through the runner: maker/first_visit.kvs chooses and stores both avatars
# in a fresh store, maker/second_visit.kvs finds them again. Run with -DKARSTVALE=<program>
# -DSCRIPTS=<dir> -DWORK=<dir>.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(data ${WORK}/data)

function(run_visit name)
  execute_process(COMMAND ${KARSTVALE} run ${SCRIPTS}/maker/${name}.kvs --scene CharaMake --strict-names --data ${data}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}.kvs failed (${status}): ${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_line text what)
  string(FIND "${out}" "${text}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: no line \"${text}\" in:\n${out}")
  endif()
endfunction()

run_visit(first_visit)
expect_line("null\nnull" "a fresh store holds no record")
expect_line("[false,false,true,false,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]"
            "the boy's hair 3 is unlocked")
expect_line("[false,false,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]"
            "the girl's hair 3 stays locked")
expect_line("[false,true,true,false,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]"
            "glasses 3 are unlocked for both")
expect_line("[0,1,0,0,0,0]" "the face numbers")
expect_line("[3,2,0,0,0,0]" "the costume numbers")
expect_line("[5,2,0,0,0,0]" "the glasses numbers")
expect_line("[1,0,0,0,0,0]" "the accessory numbers")
expect_line("[0,7,0,0,0,0]" "the eye colours")
expect_line("\"Nilu Sorane\"" "the girl's name")
string(REGEX MATCH "\\[\\[-1,-1,-1\\],\\[33,-1,-1\\]," acce "${out}")
if(NOT acce)
  message(FATAL_ERROR "the accessory colour table should hold 33 for accessory 1:\n${out}")
endif()
string(REGEX MATCH "\\[\\[-1,-1,-1\\],\\[-1,-1,-1\\],\\[63,-1,-1\\],\\[-1,-1,-1\\],\\[-1,-1,-1\\],\\[3,-1,-1\\]" glasses "${out}")
if(NOT glasses)
  message(FATAL_ERROR "the glasses colour table should hold 63 for glasses 2 and 3 for glasses 5:\n${out}")
endif()

run_visit(second_visit)
expect_line("[[0.0,0.5019608,1.0,1.0]]" "the girl's hair comes back blue")
expect_line("[[0.0,0.3882353,0.7137255,1.0]]" "the girl's glasses come back blue")
expect_line("[[0.5,0.0]]" "the girl's swimsuit comes back with its second pattern")
expect_line("[[0.7019608,0.7137255,0.0,1.0]]" "the boy's accessory comes back yellow")
expect_line("[[0.49411765,0.49411765,0.49411765,1.0]]" "the boy's glasses come back grey")
