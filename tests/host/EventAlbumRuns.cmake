# The event album in the host: a new still of April's first sub-event viewed and saved, back
# to the album and the title; the event selector and character selector to Teppei's March
# album, a replay from its tiles and its prologue replay, back to the title. Each run on a fresh
# data folder; checked in the settings, the Java side's record, the scene lines and the dumps.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DASSETS=the build's asset folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the host on `data` with the script `text` and the other arguments; `out` gets the
# standard output.
function(run out data text)
  file(WRITE ${WORK}/${data}.script "${text}")
  host_run(0 printed --data ${data} --dump --device p.json --script ${data}.script ${ARGN})
  set(${out} "${printed_stdout}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")

# 1. Takeru's April still from episode 5 of sub-event 1 (not the last part: no route-end
#    popup): viewed from the new-still popup, saved, then back to the album and the title.
host_seed_with_language(D1)
run(out D1 "wait 2
tap-until-picture 320 560 Common/btn_view_now.png 300
tap-picture Common/btn_view_now.png
wait-scene 10006 120
tap-picture Album/Event/Thumbnail/event_still_icon_3_takeru_01.jpg
wait-scene 10007 120
tap-picture Album/btn_save.png
wait-picture Common/btn_ok_simple.png 60
tap-picture Common/btn_ok_simple.png
back
wait-scene 10006 120
back
wait-scene 10000 120
" --servers --start-scene event-story 3 1 1 1 5 1 100 0 0)
host_expect_scenes(1 "${out}" "scene: EventStoryScene tag=10001;scene: EventAlbumScene tag=10006;scene: EventAlbumStillDetailScene tag=10007;scene: EventAlbumScene tag=10006;scene: TitleScene tag=10000")
host_expect_saved_still(1 D1 event_4_takeru_01.jpg ${ASSETS}/en/hd/Album/Event/Still/event_still_3_takeru_01.jpg)
host_from_scene(album "${out}" EventAlbumScene)
string(FIND "${album}" "scene: EventAlbumStillDetailScene" viewer)
string(SUBSTRING "${album}" 0 ${viewer} firstAlbum)
if(NOT firstAlbum MATCHES "What If He Were")
  message(FATAL_ERROR "run 1: the album's dump lacks April's English title:\n${firstAlbum}")
endif()
string(SUBSTRING "${album}" ${viewer} -1 afterViewer)
string(FIND "${afterViewer}" "scene: EventAlbumScene" back)
string(SUBSTRING "${afterViewer}" ${back} -1 backAlbum)
if(NOT backAlbum MATCHES "Album/Event/event_album_header_still_takeru.jpg")
  message(FATAL_ERROR "run 1: after the viewer the album is not on its still tab:\n${backAlbum}")
endif()
host_expect(D1 story_3_takeru_1_1_5 2)

# 2. March entered and current: the event selector lists it first; Teppei's March album
#    through the character selector, a replay of part 1 episode 1 from its tiles and the
#    prologue replay, recording nothing; back to the title.
host_seed_with_language(D2 prologue_state_event2 1 select_event_id 2 story_2_teppei_1_1_1 2)
run(out D2 "wait-scene 10006 120
tap-picture Common/zorviforeign_btn_to_event.png
wait-picture Album/EventSelect/zorviforeign_header_ev_select.png 60
dump
tap-picture Album/EventSelect/zorviforeign_event_3.png
wait-picture Title/CharaSelect/album_chara_select_teppei.png 60
tap-picture Title/CharaSelect/album_chara_select_teppei.png
wait 2
wait-scene 10006 120
tap-picture Album/Story/scenario_title_enable_1_1.png
wait-scene 10008 120
tap-picture Album/Story/Detail/album_story_select_1.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/Detail/album_story_select_1.png 300
wait-scene 10008 120
back
wait-scene 10006 120
tap-picture Album/Story/zorviforeign_chapter_prologue.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/zorviforeign_chapter_prologue.png 300
wait-scene 10006 120
back
wait-scene 10000 120
" --servers --start-scene event-album 0 3)
host_expect_scenes(2 "${out}" "scene: EventAlbumScene tag=10006;scene: EventAlbumScene tag=10006;scene: EventAlbumStorySelectScene tag=10008;scene: EventStoryScene tag=10001;scene: EventAlbumStorySelectScene tag=10008;scene: EventAlbumScene tag=10006;scene: EventStoryScene tag=10001;scene: EventAlbumScene tag=10006;scene: TitleScene tag=10000")
# The dump asked for with the selector open.
string(FIND "${out}" "zorviforeign_header_ev_select.png" selector)
string(SUBSTRING "${out}" ${selector} -1 selectorDump)
string(FIND "${selectorDump}" "Album/EventSelect/zorviforeign_event_3.png" march)
string(FIND "${selectorDump}" "Album/EventSelect/zorviforeign_event_1.png" january)
if(march EQUAL -1 OR january EQUAL -1 OR NOT march LESS january)
  message(FATAL_ERROR "run 2: the selector does not list March before January:\n${selectorDump}")
endif()
host_expect(D2 album_story_flag "<absent>")
host_expect(D2 story_2_teppei_1_1_1 2)
host_expect(D2 event_story_progress_2_0 "<absent>")
