# The downloaded start-page lines in the host: with the stand-in lists, the start page's
# recommendation button carries the English special line (valid at all times, so always
# chosen), broken onto two lines where the list writes a backslash-n.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

host_prepare(lines selected_language=0 install_state=1)

file(WRITE ${WORK}/serif.script
  "wait-picture Start/zorviforeign_btn_recommend.png 1800\n"
  "dump\n")
host_run(0 serif --data lines --servers --realtime --script serif.script)
# The dump writes a line break as backslash-n and a backslash as two.
foreach(wanted "picture=Start/zorviforeign_btn_recommend.png" "text=\"New stories\\nevery month!\"")
  string(FIND "${serif}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run did not print '${wanted}':\n${serif}")
  endif()
endforeach()
