# The debug screens in the host: hearts, login days and the all-cleared preset through taps;
# the bonus jump through typed boxes, with a chapter beyond 20 refused; the advert screen's
# state labels from the Java side's profile, a cached reward movie and the way back. Each
# run on a fresh data folder; checked in the settings, the scene lines and the dumps.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# 1. HeartMax, login days + twice, All Cleared and its message closed.
host_seed_with_language(D1)
file(WRITE ${WORK}/S1 "wait 40
tap 560 568
tap 150 35
wait 10
tap 150 35
tap 60 260
wait-picture Common/btn_ok_simple.png 60
tap-picture Common/btn_ok_simple.png
")
host_run(0 out1 --data D1 --servers --start-scene debug --script S1)
host_expect(D1 heart_stock_num 5)
host_expect(D1 ticket_num 100)
host_expect(D1 continue_login_days 2)
host_expect(D1 last_get_time "Wed Jan 14 3:20:46 2015 JST")
host_expect(D1 story_progress_0 "20,1,1")
host_expect(D1 story_teppei_20_3_1 2)
host_expect(D1 prologue_state_event11 1)
host_sql(D1 "SELECT count(*) FROM settings WHERE value = '2' AND (key GLOB 'story_teppei_*' OR key GLOB 'story_takeru_*'
             OR key GLOB 'story_rei_*' OR key GLOB 'story_naomi_*')" read)
if(NOT read EQUAL 957)
  message(FATAL_ERROR "run 1: ${read} main story records at 2, expected 957")
endif()

# 2. A new install: chapter 3 episode 2, then chapter 25 refused.
file(MAKE_DIRECTORY ${WORK}/D2)
file(WRITE ${WORK}/S2 "wait 40
type-at 100 616 3
type-at 250 616 2
tap-picture wOther/zorviforeign_other_changeevent_up.jpg
type-at 100 616 25
tap-picture wOther/zorviforeign_other_changeevent_up.jpg
wait 30
")
host_run(0 out2 --data D2 --servers --start-scene debug --dump --script S2)
host_expect(D2 install_state 1)
host_expect(D2 story_progress_0 "3,1,2")
host_expect(D2 story_teppei_2_1_1 2)
host_expect(D2 story_teppei_3_1_1 2)
host_expect(D2 story_teppei_3_1_2 "<absent>")
host_last_dump(last2 "${out2_stdout}")
if(NOT last2 MATCHES "DebugPopup" OR NOT last2 MATCHES "text=\"章は0-20です\"")
  message(FATAL_ERROR "run 2: the last dump lacks the refusal:\n${last2}")
endif()

# 3. The advert screen with the three states, a cached reward movie, and back.
file(MAKE_DIRECTORY ${WORK}/D3)
file(WRITE ${WORK}/P3 "{\"adverts\": {\"chartboost\": {\"state\": 0}, \"cb_interstitial_state\": 1,
 \"cb_story_end_state\": -1}, \"record_file\": \"r.jsonl\"}\n")
file(WRITE ${WORK}/S3 "wait-scene 10002 30
tap 590 1086
wait-scene 99999 60
wait 70
dump
tap 50 986
tap 590 1086
wait-scene 10002 60
")
host_run(0 out3 --data D3 --device P3 --start-scene debug --script S3 --dump)
host_expect_scenes(3 "${out3_stdout}" "scene: DebugScene tag=10002;scene: DebugAdScene tag=99999;scene: DebugScene tag=10002")
host_from_scene(advert "${out3_stdout}" DebugAdScene)
foreach(pair "101;再生可能" "102;取得中" "103;エラー")
  list(GET pair 0 tag)
  list(GET pair 1 text)
  if(NOT advert MATCHES "tag=${tag} [^\n]*text=\"${text}\"")
    message(FATAL_ERROR "run 3: no label ${tag} \"${text}\" in:\n${advert}")
  endif()
endforeach()
file(STRINGS ${WORK}/D3/r.jsonl cached REGEX "\"name\": \"cacheCBMovie\"")
list(LENGTH cached caches)
if(NOT caches EQUAL 1)
  message(FATAL_ERROR "run 3: expected one cacheCBMovie in the record:\n${cached}")
endif()
