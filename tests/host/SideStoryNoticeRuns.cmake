# The side-story movie notice in the host: the end of a main-story episode on a three-day
# login streak with no daily count left shows the notice once, whose OK leads to the title;
# a later episode's end on the same data folder shows nothing and leaves the day counter.
# Checked in the settings, the scene lines and the dumps.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs teppei's chapter 1 episode `episode` on D with the script `text`; `out` gets the
# standard output, `out`_all that and the log.
function(run out episode text)
  file(WRITE ${WORK}/D.script "${text}")
  host_run(0 printed --data D --device p.json --dump --start-scene story 0 main 1 1 ${episode} 1 100 0 0
           --script D.script)
  set(${out} "${printed_stdout}" PARENT_SCOPE)
  set(${out}_all "${printed}" PARENT_SCOPE)
endfunction()

file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")
set(notice "Title/Ad/Popup/zorviforeign_popup_side_notice.png")

# 1. Episode 2 (no still, no chapter end): the notice, then the title through its OK.
host_seed_with_language(D continue_login_days 3)
run(out 2 "wait 2
tap-until-picture 320 560 Common/btn_ok_simple.png 600
dump
tap-picture Common/btn_ok_simple.png
wait-scene 10000 120
")
# The dump asked for while the notice stands over the story.
host_from_scene(story "${out}" StoryScene)
string(FIND "${story}" "scene: TitleScene" title)
string(SUBSTRING "${story}" 0 ${title} story)
string(FIND "${story}" "${notice}" shown)
if(shown EQUAL -1)
  message(FATAL_ERROR "run 1: no notice over the story:\n${out}")
endif()
host_expect_scenes(1 "${out}" "scene: StoryScene tag=10001;scene: TitleScene tag=10000")
host_expect(D side_story_is_show_ad_desc_popup true)
host_expect(D side_show_notify_popup_after_count 0)

# 2. Episode 3 on the same data: straight back to the title, no notice, the counter kept.
run(out 3 "wait 2
tap-until-picture 320 560 Title/Common/zorviforeign_menu_btn.png 600
wait-scene 10000 120
")
string(FIND "${out_all}" "${notice}" shown)
if(NOT shown EQUAL -1)
  message(FATAL_ERROR "run 2 showed the notice again:\n${out_all}")
endif()
host_expect_scenes(2 "${out}" "scene: StoryScene tag=10001;scene: TitleScene tag=10000")
host_expect(D side_story_is_show_ad_desc_popup true)
host_expect(D side_show_notify_popup_after_count 0)
