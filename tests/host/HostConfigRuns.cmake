# The host at the debug-info screen with the stand-in content storage: the sample configuration
# read and shown in the panel; a failed first download offering retry, which then shows the
# panel; a file that is not JSON offering only the end, which ends the game.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/p.json "{\"adverts\": {\"adcolony\": {\"ready\": true}}, \"id_info\": \"device-42\"}\n")
set(conf_path "/kelpnest/app/zorviforeign/conf/app_android.conf")

# The debug-info screen of data folder `data` with the stand-in services.
function(run out data)
  host_run(0 printed --servers --data ${data} --device p.json --start-scene debug-info --realtime --dump ${ARGN})
  set(${out} "${printed}" PARENT_SCOPE)
endfunction()

set(mode_line [=[text="  MovieMode          : 動画直接"]=])
set(adcolony_line [=[text="    [順序: 2] Adcolony(再生○) : ecpm=3.500 wait=30.000"]=])
set(id_line [=[text="device-42"]=])

# 1. The sample configuration.
run(out D3 --frames 120)
execute_process(COMMAND ${SQLITE} ${WORK}/D3/settings.sqlite3 "SELECT value FROM settings WHERE key = 'conf_json'"
                RESULT_VARIABLE rc OUTPUT_VARIABLE conf OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT rc EQUAL 0 OR conf STREQUAL "")
  message(FATAL_ERROR "no conf_json in ${WORK}/D3/settings.sqlite3")
endif()
string(JSON latest ERROR_VARIABLE json_error GET "${conf}" latest_version)
if(json_error OR NOT latest EQUAL 100)
  message(FATAL_ERROR "conf_json gives latest_version '${latest}' (${json_error}):\n${conf}")
endif()
host_find_after("${out}" 0 "-- end of run" end)
host_find_after("${out}" ${end} "${mode_line}" at)
host_find_after("${out}" ${end} "${adcolony_line}" at)
host_find_after("${out}" ${end} "${id_line}" at)

# 2. The first download fails: the retry popup, then the panel.
file(WRITE ${WORK}/c404.json "{\"overrides\": [{\"path\": \"${conf_path}\", \"status\": 404, \"count\": 1}]}\n")
file(WRITE ${WORK}/retry.txt "wait-picture Common/btn_retry.png 600\ndump\ntap-picture Common/btn_retry.png\nwait 120\n")
run(out D4 --servers-config c404.json --script retry.txt)
host_find_after("${out}" 0 "AppConfigErrorPopup tag=" popup)
host_find_after("${out}" ${popup} "picture=Common/btn_retry.png" at)
host_find_after("${out}" ${popup}
           [=[text="Download failed.\nCheck your internet connection\nand try again."]=] at)
host_find_after("${out}" ${at} "-- end of run" end)
host_find_after("${out}" ${end} "${adcolony_line}" at)
host_find_after("${out}" ${end} "${id_line}" at)
string(FIND "${out}" "AppConfigErrorPopup tag=" last REVERSE)
if(last GREATER end)
  message(FATAL_ERROR "the error popup stayed after the retry:\n${out}")
endif()

# 3. A file that is not JSON: only the end of the game is offered.
file(WRITE ${WORK}/cbad.json "{\"overrides\": [{\"path\": \"${conf_path}\", \"body\": \"<html>Sign in</html>\"}]}\n")
file(WRITE ${WORK}/end.txt "wait-picture Common/btn_ok_simple.png 600\ntap-picture Common/btn_ok_simple.png\nwait 60\n")
run(out D5 --servers-config cbad.json --script end.txt)
host_find_after("${out}" 0 "end: director" at)
