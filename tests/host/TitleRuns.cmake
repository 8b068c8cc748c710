# The title screen in the host: a story started with the daily count, an unread episode
# without count or hearts ending in the shop, a character choice, the profile screen and the
# way back, and an event's title with the month's background. Each run on a fresh data
# folder; checked in the settings, the scene lines and the last scene dump.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the title of `event` on `data` with the script `text`; `out` gets the standard output.
function(run out data event text)
  file(WRITE ${WORK}/${data}.script "${text}")
  host_run(0 printed --data ${data} --servers --dump --start-scene title ${event} --script ${data}.script)
  set(${out} "${printed_stdout}" PARENT_SCOPE)
endfunction()

set(start "wait-scene 10000 120
tap-picture Title/Normal/zorviforeign_story_btn.png
")

# 1. One play of the daily count opens the first episode.
host_seed_with_language(D1 heart_stock_num 1 ticket_num 0)
run(out D1 -1 "${start}wait-scene 10001 120\n")
host_expect(D1 story_teppei_1_1_1 1)
host_expect(D1 heart_stock_num 0)
host_expect(D1 is_main_story_started true)
host_scenes(lines "${out}")
if(NOT lines STREQUAL "scene: TitleScene tag=10000;scene: StoryScene tag=10001")
  message(FATAL_ERROR "run 1 scenes: ${lines}")
endif()

# 2. No count and no hearts: the shop, and nothing paid.
host_seed_with_language(D2 heart_stock_num 0 ticket_num 0)
run(out D2 -1 "${start}wait 60\n")
host_expect(D2 story_teppei_1_1_1 "<absent>")
host_expect(D2 heart_stock_num 0)
host_expect(D2 is_main_story_started true)
host_last_dump(last "${out}")
if(out MATCHES "StoryScene tag=" OR NOT last MATCHES "InAppPurchaseModalLayer")
  message(FATAL_ERROR "run 2 did not end in the shop without a story:\n${out}")
endif()

# 3. The character choice rebuilds the title with the third hero.
host_seed_with_language(D3)
run(out D3 -1 "wait-scene 10000 120
tap-picture Title/Common/zorviforeign_btn_chara_select.png
wait 30
tap-picture Profile/zorviforeign_chara_select_3.png
wait 60
")
host_expect(D3 select_character_id 2)
host_expect(D3 is_tap_chara_select 1)
host_scenes(lines "${out}")
host_last_dump(last "${out}")
if(NOT lines STREQUAL "scene: TitleScene tag=10000;scene: TitleScene tag=10000"
   OR NOT last MATCHES "Title/Normal/zorviforeign_bg_character_3_1.png")
  message(FATAL_ERROR "run 3 did not rebuild the title with hero 3: ${lines}\n${last}")
endif()

# 4. Menu, profile of the fourth hero, back to the title.
host_seed_with_language(D4)
run(out D4 -1 "wait-scene 10000 120
tap-picture Title/Common/zorviforeign_menu_btn.png
wait 30
tap-picture Menu/zorviforeign_menu_chara_prof.png
wait 30
tap-picture Profile/zorviforeign_chara_select_4.png
wait-scene 10002 120
tap-picture Common/btn_to_top.png
wait-scene 10000 120
")
host_scenes(lines "${out}")
string(FIND "${out}" "scene: ProfileScene tag=10002" profile)
string(FIND "${out}" "Profile/profile_naomi.jpg" naomi)
if(NOT lines STREQUAL "scene: TitleScene tag=10000;scene: ProfileScene tag=10002;scene: TitleScene tag=10000"
   OR naomi LESS profile)
  message(FATAL_ERROR "run 4 did not show naomi's profile and return: ${lines}\n${out}")
endif()

# 5. An event's title: its pictures and the month's background, the month by the clock
# before its first answer (UTC) or after it (Japan).
host_seed_with_language(D5)
run(out D5 3 "wait 60\n")
host_last_dump(last "${out}")
string(TIMESTAMP now "%s" UTC)
string(TIMESTAMP utc_month "%m" UTC)
math(EXPR jst "${now} + 9 * 3600")
execute_process(COMMAND date -u -d @${jst} +%m OUTPUT_VARIABLE jst_month OUTPUT_STRIP_TRAILING_WHITESPACE)
math(EXPR utc_month "${utc_month}")
math(EXPR jst_month "${jst_month}")
if(NOT last MATCHES "Title/Event/zorviforeign_menu_bg.png"
   OR NOT (last MATCHES "Title/Event/zorviforeign_top_character_bg_${utc_month}\\.png"
           OR last MATCHES "Title/Event/zorviforeign_top_character_bg_${jst_month}\\.png"))
  message(FATAL_ERROR "run 5 lacks the event pictures of month ${utc_month} or ${jst_month}:\n${last}")
endif()
