# The account transfer in the host, against the stand-in transfer service: install A registers
# its progress under an ID and password from the transfer screen (and mails them), install B
# receives it with the same ID and password, and A, started again, learns that its data moved
# away and ends, twice. Checked in the service's store, B's settings against A's, the result
# popups' dumps, and everything the host printed or left in the data folders.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DSOURCE=source folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(store ${WORK}/S.sqlite3)
file(WRITE ${WORK}/c.json "{\"transfer_store\": \"S.sqlite3\", \"log_requests\": true}\n")
set(services --servers --servers-config c.json --realtime)

# Two installs, the clock's last sync seeded so that it keeps the carried time keys.
set(both "('selected_language', '0'), ('last_login_update_time', 'Mon Dec 21 09:05:03 2026 JST')")
foreach(data A B)
  host_run(0 ignored --data ${data} --frames 5)
endforeach()
host_sql(A "INSERT OR REPLACE INTO settings VALUES ${both}, ('last_name', 'Emma'), ('first_name', 'Ruth'),
  ('story_progress_0', '3,1,2'), ('story_teppei_2_1_1', '2'), ('story_naomi_20_3_1', '1'),
  ('event_story_progress_11_3', '2,1,4'), ('story_11_naomi_5_1_8', '2'), ('prologue_state_event3', '1'),
  ('ticket_num', '7'), ('temp_last_login_update_time', 'Sun Dec 20 10:00:00 2026 JST'),
  ('is_review_finished', 'true'), ('story_cleared_flag_happy_2', '1'), ('key_is_first_buy', '0')" ignored)
host_sql(B "INSERT OR REPLACE INTO settings VALUES ${both}, ('story_takeru_1_1_1', '2'), ('ticket_num', '1')"
         ignored)

set(entry "wait 30
type-tag 500 player_01
type-tag 600 secret_42
tap-picture Common/zorviforeign_btn_execute.png
")

# 1. A registers and mails the ID and password.
file(WRITE ${WORK}/R.script "wait-scene 10014 120
tap-picture-under 501 Common/zorviforeign_btn_execute.png
${entry}wait-picture Common/zorviforeign_btn_send_to_mail.png 600
tap-picture Common/zorviforeign_btn_send_to_mail.png
tap-picture Common/btn_cancel.png
")
host_run(0 run1 --data A --start-scene transfer --script R.script ${services})
host_expect(A is_takeover_regist true)
execute_process(COMMAND ${SQLITE} ${WORK}/A/settings.sqlite3 ".backup ${WORK}/A1.sqlite3" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot keep A's settings after run 1")
endif()
execute_process(COMMAND ${SQLITE} ${store}
  "SELECT length(payload) - length(replace(payload, char(9), '')) FROM accounts WHERE id = 'player_01'"
  OUTPUT_VARIABLE tabs OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT tabs STREQUAL "3028")
  message(FATAL_ERROR "the stored payload of player_01 holds '${tabs}' TABs, not 3028:\n${run1}")
endif()

# 2. B receives it.
file(WRITE ${WORK}/T.script "wait-scene 10014 120
tap-picture-under 502 Common/zorviforeign_btn_execute.png
${entry}wait-picture Common/btn_ok_simple.png 600
tap-picture Common/btn_ok_simple.png
wait 5
")
host_run(0 run2 --data B --start-scene transfer --script T.script ${services})

# 3. A starts again: its data moved away, so the start-up check ends it. Twice.
file(WRITE ${WORK}/C.script "wait-picture Common/btn_ok_simple.png 3000
dump
tap-picture Common/btn_ok_simple.png
wait 10
")
# Code 10's English text, one label per line.
file(READ ${SOURCE}/content/assets/en/Localizable.strings strings)
set(key "\"引継ぎ済みの端末のため、\nアプリを終了します\" = \"")
string(FIND "${strings}" "${key}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the English strings have no text for code 10")
endif()
string(LENGTH "${key}" length)
math(EXPR at "${at} + ${length}")
string(SUBSTRING "${strings}" ${at} -1 rest)
string(FIND "${rest}" "\";" end)
string(SUBSTRING "${rest}" 0 ${end} ended_text)
string(REPLACE "\n" ";" ended_lines "${ended_text}")
foreach(i 1 2)
  host_run(0 run3_${i} --data A --dump --script C.script ${services})
  host_find_after("${run3_${i}}" 0 "TakeoverPopup tag=" popup)
  set(from ${popup})
  foreach(line ${ended_lines})
    host_find_after("${run3_${i}}" ${from} "text=\"${line}\"" from)
  endforeach()
  host_find_after("${run3_${i}}" ${from} "end: director" ended)
endforeach()

# B holds A's value of every key the payload carries, listed from the story tables (in no
# particular order) with its type, s (text), i (number) or b (flag), and the value the payload
# gives a key A does not hold.
file(READ ${SOURCE}/Classes/foundation/StoryTables.cpp tables)
string(FIND "${tables}" "g_character_story_num[STORY_CHARA_NUM][STORY_ROW_NUM] = {" at)
string(SUBSTRING "${tables}" ${at} -1 tables)
string(REGEX MATCHALL "{[0-9, ]+}" rows "${tables}")
set(heroes teppei takeru rei naomi)
set(carried "('last_name','s',''),('first_name','s','')")
foreach(hero RANGE 3)
  string(APPEND carried ",('story_progress_${hero}','s','1,1,1')")
endforeach()
foreach(hero RANGE 3)
  foreach(kind super_happy happy normal)
    string(APPEND carried ",('story_cleared_flag_${kind}_${hero}','i','0')")
  endforeach()
endforeach()
foreach(hero RANGE 3)
  list(GET heroes ${hero} name)
  list(GET rows ${hero} row)
  string(REGEX MATCHALL "[0-9]+" counts "${row}")
  foreach(chapter RANGE 1 20)
    set(routes 1)
    if(chapter EQUAL 20)
      set(routes 1 2 3)
    endif()
    foreach(route ${routes})
      if(chapter EQUAL 20)
        math(EXPR index "18 + ${route}")
      else()
        math(EXPR index "${chapter} - 1")
      endif()
      list(GET counts ${index} scenes)
      foreach(scene RANGE 1 ${scenes})
        string(APPEND carried ",('story_${name}_${chapter}_${route}_${scene}','i','0')")
      endforeach()
    endforeach()
  endforeach()
endforeach()
foreach(hero RANGE 3)
  foreach(event RANGE 11)
    string(APPEND carried ",('event_story_progress_${event}_${hero}','s','1,1,1')")
    string(APPEND carried ",('event_story_cleared_flag_${event}_${hero}','i','0')")
  endforeach()
endforeach()
foreach(hero RANGE 3)
  list(GET heroes ${hero} name)
  foreach(event RANGE 11)
    foreach(part RANGE 1 5)
      foreach(scene RANGE 1 8)
        string(APPEND carried ",('story_${event}_${name}_${part}_1_${scene}','i','0')")
      endforeach()
    endforeach()
  endforeach()
endforeach()
foreach(event RANGE 11)
  string(APPEND carried ",('prologue_state_event${event}','i','0')")
endforeach()
foreach(tail heart_stock_num:i:5 ticket_num:i:0 install_state:i:0 continue_login_days:i:0
        login_firsttime_inday:b:false ticket_piece_num:i:0 movie_play_count:i:0 is_ad_movie_show:b:false
        key_is_first_buy:i:1 is_tap_chara_select:i:0 is_recovery_btn_notify:i:0
        is_already_recovery_btn_notify_view:i:0 is_recovery_time_notify:i:0
        is_already_recovery_time_notify_view:i:0 is_already_shop_page_view:i:0
        is_already_movie_ad_btn_tap:i:0 event_show_notify_popup_after_count:i:0
        is_event_story_is_show_open_popup:b:false is_main_story_started:b:false
        is_event_story_started:b:false side_story_is_show_ad_desc_popup:b:false is_tap_event_to_main:b:false
        temp_last_login_update_time:s: temp_continue_login_days_update:i:0 is_review_finished:b:false)
  string(REPLACE ":" ";" parts "${tail}")
  list(LENGTH parts n)
  list(GET parts 0 key)
  list(GET parts 1 type)
  set(value "")
  if(n EQUAL 3)
    list(GET parts 2 value)
  endif()
  string(APPEND carried ",('${key}','${type}','${value}')")
endforeach()
string(REGEX MATCHALL "\\('" fields "${carried}")
list(LENGTH fields field_count)
if(NOT field_count EQUAL 3028)
  message(FATAL_ERROR "the list of carried keys has ${field_count} keys, not the payload's 3028 before the language")
endif()
# A number or flag as a number; "true" and "false" are how the store keeps flags.
set(as_number "CASE WHEN V IN ('true','false') THEN V = 'true' ELSE CAST(V AS INTEGER) END")
string(REPLACE "V" "coalesce(a.value, c.dflt)" a_number "${as_number}")
string(REPLACE "V" "b.value" b_number "${as_number}")
file(WRITE ${WORK}/compare.sql "ATTACH '${WORK}/A1.sqlite3' AS old;
CREATE TEMP TABLE carried(key TEXT PRIMARY KEY, type TEXT, dflt TEXT);
INSERT INTO carried VALUES ${carried};
SELECT c.key || ': A ' || coalesce(a.value, c.dflt || ' (absent)') || ', B ' || coalesce(b.value, '(absent)')
FROM carried c LEFT JOIN old.settings a ON a.key = c.key LEFT JOIN main.settings b ON b.key = c.key
WHERE b.value IS NULL OR CASE c.type WHEN 's' THEN coalesce(a.value, c.dflt) <> b.value
                                     ELSE ${a_number} <> ${b_number} END;
")
execute_process(COMMAND ${SQLITE} ${WORK}/B/settings.sqlite3 INPUT_FILE ${WORK}/compare.sql
                RESULT_VARIABLE rc OUTPUT_VARIABLE differ ERROR_VARIABLE error)
if(NOT rc EQUAL 0 OR NOT differ STREQUAL "")
  message(FATAL_ERROR "B does not hold A's carried values (${rc} ${error}):\n${differ}\n${run2}")
endif()

host_expect(B story_takeru_1_1_1 0)
host_expect(B ticket_num 7)
host_expect(B selected_lang_at_take_over en)
host_expect(B selected_language 0)
host_expect(B transfer_state 0)
host_expect(B takeover_transfer_result -1)
host_expect(B is_takeover_regist true)
host_sql(B "SELECT quote(value) FROM settings WHERE key = 'temp_uuid_id'" temp)
if(NOT temp STREQUAL "''")
  message(FATAL_ERROR "B: temp_uuid_id is ${temp}, expected ''")
endif()
host_setting(A uuid_id uuid_a)
host_setting(B uuid_id uuid_b)
if(uuid_a STREQUAL "<absent>" OR uuid_b STREQUAL "<absent>" OR uuid_a STREQUAL uuid_b)
  message(FATAL_ERROR "the installs' identities are '${uuid_a}' and '${uuid_b}'")
endif()

# Neither the password nor an identity in what the host printed; the password in no file.
foreach(out run1 run2 run3_1 run3_2)
  foreach(secret secret_42 ${uuid_a} ${uuid_b})
    string(FIND "${${out}}" "${secret}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${out} printed '${secret}':\n${${out}}")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE kept ${WORK}/A/* ${WORK}/B/* ${store}*)
foreach(file ${kept})
  file(READ ${file} bytes HEX)
  string(FIND "${bytes}" "7365637265745f3432" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} holds the password")
  endif()
endforeach()
