# Runs a local battle in a window under a virtual X server, with a skill being
# aimed over its last frames, and compares the last frame (the HUD over the
# battle) with the committed reference. Two runs, each compared, so a frame that
# differs from run to run fails too. With NAVAL_UPDATE_REFERENCE set in the
# environment it writes the reference instead.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
foreach(run 1 2)
  set(shot ${DIR}/BattleHud${run}.png)
  execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                          ${NAVAL} --local-battle 1 --room-id 103 --frames 300 --wander --aim-skill --data ${DATA}
                          --data-dir ${DIR}/data${run} --screenshot ${shot}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
    message(FATAL_ERROR "naval --local-battle in a window failed (${rc}):\n${out}")
  endif()
  if(DEFINED ENV{NAVAL_UPDATE_REFERENCE})
    file(COPY_FILE ${shot} ${REFERENCE})
    message(STATUS "reference written to ${REFERENCE}")
    return()
  endif()
  execute_process(COMMAND ${DIFF} ${shot} ${REFERENCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message(STATUS "run ${run}: ${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the HUD over the battle differs from ${REFERENCE} (actual: ${shot})")
  endif()
endforeach()
