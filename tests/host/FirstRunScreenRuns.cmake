# The first run's own screens in the host, with the Java stand-in and the stand-in services:
# a fresh launch through the splash and the language list's answer (French) to the start
# page; then the opening without the movie on that folder, which fetches the French pack list
# and goes on to the title. Checked in the scene lines, the settings and the record file.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

file(WRITE ${WORK}/p.json "{\"language_answer\": 3, \"record_file\": \"r.jsonl\"}\n")

# 1. The launch: splash, the language screen, OK in both popups, the start page.
file(WRITE ${WORK}/s1 "wait-scene 10004 600
wait-picture Common/btn_ok_simple.png 600
tap-picture Common/btn_ok_simple.png
wait 30
wait-picture Common/btn_ok_simple.png 600
tap-picture Common/btn_ok_simple.png
wait-scene 10013 600
")
host_run(0 out --servers --realtime --data D --device p.json --script s1)
host_scenes(lines "${out}")
if(NOT lines MATCHES "^scene: SplashScene tag=10005;scene: LangSelectScene tag=10004;scene: StartPageScene tag=10013")
  message(FATAL_ERROR "run 1 scenes: ${lines}\n${out}")
endif()
host_expect(D selected_language 3)
host_expect(D select_character_id 0)
host_expect(D select_event_character_id 0)
file(READ ${WORK}/D/r.jsonl records)
if(NOT records MATCHES "\"name\": \"showSelectLangListView\"")
  message(FATAL_ERROR "the language list was not asked for:\n${records}")
endif()

# 2. The opening without the movie: the forced run over the French list, then the title.
file(WRITE ${WORK}/s2 "wait-scene 10000 600\n")
host_run(0 out --servers --realtime --data D --device p.json --start-scene opening 1 1 0 --script s2)
host_scenes(lines "${out}")
if(NOT lines STREQUAL "scene: OpeningScene tag=10009;scene: TitleScene tag=10000")
  message(FATAL_ERROR "run 2 scenes: ${lines}\n${out}")
endif()
if(NOT out MATCHES "dlfiles/resourcedata.plist" OR NOT out MATCHES "/fr/dlfiles/")
  message(FATAL_ERROR "run 2 did not ask for the French pack list:\n${out}")
endif()
host_expect(D key_dl_simage true)
