# The trace tool explains a difference at a later frame of a local battle (frames from 1) and of
# a recorded one (frames from 0): its runs again reach that frame and dump it, in a private
# folder of their own that is gone afterwards (dumps left in the temporary folder by anything
# else are never read); a dump of another frame is refused, and a differing role is named by its
# index, unit id, type and camp.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/tmp)
function(run_naval name)
  execute_process(COMMAND ${NAVAL} --headless --data ${DATA} --data-dir ${DIR}/${name} --room-id 103
                          --frames 240 --wander --hash-trace ${DIR}/${name}.trace ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "naval (${name}) exited with ${rc}:\n${out}${err}")
  endif()
endfunction()
# B: A's trace with the hash of frame 200 changed.
function(changed_at_200 a b)
  file(READ ${a} text)
  string(REGEX REPLACE "\n200 [0-9a-f]+\n" "\n200 0123456789abcdef\n" text "${text}")
  file(WRITE ${b} "${text}")
endfunction()
function(diff expect_rc)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${DIR}/tmp ${DIFF} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL ${expect_rc})
    message(FATAL_ERROR "naval_trace_diff ${ARGN} exited with ${rc}, not ${expect_rc}:\n${out}${err}")
  endif()
  set(text "${out}${err}" PARENT_SCOPE)
endfunction()
function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "missing: ${pattern}\n${text}")
  endif()
endfunction()

# Dumps an earlier comparison could have left under the old fixed names, differing in a role.
file(WRITE ${DIR}/tmp/naval-trace-diff-a.dump "# frame 200\nrole 8 unit.Position 1\n")
file(WRITE ${DIR}/tmp/naval-trace-diff-b.dump "# frame 200\nrole 8 unit.Position 2\n")

run_naval(local --local-battle 1 --dump-frame 200 --state-dump ${DIR}/local.dump)
run_naval(recorded --local-battle 1 --record)
foreach(kind local recorded)
  changed_at_200(${DIR}/${kind}.trace ${DIR}/${kind}-b.trace)
  diff(1 ${DIR}/${kind}.trace ${DIR}/${kind}-b.trace --rerun)
  expect("${text}" "first differing frame: 200 \\(A\\) / 200 \\(B\\)")
  expect("${text}" "the dumps agree: the difference is in what the dump does not name")
  message(STATUS "${kind}: ${text}")
endforeach()
file(GLOB left LIST_DIRECTORIES true ${DIR}/tmp/*)
list(FILTER left EXCLUDE REGEX "naval-trace-diff-[ab]\\.dump$")
if(left)
  message(FATAL_ERROR "the runs again left their folders: ${left}")
endif()

# A role's field changed in B's dump: the role is named in full.
file(READ ${DIR}/local.dump dump)
if(NOT dump MATCHES "^# frame 200\n")
  message(FATAL_ERROR "the dump does not say its frame:\n${dump}")
endif()
if(NOT dump MATCHES "\n(role [0-9]+) unit\\.Position ([-0-9]+)\n")
  message(FATAL_ERROR "no role position in the dump")
endif()
set(role "${CMAKE_MATCH_1}")
string(REPLACE "\n${CMAKE_MATCH_1} unit.Position ${CMAKE_MATCH_2}\n" "\n${CMAKE_MATCH_1} unit.Position 77\n" other "${dump}")
file(WRITE ${DIR}/local-b.dump "${other}")
diff(1 ${DIR}/local.trace ${DIR}/local-b.trace --dump-a ${DIR}/local.dump --dump-b ${DIR}/local-b.dump)
expect("${text}" "first differing field \\(dump line [0-9]+\\): ${role} \\(id [0-9]+, (hero|soldier|monster), (red|blue|neutral)\\) unit\\.Position: A [-0-9]+, B 77")
message(STATUS "${text}")

# A dump of another frame is no answer.
string(REPLACE "# frame 200\n" "# frame 199\n" early "${dump}")
file(WRITE ${DIR}/early.dump "${early}")
diff(2 ${DIR}/local.trace ${DIR}/local-b.trace --dump-a ${DIR}/early.dump --dump-b ${DIR}/local-b.dump)
expect("${text}" "is the dump of frame 199, not of the first differing frame 200")
