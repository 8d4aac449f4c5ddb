# Runs naval headless through the harbour into a battle scene loaded behind the
# loading window and checks the log for each step, in order.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${NAVAL} --headless --verbose --frames 300 --data ${DATA} --data-dir ${DIR} --load-battle GameScene3
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(text "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "naval exited with ${rc}:\n${text}")
endif()
file(READ ${DATA}/TxtTable/Scenes/GameScene3.xml list)
string(REGEX MATCHALL "<Scenode " entries "${list}")
list(LENGTH entries expected)
set(steps
    "Scene \"UpdateScene\" loaded"
    "Scene \"Main Scene\" loaded"
    "Scene \"MainIslands\" loaded"
    "windows open in \"MainIslands\": LoginWindow, MainIslandsConnect, PublicFunc, MainIslands \\(loaded hidden: Drunkery\\)"
    "scripted load of \"GameScene3\""
    "Scene \"GameScene3\" loaded"
    "UIManager: took over window LoadingWindow"
    "windows open in \"GameScene3\": LoadingWindow, NRightDown, RightUp, Death, TopUI, LeftUp, MiniMap \\(loaded hidden: Kill_Tip\\)"
    "placed ${expected} objects of \"GameScene3\", skipped 0"
    "Loading----------Over"
    "stopped in scene \"GameScene3\"")
set(rest "${text}")
foreach(step IN LISTS steps)
  string(REGEX MATCH "(${step})(.*)" found "${rest}")
  if(NOT found)
    message(FATAL_ERROR "missing, or out of order: ${step}\n--- log ---\n${text}")
  endif()
  set(rest "${CMAKE_MATCH_2}")
endforeach()
if(text MATCHES "not placed")
  message(FATAL_ERROR "an entry of the scene list was not placed:\n${text}")
endif()
