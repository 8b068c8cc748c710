# The default run (no arguments): a fresh install's first run from the splash through the
# language list, the start page's privacy popup, the opening, name entry, the prologue and the
# how-to screen to the title; checked in its scene lines, its last line, the Java side's record
# and the settings it leaves. Then the next launch on that data folder goes from the start page
# past the important notice to the title without language list or name entry.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_scenes text wanted)
  host_scenes(seen "${text}")
  if(NOT seen STREQUAL wanted)
    message(FATAL_ERROR "scenes:\n${seen}\nexpected:\n${wanted}\n${text}")
  endif()
endfunction()

function(expect_match data key pattern)
  host_setting(${data} ${key} value)
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${data}: ${key} is '${value}', expected to match '${pattern}'")
  endif()
endfunction()

# The Java side's record of the last run on `folder` holds each of ARGN.
function(expect_recorded folder)
  file(READ ${folder}/java-record.jsonl record)
  foreach(name ${ARGN})
    string(FIND "${record}" "\"${name}\"" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the Java record holds no ${name}:\n${record}")
    endif()
  endforeach()
endfunction()

# 1. The default run.
host_run(0 out)
string(REGEX MATCH "data: ([^\n]+)\n" ignored "${out_stdout}")
set(folder "${CMAKE_MATCH_1}")
if(NOT folder MATCHES "^/tmp/zorvi-run-")
  message(FATAL_ERROR "no data folder in:\n${out}")
endif()
# The helpers name data folders inside WORK.
file(RELATIVE_PATH data ${WORK} ${folder})

expect_scenes("${out_stdout}" "scene: SplashScene tag=10005;scene: LangSelectScene tag=10004;scene: StartPageScene tag=10013;scene: OpeningScene tag=10009;scene: IntroScene tag=10004;scene: StoryScene tag=10001;scene: HowtoScene tag=10003;scene: TitleScene tag=10000")
foreach(line "servers: http://127.0.0.1:" "webview 1: load https://" "-- end of run")
  string(FIND "${out_stdout}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no '${line}' in:\n${out}")
  endif()
endforeach()
string(STRIP "${out_stdout}" printed)
string(REGEX MATCH "[^\n]*$" last "${printed}")
if(NOT last STREQUAL "first-run: title reached, data in ${folder}")
  message(FATAL_ERROR "last line '${last}' in:\n${out}")
endif()
expect_recorded(${folder} showSelectLangListView onStartedGame playOpeningMovie)

host_expect(${data} selected_language 0)
host_expect(${data} select_character_id 0)
host_expect(${data} select_event_character_id 0)
host_expect(${data} last_privacy_policy_version_en 1)
host_expect(${data} privacy_policy_consent_period_en 30)
expect_match(${data} last_privacy_policy_agreed_en
  "^nil [A-Z][a-z][a-z] [0-9]+ [0-9]+:[0-9][0-9]:[0-9][0-9] [0-9][0-9][0-9][0-9] JST$")
host_expect(${data} key_dl_simage true)
host_expect(${data} install_state 1)
host_expect(${data} select_typeof_story 1)
host_expect(${data} login_firsttime_inday false)
expect_match(${data} first_name
  "^(Ai|Yuka|Aoi|Aya|Yui|Mitsuki|Airi|Rena|Yuna|Rin|Shizuku|Rio|An|Mizuki|Megumi)$")
# Stored as an empty text, which host_setting cannot tell from no value.
host_sql(${data} "SELECT count(*) FROM settings WHERE key = 'last_name' AND value = ''" empty_last)
if(NOT empty_last STREQUAL "1")
  message(FATAL_ERROR "last_name is not stored empty")
endif()
host_expect(${data} ticket_num 5)
host_expect(${data} heart_stock_num 5)
foreach(chara 0 1 2 3)
  host_expect(${data} story_progress_${chara} "1,1,1")
  foreach(flag super_happy happy normal)
    host_expect(${data} story_cleared_flag_${flag}_${chara} 0)
  endforeach()
endforeach()

# 2. The next launch: the notice is closed once shown, the start button tapped once it has
# slid in.
file(WRITE ${WORK}/second.script "wait-scene 10013 300
wait-picture Common/btn_x_close.png 1800
wait 30
tap-picture Common/btn_x_close.png
wait-picture Start/zorviforeign_btn_gamestart.png 600
wait 180
tap-picture Start/zorviforeign_btn_gamestart.png
wait-scene 10009 600
wait-scene 10000 3600
")
host_run(0 second --data ${folder} --servers --realtime --script second.script)
expect_scenes("${second_stdout}" "scene: SplashScene tag=10005;scene: StartPageScene tag=10013;scene: OpeningScene tag=10009;scene: TitleScene tag=10000")

file(REMOVE_RECURSE ${folder})
string(REGEX MATCH "screenshots: ([^\n]+)\n" ignored "${out_stdout}")
set(shots "${CMAKE_MATCH_1}")
if(shots MATCHES "^/tmp/zorvi-shots-")
  file(REMOVE_RECURSE "${shots}")
endif()
