# The host with the stand-in services' settings file: fixed time answers across two days,
# then every time address failing on a device one hour east of UTC. Checked in the settings.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run out)
  execute_process(COMMAND ${HOST} --servers --realtime --frames 120 ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zorvi exited with ${rc}\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

function(setting data key var)
  execute_process(COMMAND ${SQLITE} ${WORK}/${data}/settings.sqlite3
                  "SELECT value FROM settings WHERE key = '${key}'"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${WORK}/${data}/settings.sqlite3")
  endif()
  if(out STREQUAL "")
    set(out "<absent>")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

function(expect data key wanted)
  setting(${data} ${key} value)
  if(NOT value STREQUAL wanted)
    message(FATAL_ERROR "${data}: ${key} is '${value}', expected '${wanted}'")
  endif()
endfunction()

function(fixed_time file text)
  set(a "{\"text\": \"${text}\"}")
  file(WRITE ${WORK}/${file} "{\"time\": [${a}, ${a}, ${a}, ${a}], \"log_requests\": true}\n")
endfunction()

# 1. The first day, then the next.
set(first "Mon Dec 21 09:05:03 2026 JST")
set(second "Tue Dec 22 09:05:03 2026 JST")
fixed_time(t.json "${first}")
run(out --servers-config t.json --data D)
expect(D last_login_update_time "${first}")
expect(D temp_last_login_update_time "${first}")
expect(D temp_continue_login_days_update 0)
expect(D sns_posted 0)
expect(D prev_launch_time 1797843903)
expect(D heart_stock_num "<absent>")
string(FIND "${out}" "https GET /cgi-bin/time -> 200 (28 bytes)" logged)
if(logged EQUAL -1)
  message(FATAL_ERROR "no request line in the log:\n${out}")
endif()

fixed_time(t.json "${second}")
run(out --servers-config t.json --data D)
expect(D heart_stock_num 5)
expect(D login_firsttime_inday true)
expect(D temp_continue_login_days_update 1)
expect(D temp_last_login_update_time "${second}")
expect(D last_login_update_time "${first}")
expect(D prev_launch_time 1797930303)
expect(D story_play_count_today 0)

# 2. Every time address failing, on a device in Lagos (UTC+1 all year).
set(s "{\"status\": 500}")
file(WRITE ${WORK}/t500.json "{\"time\": [${s}, ${s}, ${s}, ${s}]}\n")
file(WRITE ${WORK}/l.json "{\"time_zone\": \"Africa/Lagos\", \"record_file\": \"r2.jsonl\"}\n")
string(TIMESTAMP before "%H" UTC)
run(out --servers-config t500.json --data D2 --device l.json)
string(TIMESTAMP after "%H" UTC)
string(REGEX MATCHALL "--> retry count: 3" retries "${out}")
list(LENGTH retries count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "'--> retry count: 3' logged ${count} times, expected 2:\n${out}")
endif()
setting(D2 last_login_update_time text)
math(EXPR japanBefore "(${before} + 9) % 24")
math(EXPR japanAfter "(${after} + 9) % 24")
if(NOT text MATCHES "^nil [A-Z][a-z][a-z] [0-9]+ (${japanBefore}|${japanAfter}):[0-9][0-9]:[0-9][0-9] 20[0-9][0-9] JST$")
  message(FATAL_ERROR "last_login_update_time '${text}' is not the device's Japan time (hour ${japanBefore})")
endif()

# A bad settings file is a usage error.
file(WRITE ${WORK}/bad.json "{\"time\": [{\"now\": true}], \"colour\": 1}\n")
execute_process(COMMAND ${HOST} --servers --servers-config bad.json --frames 1 --data D3
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
if(NOT rc EQUAL 2 OR NOT stderr MATCHES "zorvi: bad.json: unknown key \"colour\"")
  message(FATAL_ERROR "a bad settings file gave ${rc}:\n${stdout}\n${stderr}")
endif()
