# Runs the local battle of war level 1 in a window under a virtual X server, the own hero sailing
# into the first capture point, and checks regions of the frame taken while its capture runs: the
# ring's red arc round the hero, the label over the point, and the minimap's icons where the
# points and the sides are (tests/capture_shots_check.py).
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(shot ${DIR}/CaptureRing.png)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                        ${NAVAL} --local-battle 1 --room-id 103 --frames 570 --sail-to 101,53 --data ${DATA}
                        --data-dir ${DIR}/data --screenshot ${shot}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "naval --local-battle in a window failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECK} ${DATA} ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the capture point's frame is not as it should be (${shot})")
endif()
