# The heart shop in the host: a purchase through the stand-in's store, and paid purchases the
# store reports while no shop is open, kept across starts and credited once at the next shop.
# Checked in the settings, the last scene dump and the stand-in's record file.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(heart002 "jp.co.quorvel.vedad.games.zorviforeign_heart002")
set(heart003 "jp.co.quorvel.vedad.games.zorviforeign_heart003")

# The host with the stand-in services in wall-clock time; `out` gets its lines without the log.
function(run out)
  host_run(0 printed --servers --realtime ${ARGN})
  set(${out} "${printed_stdout}" PARENT_SCOPE)
endfunction()

# 1. A heart003 purchase from the shop.
file(WRITE ${WORK}/p.json "{\"record_file\": \"r.jsonl\"}\n")
file(WRITE ${WORK}/s "wait-picture Purchase/inapp_purchase_product_4.png 600
tap-picture Purchase/inapp_purchase_product_4.png
wait-picture Common/btn_ok_simple.png 600
wait 10
")
run(out --data D --device p.json --start-scene shop --script s --dump)
host_expect(D ticket_num 10)
host_expect(D is_already_shop_page_view 1)
string(FIND "${out}" "-- end of run" at REVERSE)
if(at EQUAL -1)
  message(FATAL_ERROR "no final dump:\n${out}")
endif()
string(SUBSTRING "${out}" ${at} -1 last)
if(NOT last MATCHES "PopupModalLayer" OR NOT last MATCHES "text=\"10 hearts" OR last MATCHES "InAppPurchaseModalLayer")
  message(FATAL_ERROR "the last dump is not the message of 10 hearts without the shop:\n${last}")
endif()
file(READ ${WORK}/D/r.jsonl records)
set(asked "{\"kind\": \"call\", \"name\": \"getSkuDetailsList\", \"args\": [[")
foreach(n 1 2 3 4 5 6)
  if(n GREATER 1)
    string(APPEND asked ", ")
  endif()
  string(APPEND asked "\"jp.co.quorvel.vedad.games.zorviforeign_heart00${n}\"")
endforeach()
string(APPEND asked "]]}")
string(FIND "${records}" "${asked}" listed)
string(FIND "${records}" "{\"kind\": \"call\", \"name\": \"purchaseProductId\", \"args\": [\"${heart003}\"]}" bought)
if(listed EQUAL -1 OR bought EQUAL -1 OR bought LESS listed)
  message(FATAL_ERROR "r.jsonl lacks the six ids asked for, then the purchase of heart003:\n${records}")
endif()

# 2. Two purchases the store reports at the start, with no shop to credit them.
file(WRITE ${WORK}/q.json "{\"store\": {\"pending\": [\"${heart002}\", \"${heart003}\"]}}\n")
run(out --data D2 --device q.json --frames 60)
host_expect(D2 pending_purchase_ids "${heart002},${heart003}")
host_expect(D2 ticket_num "<absent>")
# The next start's shop credits them.
file(WRITE ${WORK}/w "wait-picture Common/btn_ok_simple.png 600
wait 30
")
run(out --data D2 --start-scene shop --script w)
host_expect(D2 ticket_num 15)
host_expect(D2 pending_purchase_ids "<absent>")
# And the one after that not again.
run(out --data D2 --start-scene shop --frames 120)
host_expect(D2 ticket_num 15)
