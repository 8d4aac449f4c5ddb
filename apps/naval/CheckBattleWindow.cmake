# Runs a local battle in a window under a virtual X server and checks that its
# last frame shows the battle (sea over most of it and ships that stand out)
# and that the battle shown, at one logic frame a drawn frame and at six, has the same hash trace
# as the same battle headless, and that the replay it keeps plays back to the same trace.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(shot ${DIR}/LocalBattle.png)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                        ${NAVAL} --local-battle 1 --room-id 103 --frames 300 --wander --data ${DATA} --data-dir ${DIR}/data
                        --hash-trace ${DIR}/window.trace --screenshot ${shot}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "naval --local-battle in a window failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${PYTHON} ${COLOURS} ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the battle's frame does not show sea and ships (${shot})")
endif()
execute_process(COMMAND ${NAVAL} --headless --local-battle 1 --room-id 103 --frames 300 --wander --data ${DATA}
                        --data-dir ${DIR}/data-headless --hash-trace ${DIR}/headless.trace
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "naval --headless --local-battle failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${DIFF} ${DIR}/window.trace ${DIR}/headless.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: 300 frames")
  message(FATAL_ERROR "the battle in the window and headless differ (${rc}):\n${same}")
endif()
# A scaled window steps several logic frames per drawn frame: the same battle again.
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                        ${NAVAL} --local-battle 1 --room-id 103 --frames 300 --wander --time-scale 6 --data ${DATA}
                        --data-dir ${DIR}/data-scaled --hash-trace ${DIR}/scaled.trace --screenshot ${DIR}/Scaled.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${DIR}/Scaled.png)
  message(FATAL_ERROR "naval --local-battle --time-scale 6 in a window failed (${rc}) or took no screenshot:\n${out}")
endif()
execute_process(COMMAND ${DIFF} ${DIR}/scaled.trace ${DIR}/headless.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: 300 frames")
  message(FATAL_ERROR "the battle in a scaled window and headless differ (${rc}):\n${same}")
endif()
# The battle played in the window was kept as a replay; played back headless it is the same battle.
file(GLOB replays ${DIR}/data/Replay/*.bin)
list(LENGTH replays kept)
if(NOT kept EQUAL 1)
  message(FATAL_ERROR "the battle in the window left ${kept} replay files, not one: ${replays}")
endif()
execute_process(COMMAND ${NAVAL} --headless --replay ${replays} --data ${DATA} --data-dir ${DIR}/data-replay
                        --hash-trace ${DIR}/replay.trace
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "naval --replay of the window's battle failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${DIFF} ${DIR}/replay.trace ${DIR}/window.trace OUTPUT_VARIABLE same RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT same MATCHES "the traces agree: 300 frames")
  message(FATAL_ERROR "the window's battle and its replay differ (${rc}):\n${same}")
endif()
