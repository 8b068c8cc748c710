# The picture packs in the host: the opening's run fetches packs 3, 7 and 12 of the English
# list in that order and extracts them into the data folder; a pack that fails to extract
# shows the error popup with its code, and the retry (a forced run) fetches them again; an
# archive that aims outside the data folder or at the settings database writes nothing.
# Each run on an install made by a first short run, seeded with the language, with the
# stand-in's request log on.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder -DFAULTS=folder of the damaged archives
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(pack_folder "/kelpnest/app/zorviforeign/en/dlfiles")

# The servers' settings: the request log, and `override` (JSON entries, may be empty).
function(servers_config name override)
  set(entries "")
  if(override)
    set(entries ", \"overrides\": [${override}]")
  endif()
  file(WRITE ${WORK}/${name}.json "{\"log_requests\": true${entries}}\n")
endfunction()

# The pack ids in the order the request log names them.
function(requested out text)
  string(REGEX MATCHALL "GET ${pack_folder}/pack_[0-9]+\\.zip" lines "${text}")
  set(ids "")
  foreach(line ${lines})
    string(REGEX REPLACE ".*pack_([0-9]+)\\.zip" "\\1" id "${line}")
    list(APPEND ids ${id})
  endforeach()
  string(JOIN "," joined ${ids})
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

function(prepare data)
  host_run(0 ignored --data ${data} --frames 5)
  host_sql(${data} "INSERT OR REPLACE INTO settings VALUES('selected_language', '0')" ignored)
endfunction()

# The end of a run that fetched every pack.
function(expect_all_extracted data)
  host_expect(${data} key_dl_simage true)
  file(READ ${WORK}/${data}/local_resourcedata.plist local)
  foreach(id 3 7 12)
    string(REGEX MATCH "<key>${id}</key>[ \t\n]*<dict>.*" entry "${local}")
    string(FIND "${entry}" "</dict>" close)
    string(SUBSTRING "${entry}" 0 ${close} entry)
    if(NOT entry MATCHES "<string>downloaded</string>")
      message(FATAL_ERROR "${data}: pack ${id} is not recorded as downloaded:\n${local}")
    endif()
  endforeach()
  if(local MATCHES "<key>99</key>")
    message(FATAL_ERROR "${data}: the pack for build 999 was taken:\n${local}")
  endif()
  file(GLOB zips ${WORK}/${data}/*.zip)
  if(zips)
    message(FATAL_ERROR "${data}: zips left: ${zips}")
  endif()
  if(NOT EXISTS ${WORK}/${data}/en/hd/Album/Main/Still/still_teppei_01.jpg)
    message(FATAL_ERROR "${data}: the main still was not extracted")
  endif()
endfunction()

# 1. Every pack, in id order.
prepare(all)
servers_config(all "")
file(WRITE ${WORK}/all.script "wait-scene 10000 3000\n")
host_run(0 out --data all --servers --servers-config all.json --realtime --start-scene opening 1 1 0 --dump
         --script all.script)
requested(order "${out}")
if(NOT order STREQUAL "3,7,12")
  message(FATAL_ERROR "packs requested in the order ${order}\n${out}")
endif()
expect_all_extracted(all)

# 2. Pack 7 first answered by an archive whose data does not inflate: -6, then the retry.
prepare(bad)
servers_config(bad "{\"path\": \"${pack_folder}/pack_7.zip\", \"body_file\": \"${FAULTS}/bad-data.zip\", \"count\": 1}")
file(WRITE ${WORK}/bad.script
  "wait-picture Common/btn_retry.png 600\ndump\ntap-picture Common/btn_retry.png\nwait-scene 10000 3000\n")
host_run(0 out --data bad --servers --servers-config bad.json --realtime --start-scene opening 1 1 0 --dump
         --script bad.script)
host_find_after("${out}" 0 "DownloadErrorPopup" at)
host_find_after("${out}" ${at} "The data could not be saved." at)
host_find_after("${out}" ${at} "(-6)" at)
requested(order "${out}")
if(NOT order STREQUAL "3,7,3,7,12")
  message(FATAL_ERROR "packs requested in the order ${order}\n${out}")
endif()
expect_all_extracted(bad)

# 3. Pack 3 aiming outside the data folder, then at the settings database: -5, nothing written.
foreach(fault traversal top-file)
  prepare(${fault})
  servers_config(${fault} "{\"path\": \"${pack_folder}/pack_3.zip\", \"body_file\": \"${FAULTS}/${fault}.zip\"}")
  file(WRITE ${WORK}/${fault}.script "wait-picture Common/btn_retry.png 600\ndump\n")
  host_run(0 out --data ${fault} --servers --servers-config ${fault}.json --realtime --start-scene opening 1 1 0
           --dump --script ${fault}.script)
  host_find_after("${out}" 0 "DownloadErrorPopup" at)
  host_find_after("${out}" ${at} "(-5)" at)
  host_expect(${fault} key_dl_simage false)
  host_expect(${fault} selected_language 0)
endforeach()
if(EXISTS ${WORK}/outside.png)
  message(FATAL_ERROR "traversal.zip wrote beside the data folder")
endif()
