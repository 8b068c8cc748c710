# The side-story album in the host: Takeru's single-hero side story opened from the list
# (to-top and to-list buttons only), its prologue played from the tiles, back with the
# to-character button, his still saved from the viewer, then the list popup again and the
# first side story's banner, back to the title. Checked in the scene lines, the dumps, the
# saved still, the Java side's record and the settings.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DASSETS=the build's asset folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")

# The bottom buttons (the pictures of the button items) of a dump, joined by ';'.
function(bottom_buttons out dump)
  string(REGEX MATCHALL "CustomMenuItem[^\n]*\n[^\n]*picture=[^\n]*" items "${dump}")
  set(pictures)
  foreach(item ${items})
    string(REGEX MATCH "picture=[^\n]*" picture "${item}")
    string(REPLACE "picture=" "" picture "${picture}")
    list(APPEND pictures "${picture}")
  endforeach()
  list(SORT pictures)
  string(JOIN ";" joined ${pictures})
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# The dump text of the `n`-th (from 0) `scene:` line of `scene`, to the next `scene:` line.
function(scene_dump out text scene n)
  set(from 0)
  foreach(i RANGE ${n})
    host_find_after("${text}" ${from} "scene: ${scene} tag=" at)
    math(EXPR from "${at} + 1")
  endforeach()
  string(SUBSTRING "${text}" ${from} -1 tail)
  string(FIND "${tail}" "scene: " next)
  string(SUBSTRING "${tail}" 0 ${next} dump)
  set(${out} "${dump}" PARENT_SCOPE)
endfunction()

host_seed_with_language(D1)
file(WRITE ${WORK}/D1.script "wait-scene 10006 120
tap-picture Album/Story/zorviforeign_chapter_prologue.png
wait-scene 10008 120
tap-picture Album/Story/Detail/album_story_select_1.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/Detail/album_story_select_1.png 300
wait-scene 10008 120
back
wait-scene 10006 120
tap-picture Album/album2_takeru_off.png
wait-picture Album/Side/Thumbnail/zorviforeign_takeru_10_1.png 60
tap-picture Album/Side/Thumbnail/zorviforeign_takeru_10_1.png
wait-scene 10007 120
tap-picture Album/btn_save.png
wait-picture Common/btn_ok_simple.png 60
tap-picture Common/btn_ok_simple.png
back
wait-scene 10006 120
tap-picture Common/zorviforeign_btn_to_side1.png
wait-picture Album/SideSelect/zorviforeign_header_side_select.png 60
dump
tap-picture Album/SideSelect/zorviforeign_side_1.png
wait 2
wait-scene 10006 120
back
wait-scene 10000 120
")
host_run(0 printed --data D1 --dump --device p.json --script D1.script --servers --start-scene side-album 9 1 0)
set(out "${printed_stdout}")
host_expect_scenes(1 "${out}" "scene: SideStoryAlbumScene tag=10006;scene: SideStoryAlbumStorySelectScene tag=10008;scene: SideStoryScene tag=10001;scene: SideStoryAlbumStorySelectScene tag=10008;scene: SideStoryAlbumScene tag=10006;scene: SideStoryAlbumStillDetailScene tag=10007;scene: SideStoryAlbumScene tag=10006;scene: SideStoryAlbumScene tag=10006;scene: TitleScene tag=10000")

# Reached from the list: to-top and to-list; back from a played episode: to-list and
# to-character as well.
scene_dump(first "${out}" SideStoryAlbumScene 0)
bottom_buttons(buttons "${first}")
if(NOT buttons STREQUAL "Common/btn_to_top.png;Common/zorviforeign_btn_to_side2.png")
  message(FATAL_ERROR "run 1: the first album's buttons are ${buttons}:\n${first}")
endif()
scene_dump(played "${out}" SideStoryAlbumScene 1)
bottom_buttons(buttons "${played}")
if(NOT buttons STREQUAL "Common/btn_to_top.png;Common/zorviforeign_btn_to_chara1.png;Common/zorviforeign_btn_to_side1.png")
  message(FATAL_ERROR "run 1: the album after the episode has the buttons ${buttons}:\n${played}")
endif()

# The list popup over the album: its header, the first banner with the all-unlocked icon.
scene_dump(listed "${out}" SideStoryAlbumScene 2)
foreach(picture Album/SideSelect/zorviforeign_header_side_select.png Album/SideSelect/zorviforeign_side_1.png
                Album/SideSelect/zorviforeign_icon_lock_2.png Album/SideSelect/zorviforeign_btn_outline.png)
  string(FIND "${listed}" "picture=${picture}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "run 1: the list's dump lacks ${picture}:\n${listed}")
  endif()
endforeach()
# The first side story is Teppei's alone: his album, reached from the list.
scene_dump(teppei "${out}" SideStoryAlbumScene 3)
string(FIND "${teppei}" "Album/Side/zorviforeign_album_header_story_teppei.jpg" header)
bottom_buttons(buttons "${teppei}")
if(header EQUAL -1 OR NOT buttons STREQUAL "Common/btn_to_top.png;Common/zorviforeign_btn_to_side2.png")
  message(FATAL_ERROR "run 1: the banner did not lead to Teppei's album from the list (${buttons}):\n${teppei}")
endif()

host_expect_saved_still(1 D1 SideStory_takeru_10_1.jpg ${ASSETS}/en/hd/Album/Side/Still/zorviforeign_takeru_10_1.jpg)
host_expect(D1 side_story_view_status_9 true)
host_expect(D1 side_story_view_status_0 true)
host_expect(D1 is_side_ad_movie_fukidashi_show false)
host_expect(D1 album_story_flag "<absent>")
