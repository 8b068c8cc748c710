# A story scene that only the writable folder holds never runs, even when that folder is the
# working folder (--data .): scripts come from the installed assets alone.
# -DHOST=zorvi -DWORK=folder
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
# The assets hold scene 1 of Teppei's first episode, not scene 2.
set(scene en/lua/teppei/main/1/1/zorviforeign_story_2label1.lua)
file(WRITE ${WORK}/${scene} "print('SCENE FROM THE DATA FOLDER RAN')\n")

execute_process(COMMAND ${HOST} --data . --frames 30 --start-scene story 0 main 1 1 1 2 0 0 0
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(all "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "zorvi exited with ${rc}\n${all}")
endif()
string(FIND "${all}" "SCENE FROM THE DATA FOLDER RAN" ran)
if(NOT ran EQUAL -1)
  message(FATAL_ERROR "the scene in the data folder ran:\n${all}")
endif()
string(FIND "${all}" "no script file ${scene} in the installed assets" reported)
if(reported EQUAL -1)
  message(FATAL_ERROR "the missing scene was not reported:\n${all}")
endif()
