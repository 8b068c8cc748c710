# The host at the reward-movie offer with the stand-in's AdColony ready: play, the movie shown to
# the end, the third heart piece turned into an owned heart and its popup; checked in the
# settings, the last dump and the stand-in's record.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run out)
  host_run(0 printed --servers ${ARGN})
  set(${out} "${printed}" PARENT_SCOPE)
endfunction()

run(out --data D3 --frames 1)
host_sql(D3 "insert or replace into settings values('ticket_piece_num','2')" ignored)
file(WRITE ${WORK}/m.json "{\"adverts\": {\"adcolony\": {\"ready\": true}}, \"record_file\": \"r.jsonl\"}\n")
set(play "Title/Ad/Popup/zorviforeign_btn_ad_play.png")
file(WRITE ${WORK}/t "wait-picture ${play} 600\ntap-picture ${play}\nwait-picture Title/Ad/Popup/zorviforeign_heart_get.png 600\n")
run(out --data D3 --device m.json --start-scene movie-offer --realtime --script t --dump)

host_expect(D3 ticket_piece_num 0)
host_expect(D3 ticket_num 1)
host_expect(D3 movie_play_count 1)
host_find_after("${out}" 0 "-- end of run" end)
host_find_after("${out}" ${end} "MovieAdAddTicketPopup tag=" at)
string(FIND "${out}" "MovieAdConfirmPopup tag=" offer REVERSE)
if(offer GREATER end)
  message(FATAL_ERROR "the offer stayed after play:\n${out}")
endif()

file(READ ${WORK}/D3/r.jsonl record)
host_find_after("${record}" 0 [=[{"kind": "call", "name": "showAdColony", "args": [0]}]=] shown)
host_find_after("${record}" ${shown} [=[{"kind": "entry", "name": "onAdColonyAdFinished", "args": [true, 0]}]=] at)
