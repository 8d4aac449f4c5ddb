# Plays a recorded local battle to its end under a file-size limit far below what its log file and
# replay grow to (as on a full disk): the client is not ended by the limit, the battle reaches its
# destroyed base, and the console says once for each file that it could not be written.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND prlimit --fsize=${LIMIT} ${NAVAL} --headless --local-battle 1 --record --frames 0
                        --room-id 4242 --data ${DATA} --data-dir ${DIR}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(text "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "naval under a ${LIMIT}-byte file limit exited with ${rc}:\n${text}")
endif()
if(NOT text MATCHES "naval: recorded battle on war level 1, room 4242: [0-9]+ frames, last frame hash [0-9a-f]+, (red|blue) base destroyed")
  message(FATAL_ERROR "the battle did not play to its end:\n${text}")
endif()
if(NOT text MATCHES "File too large. later lines go to the console only")
  message(FATAL_ERROR "the log file's error does not say where the lines go:\n${text}")
endif()
foreach(said "Cannot write the log file [^\n]*: File too large"
             "replay: writing [^\n]*Replay_[^\n]*failed: File too large")
  string(REGEX MATCHALL "${said}" found "${text}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one line \"${said}\", found ${n}:\n${text}")
  endif()
endforeach()
file(GLOB logs ${DIR}/Log/Log_*.txt)
foreach(f ${logs})
  file(SIZE ${f} size)
  if(size GREATER ${LIMIT})
    message(FATAL_ERROR "${f} grew past the limit: ${size} bytes")
  endif()
endforeach()

# A hash trace and a state dump asked for under the same limit: the battle plays all its frames,
# each file's failure is said once, and the run that lost them fails instead of passing for whole.
execute_process(COMMAND prlimit --fsize=${LIMIT} ${NAVAL} --headless --local-battle 1 --frames 600
                        --room-id 4242 --data ${DATA} --data-dir ${DIR}/traced --hash-trace ${DIR}/trace.txt
                        --dump-frame 300 --state-dump ${DIR}/dump.txt
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(text "${out}${err}")
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a run whose trace and dump were cut by the limit exited with ${rc}:\n${text}")
endif()
if(NOT text MATCHES "naval: local battle on war level 1, room 4242: 600 frames")
  message(FATAL_ERROR "the traced battle did not play its frames:\n${text}")
endif()
foreach(said "hash trace: writing [^\n]*trace.txt failed: File too large"
             "state dump: cannot write [^\n]*dump.txt: File too large"
             "the hash trace or state dump asked for is incomplete")
  string(REGEX MATCHALL "${said}" found "${text}")
  list(LENGTH found n)
  if(NOT n EQUAL 1)
    message(FATAL_ERROR "expected one line \"${said}\", found ${n}:\n${text}")
  endif()
endforeach()
