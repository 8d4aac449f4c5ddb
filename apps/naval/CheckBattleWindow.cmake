# Runs a local battle in a window under a virtual X server and checks that its
# last frame shows the battle: sea over most of it and ships that stand out.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(shot ${DIR}/LocalBattle.png)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                        ${NAVAL} --local-battle 1 --frames 300 --data ${DATA} --data-dir ${DIR}/data --screenshot ${shot}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "naval --local-battle in a window failed (${rc}):\n${out}")
endif()
execute_process(COMMAND ${PYTHON} ${COLOURS} ${shot} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the battle's frame does not show sea and ships (${shot})")
endif()
