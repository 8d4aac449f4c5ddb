# Records the single-player test room through the in-process relay, plays the replay back at
# speed 1 and at max speed from another seat, and has the trace tool compare each playback's
# hash trace with the live one. A second recording of the same room keeps the first file; a
# file that is no replay and a bad speed are refused. A battle recorded to its end (a base
# destroyed) is played back to the same end.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
function(run_naval name expect_rc)
  execute_process(COMMAND ${NAVAL} --headless --data ${DATA} ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL ${expect_rc})
    message(FATAL_ERROR "naval (${name}) exited with ${rc}, not ${expect_rc}:\n${out}${err}")
  endif()
  set(text "${out}${err}" PARENT_SCOPE)
endfunction()
function(expect text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "missing: ${pattern}\n${text}")
  endif()
endfunction()

run_naval(live 0 --local-battle 1 --record --room-id 103 --frames 600 --wander --data-dir ${DIR}/data
          --hash-trace ${DIR}/live.trace)
expect("${text}" "recorded battle: frame 540 of 600, simulated 0:18")
expect("${text}" "result: no base destroyed")
file(GLOB replays ${DIR}/data/Replay/Replay_*_103.bin)
list(LENGTH replays count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one replay file, found: ${replays}\n${text}")
endif()
file(SHA256 ${replays} first)

run_naval(speed1 0 --replay ${replays} --data-dir ${DIR}/play1 --hash-trace ${DIR}/play1.trace)
expect("${text}" "replay: frame [0-9]+ of [0-9]+, simulated")
run_naval(max 0 --replay ${replays} --seat 3 --speed max --data-dir ${DIR}/play2 --hash-trace ${DIR}/play2.trace)
foreach(play play1 play2)
  execute_process(COMMAND ${DIFF} ${DIR}/live.trace ${DIR}/${play}.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: [0-9]+ frames")
    message(FATAL_ERROR "the playback ${play} differs from the live battle (${rc}):\n${same}")
  endif()
  message(STATUS "${play}: ${same}")
endforeach()

# The same room again on the same day: a new file, the first one untouched.
run_naval(again 0 --local-battle 1 --record --room-id 103 --frames 60 --data-dir ${DIR}/data)
file(GLOB second ${DIR}/data/Replay/Replay_*_103_2.bin)
if(NOT second)
  message(FATAL_ERROR "the second recording did not get a name of its own:\n${text}")
endif()
file(SHA256 ${replays} still)
if(NOT still STREQUAL first)
  message(FATAL_ERROR "the second recording changed the first file")
endif()

file(WRITE ${DIR}/garbage.bin "garbage, not a replay")
run_naval(garbage 2 --replay ${DIR}/garbage.bin --data-dir ${DIR}/bad)
expect("${text}" "replay file .*garbage.bin")
run_naval(speed 2 --replay ${replays} --speed 11 --data-dir ${DIR}/bad)
expect("${text}" "neither 1 to 10 nor max")

# Room 4242 on level 1 to its end: a base falls, and the game over follows the last recorded
# frame by the fallen base's wait; the playback ends there too, with the same base destroyed.
run_naval(full 0 --local-battle 1 --record --frames 0 --room-id 4242 --data-dir ${DIR}/full
          --hash-trace ${DIR}/full.trace)
if(NOT text MATCHES "naval: recorded battle on war level 1, room 4242: [0-9]+ frames, last frame hash [0-9a-f]+, (red|blue) base destroyed")
  message(FATAL_ERROR "the recorded battle did not end with a destroyed base:\n${text}")
endif()
set(fallen ${CMAKE_MATCH_1})
file(GLOB full ${DIR}/full/Replay/Replay_*_4242.bin)
run_naval(fullplay 0 --replay ${full} --speed max --data-dir ${DIR}/fullplay --hash-trace ${DIR}/fullplay.trace)
expect("${text}" "naval: replay of .* on war level 1, room 4242: [0-9]+ frames, last frame hash [0-9a-f]+, ${fallen} base destroyed")
execute_process(COMMAND ${DIFF} ${DIR}/full.trace ${DIR}/fullplay.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: [0-9]+ frames")
  message(FATAL_ERROR "the playback to the end differs from the live battle (${rc}):\n${same}")
endif()
