# The main album in the host: a still saved from the viewer and the way through the character
# selector to another hero's prologue replay; a bonus story replayed from the episode tiles;
# the title's album button through the mode and character selectors. Each run on a fresh data
# folder; checked in the settings, the Java side's record, the scene lines and the dumps.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DASSETS=the build's asset folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the host on `data` with the script `text` and the other arguments; `out` gets the
# standard output.
function(run out data text)
  file(WRITE ${WORK}/${data}.script "${text}")
  host_run(0 printed --data ${data} --dump --script ${data}.script ${ARGN})
  set(${out} "${printed_stdout}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")

# 1. Rei's new still from the end of her episode: saved from the viewer into the gallery
#    folder; then through the character selector to Teppei's album and his prologue replay,
#    and back to the title.
host_seed_with_language(D1)
run(out D1 "wait 2
tap-until-picture 320 560 Common/btn_view_now.png 300
tap-picture Common/btn_view_now.png
wait-scene 10006 120
tap-picture Album/Main/Thumbnail/still_icon_rei_03.jpg
wait-scene 10007 120
tap-picture Album/btn_save.png
wait-picture Common/btn_ok_simple.png 60
dump
tap-picture Common/btn_ok_simple.png
back
wait-scene 10006 120
tap-picture Common/zorviforeign_btn_to_chara2.png
wait-picture Title/CharaSelect/album_chara_select_teppei.png 60
tap-picture Title/CharaSelect/album_chara_select_teppei.png
wait 2
wait-scene 10006 120
tap-picture Album/Story/zorviforeign_chapter_prologue.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/zorviforeign_chapter_prologue.png 300
wait-scene 10006 120
back
wait-scene 10000 120
" --servers --device p.json --start-scene story 2 main 6 1 11 1 100 0 0)
host_expect_scenes(1 "${out}" "scene: StoryScene tag=10001;scene: AlbumScene tag=10006;scene: AlbumStillDetailScene tag=10007;scene: AlbumScene tag=10006;scene: AlbumScene tag=10006;scene: StoryScene tag=10001;scene: AlbumScene tag=10006;scene: TitleScene tag=10000")
host_expect_saved_still(1 D1 main_rei_03.jpg ${ASSETS}/en/hd/Album/Main/Still/still_rei_03.jpg)
# The dump asked for while the message is up.
host_from_scene(viewer "${out}" AlbumStillDetailScene)
string(FIND "${viewer}" "scene: AlbumScene" back)
string(SUBSTRING "${viewer}" 0 ${back} viewerPart)
if(NOT viewerPart MATCHES "text=\"The still has been saved\"")
  message(FATAL_ERROR "run 1: the viewer's dump lacks the saved message:\n${viewerPart}")
endif()
string(SUBSTRING "${viewer}" ${back} -1 afterViewer)
string(FIND "${afterViewer}" "Album/Main/album_header_still_rei.jpg" stillHeader)
string(FIND "${afterViewer}" "Album/Main/album_header_story_teppei.jpg" storyHeader)
if(stillHeader EQUAL -1 OR storyHeader EQUAL -1 OR storyHeader LESS stillHeader)
  message(FATAL_ERROR "run 1: after the viewer Rei's still tab, then Teppei's story tab:\n${afterViewer}")
endif()
host_expect(D1 story_rei_6_1_11 2)
host_expect(D1 album_story_flag "<absent>")
host_expect(D1 story_play_count_today 1)

# 2. A read bonus point of the tiles: the bonus story as a replay, back to the tiles, nothing
#    recorded or paid.
host_seed_with_language(D2 story_teppei_1_1_10 2)
run(out D2 "wait-picture Album/Story/Detail/album_story_select_10.png 60
tap-picture Album/Story/Detail/album_story_select_10.png
wait-picture Bonus/zorviforeign_btn_bonusstory_3.png 60
tap-picture Bonus/zorviforeign_btn_bonusstory_3.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/Detail/album_story_select_10.png 300
wait-scene 10008 120
" --servers --start-scene album-tiles 0 1 1)
host_expect_scenes(2 "${out}" "scene: AlbumStorySelectScene tag=10008;scene: StoryScene tag=10001;scene: AlbumStorySelectScene tag=10008")
host_from_scene(story "${out}" StoryScene)
string(FIND "${story}" "scene: AlbumStorySelectScene" back)
string(SUBSTRING "${story}" 0 ${back} story)
if(NOT story MATCHES "Bonus story · Chapter 1 · Episode 10")
  message(FATAL_ERROR "run 2: the story's first dump lacks the bonus heading:\n${story}")
endif()
host_expect(D2 story_teppei_1_1_10 2)
host_setting(D2 story_play_count_today played)
if(NOT played STREQUAL "<absent>" AND NOT played STREQUAL "0")
  message(FATAL_ERROR "run 2: story_play_count_today is ${played}")
endif()
host_expect(D2 album_story_flag "<absent>")

# 3. The title's album button: the main album through the mode and character selectors.
host_seed_with_language(D3)
run(out D3 "wait-scene 10000 120
tap-picture Title/Normal/zorviforeign_album_btn.png
wait-picture Album/ModeSelect/zorviforeign_btn_album_main.png 60
tap-picture Album/ModeSelect/zorviforeign_btn_album_main.png
wait-picture Title/CharaSelect/album_chara_select_naomi.png 60
tap-picture Title/CharaSelect/album_chara_select_naomi.png
wait-scene 10006 120
" --servers --start-scene title -1)
host_scenes(lines "${out}")
string(REGEX MATCH "[^;]*$" lastScene "${lines}")
host_last_dump(last "${out}")
if(NOT lastScene STREQUAL "scene: AlbumScene tag=10006" OR NOT last MATCHES "Album/album1_naomi_on.png")
  message(FATAL_ERROR "run 3 did not end in Naomi's album on its story tab (${lines}):\n${last}")
endif()
