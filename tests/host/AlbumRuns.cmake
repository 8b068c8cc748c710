# The main album in the host: a still saved from the viewer and the way through the character
# selector to another hero's prologue replay; a bonus story replayed from the episode tiles;
# the title's album button through the mode and character selectors. Each run on a fresh data
# folder; checked in the settings, the Java side's record, the scene lines and the dumps.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# A data folder whose settings hold the language and `ARGN` (key value pairs).
function(seed data)
  file(MAKE_DIRECTORY ${WORK}/${data})
  set(sql "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
  string(APPEND sql ";\nINSERT INTO settings VALUES('selected_language', '0')")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs key value)
    string(APPEND sql ";\nINSERT INTO settings VALUES('${key}', '${value}')")
  endwhile()
  file(WRITE ${WORK}/${data}.sql "${sql};\n")
  execute_process(COMMAND ${SQLITE} ${WORK}/${data}/settings.sqlite3 INPUT_FILE ${WORK}/${data}.sql
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot seed ${WORK}/${data}")
  endif()
endfunction()

# Runs the host on `data` with the script `text` and the other arguments; `out` gets the
# standard output.
function(run out data text)
  file(WRITE ${WORK}/${data}.script "${text}")
  host_run(0 printed --data ${data} --dump --script ${data}.script ${ARGN})
  set(${out} "${printed_stdout}" PARENT_SCOPE)
endfunction()

# The `scene:` lines of a run, joined by ';'.
function(scenes out text)
  string(REGEX MATCHALL "scene: [A-Za-z]+ tag=[0-9]+" lines "${text}")
  string(JOIN ";" joined ${lines})
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

function(expect_scenes run text wanted)
  scenes(lines "${text}")
  string(JOIN ";" joined ${wanted})
  if(NOT lines STREQUAL joined)
    message(FATAL_ERROR "run ${run} scenes: ${lines}\nexpected: ${joined}")
  endif()
endfunction()

# `var` gets the text from the first `scene:` line of `scene` on (to the end).
function(from_scene var text scene)
  string(FIND "${text}" "scene: ${scene} tag=" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${scene} in:\n${text}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  set(${var} "${rest}" PARENT_SCOPE)
endfunction()

function(last_dump out text)
  string(FIND "${text}" "-- end of run" at REVERSE)
  if(at EQUAL -1)
    message(FATAL_ERROR "no final dump:\n${text}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 last)
  set(${out} "${last}" PARENT_SCOPE)
endfunction()

# 2. A read bonus point of the tiles: the bonus story as a replay, back to the tiles, nothing
#    recorded or paid.
seed(D2 story_teppei_1_1_10 2)
run(out D2 "wait-picture Album/Story/Detail/album_story_select_10.png 60
tap-picture Album/Story/Detail/album_story_select_10.png
wait-picture Bonus/zorviforeign_btn_bonusstory_3.png 60
tap-picture Bonus/zorviforeign_btn_bonusstory_3.png
wait-scene 10001 120
tap-until-picture 320 560 Album/Story/Detail/album_story_select_10.png 300
wait-scene 10008 120
" --servers --start-scene album-tiles 0 1 1)
expect_scenes(2 "${out}" "scene: AlbumStorySelectScene tag=10008;scene: StoryScene tag=10001;scene: AlbumStorySelectScene tag=10008")
from_scene(story "${out}" StoryScene)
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
