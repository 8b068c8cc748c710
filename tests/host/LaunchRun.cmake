# Runs the host like a player's launches and checks what they leave in the settings store.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DSOURCE=this folder
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(launch data profile)
  execute_process(COMMAND ${HOST} --data ${data} --device ${profile} --frames 5
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zorvi exited with ${rc}\n${out}\n${err}")
  endif()
endfunction()

# All rows as "key=value" lines, sorted.
function(settings data var)
  execute_process(COMMAND ${SQLITE} ${data}/settings.sqlite3
                  "SELECT key || '=' || value FROM settings ORDER BY key"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read ${data}/settings.sqlite3")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

function(expect text line)
  string(FIND "${text}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${line}' in:\n${text}")
  endif()
endfunction()

function(profile name version)
  file(WRITE ${WORK}/${name}.json "{\"version_code\": ${version}, \"device_language\": \"en\"}\n")
endfunction()
profile(v100 100)
profile(v120 120)

# A fresh install.
launch(${WORK}/fresh ${WORK}/v100.json)
settings(${WORK}/fresh first)
foreach(line old_version=100 is_tap_chara_select=0 is_recovery_btn_notify=0
    is_already_recovery_btn_notify_view=0 is_recovery_time_notify=0
    is_already_recovery_time_notify_view=0 is_already_shop_page_view=0
    is_already_movie_ad_btn_tap=0 event_show_notify_popup_after_count=0
    is_event_story_is_show_open_popup=false is_main_story_started=false
    is_event_story_started=false side_story_is_show_ad_desc_popup=false
    already_reset_old_transfer_id=1 last_privacy_policy_version_en=0 login_time_count=0)
  expect("${first}" ${line})
endforeach()

# The same version again writes nothing more.
launch(${WORK}/fresh ${WORK}/v100.json)
settings(${WORK}/fresh second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "a relaunch changed the settings:\n${first}\n---\n${second}")
endif()

# An update of an install that has "is_tap_chara_select" changes only the version and the
# review keys.
launch(${WORK}/fresh ${WORK}/v120.json)
settings(${WORK}/fresh updated)
expect("${updated}" old_version=120)
string(REGEX REPLACE "(old_version|is_review_finished|review_later_counter)=[^\n]*\n" "" a "${first}")
string(REGEX REPLACE "(old_version|is_review_finished|review_later_counter)=[^\n]*\n" "" b "${updated}")
if(NOT a STREQUAL b)
  message(FATAL_ERROR "an update changed more than the version and review keys:\n${a}\n---\n${b}")
endif()

# An update of an install made before "is_tap_chara_select": login days rise to 6.
file(MAKE_DIRECTORY ${WORK}/old)
execute_process(COMMAND ${SQLITE} ${WORK}/old/settings.sqlite3
  "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
   INSERT INTO settings VALUES('old_version','100'),('continue_login_days','2');")
launch(${WORK}/old ${WORK}/v120.json)
settings(${WORK}/old old)
foreach(line old_version=120 continue_login_days=6 is_tap_chara_select=1
    is_already_shop_page_view=1 is_main_story_started=true side_story_is_show_ad_desc_popup=true)
  expect("${old}" ${line})
endforeach()
