# Runs naval --headless --local-battle twice alike (the second with the census) and once in
# another room, and checks the summary, the census, the trace files, a state dump and what the
# trace tool says; a battle without --room-id plays a room drawn for it, which its summary and its
# trace name, and that room given plays the same battle again.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
function(run_battle name)
  execute_process(COMMAND ${NAVAL} --headless --local-battle 1 --frames 1000 --wander --data ${DATA}
                          --data-dir ${DIR}/${name} --hash-trace ${DIR}/${name}.trace ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "naval (${name}) exited with ${rc}:\n${out}${err}")
  endif()
  set(text "${out}${err}" PARENT_SCOPE)
endfunction()

run_battle(a --room-id 103 --dump-frame 500 --state-dump ${DIR}/a.dump)
foreach(step "headless battle: step 1000 of 1000, 1000 logic frames, simulated 0:33" "naval: local battle on war level 1, room 103: 1000 frames, last frame 1000 hash [0-9a-f]+")
  if(NOT text MATCHES "${step}")
    message(FATAL_ERROR "missing: ${step}\n${text}")
  endif()
endforeach()
# Without --verbose the console holds the progress and the summary and nothing else; the log file
# has every line.
string(REGEX REPLACE "(headless battle: |naval: local battle )[^\n]*\n" "" rest "${text}")
if(NOT rest STREQUAL "")
  message(FATAL_ERROR "more than progress and summary on the console:\n${rest}")
endif()
file(GLOB logs ${DIR}/a/Log/Log_*.txt)
file(READ ${logs} log)
if(NOT log MATCHES "naval: resources ")
  message(FATAL_ERROR "the log file lacks the run's informational lines:\n${log}")
endif()
file(READ ${DIR}/a.dump dump)
if(NOT dump MATCHES "session StepCount 500\n")
  message(FATAL_ERROR "the state dump is not of frame 500:\n${dump}")
endif()
# The census watches without changing the battle: b's trace still equals a's.
run_battle(b --room-id 103 --verbose --census)
if(NOT text MATCHES "naval: resources ")
  message(FATAL_ERROR "--verbose shows no informational lines:\n${text}")
endif()
string(FIND "${text}" "naval: local battle on war level 1, room 103: " summary)
string(FIND "${text}" "census: skill casts " census)
if(summary LESS 0 OR census LESS summary
   OR NOT text MATCHES "census: item purchases [1-9][0-9]*\n"
   OR NOT text MATCHES "census: buffs added [0-9]+ \\([A-Za-z]+ [0-9]+"
   OR NOT text MATCHES "census: units above an attribute maximum [0-9]+")
  message(FATAL_ERROR "no census after the summary:\n${text}")
endif()
run_battle(c --room-id 104)

execute_process(COMMAND ${DIFF} ${DIR}/a.trace ${DIR}/b.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: 1000 frames")
  message(FATAL_ERROR "two runs of one battle differ (${rc}):\n${same}")
endif()
execute_process(COMMAND ${DIFF} ${DIR}/a.trace ${DIR}/c.trace --rerun OUTPUT_VARIABLE other ERROR_VARIABLE err
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 1 OR NOT other MATCHES "first differing frame: 1 \\(A\\) / 1 \\(B\\)"
   OR NOT other MATCHES "first differing field \\(dump line [0-9]+\\): ")
  message(FATAL_ERROR "two rooms are not told apart (${rc}):\n${other}${err}")
endif()
message(STATUS "${other}")

run_battle(drawn)
if(NOT text MATCHES "naval: local battle on war level 1, room ([0-9]+): 1000 frames")
  message(FATAL_ERROR "the summary names no room:\n${text}")
endif()
set(room ${CMAKE_MATCH_1})
if(room LESS 100000)
  message(FATAL_ERROR "room ${room} was not drawn:\n${text}")
endif()
file(READ ${DIR}/drawn.trace trace LIMIT 4096)
if(NOT trace MATCHES "# run: --local-battle 1 --room-id ${room} ")
  message(FATAL_ERROR "the trace's header does not name room ${room}:\n${trace}")
endif()
run_battle(again --room-id ${room})
execute_process(COMMAND ${DIFF} ${DIR}/drawn.trace ${DIR}/again.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: 1000 frames")
  message(FATAL_ERROR "room ${room} given does not play the drawn battle again (${rc}):\n${same}")
endif()
message(STATUS "room ${room} drawn, played again: ${same}")
