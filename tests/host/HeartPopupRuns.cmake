# The host on the heart popups' start scenes: an ending bought with the whole daily story
# count, and a refill of four. Checked in the settings, the scene lines and the record file.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_output out pattern)
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "no match for '${pattern}' in the output:\n${out}")
  endif()
endfunction()

# 4. A fresh install chooses the super-happy ending of hero 0: the count read as 5 pays it,
# the story starts, and the heart reminder is rescheduled for 21:00 of the next day.
file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")
file(WRITE ${WORK}/u
  "wait-picture Title/LastSelect/btn_last_scenario_super_happy_start.png 60\n"
  "tap-picture Title/LastSelect/btn_last_scenario_super_happy_start.png\n"
  "wait-scene 10001 120\n")
host_run(0 out --servers --data D4 --device p.json --start-scene ending-select 0 --script u)
expect_output("${out}" "scene: StoryScene tag=10001")
host_expect(D4 story_teppei_20_1_1 1)
host_expect(D4 heart_stock_num 0)
file(READ ${WORK}/p.json profile)
string(JSON recordFile GET "${profile}" record_file)
file(READ ${WORK}/D4/${recordFile} records)
string(FIND "${records}" "{\"kind\": \"call\", \"name\": \"CancelLocalPush\", \"args\": [\"push_event_recovery\"]}" cancelled)
set(request "{\"kind\": \"call\", \"name\": \"RequestLocalPush\", \"args\": \\[([0-9]+), \"[^\"]*\", \"push_event_recovery\"\\]}")
string(REGEX MATCH "${request}" requested "${records}")
set(delay ${CMAKE_MATCH_1})
string(FIND "${records}" "${requested}" requestAt)
if(cancelled EQUAL -1 OR requested STREQUAL "" OR requestAt LESS cancelled)
  message(FATAL_ERROR "no CancelLocalPush then RequestLocalPush for push_event_recovery in ${recordFile}:\n${records}")
endif()
if(delay LESS 75600 OR delay GREATER 162000)
  message(FATAL_ERROR "the heart reminder is ${delay} s away, not 75600-162000")
endif()

# 5. Count 1 and 10 owned hearts: refill 4, then the message's OK lowers the refill-button
# balloon and raises the recovery-time balloon once.
set(setup heart_stock_num=1 ticket_num=10 is_recovery_btn_notify=1 is_already_recovery_btn_notify_view=1)
host_prepare(D5 ${setup})
file(WRITE ${WORK}/v
  "wait-picture Title/Refresh/zorviforeign_recovery_4.png 60\n"
  "tap-picture Title/Refresh/zorviforeign_recovery_4.png\n"
  "wait-picture Common/btn_ok_simple.png 60\n"
  "tap-picture Common/btn_ok_simple.png\n"
  "wait 10\n")
host_run(0 out --servers --data D5 --start-scene refill --script v)
host_expect(D5 heart_stock_num 5)
host_expect(D5 ticket_num 6)
host_expect(D5 is_recovery_btn_notify 0)
host_expect(D5 is_recovery_time_notify 1)

# The choice of 5 does not fit under the ceiling: only its disabled picture shows.
host_prepare(D5b ${setup})
file(WRITE ${WORK}/v5
  "wait-picture Title/Refresh/zorviforeign_recovery_5_off.png 60\n"
  "tap-picture Title/Refresh/zorviforeign_recovery_5.png\n")
host_run(3 out --servers --data D5b --start-scene refill --script v5)
expect_output("${out}" "script line 2: no visible node shows that picture")
host_expect(D5b heart_stock_num 1)
host_expect(D5b ticket_num 10)
