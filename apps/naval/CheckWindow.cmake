# Runs naval with a window under a virtual X server on the renderer check and
# compares its last frame with the committed reference. With NAVAL_UPDATE_REFERENCE
# set in the environment it writes the reference instead.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
set(shot ${DIR}/RenderCheck.png)
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
                        ${NAVAL} --render-check --frames 20 --data ${DATA} --data-dir ${DIR}/data --screenshot ${shot}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS ${shot})
  message(FATAL_ERROR "naval --render-check failed (${rc}):\n${out}")
endif()
if(DEFINED ENV{NAVAL_UPDATE_REFERENCE})
  file(COPY_FILE ${shot} ${REFERENCE})
  message(STATUS "reference written to ${REFERENCE}")
  return()
endif()
execute_process(COMMAND ${DIFF} ${shot} ${REFERENCE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the window's frame differs from ${REFERENCE} (actual: ${shot})")
endif()
