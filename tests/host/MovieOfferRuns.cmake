# The host at the reward-movie offer with the stand-in's AdColony ready: play, the movie shown to
# the end, the third heart piece turned into an owned heart and its popup; checked in the
# settings, the last dump and the stand-in's record.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

# The host's Java side needs the JVM's sanitizer options.
set(ENV{ASAN_OPTIONS} "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run out)
  execute_process(COMMAND ${HOST} --servers ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zorvi exited with ${rc}\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
endfunction()

function(sql data statement var)
  execute_process(COMMAND ${SQLITE} ${WORK}/${data}/settings.sqlite3 "${statement}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot use ${WORK}/${data}/settings.sqlite3")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

function(expect data key wanted)
  sql(${data} "SELECT value FROM settings WHERE key = '${key}'" value)
  if(NOT value STREQUAL wanted)
    message(FATAL_ERROR "${data}: ${key} is '${value}', expected '${wanted}'")
  endif()
endfunction()

# Where `text` first holds `wanted` at or after `from`; fails when it does not.
function(find_after text from wanted var)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${wanted}' after offset ${from} in:\n${text}")
  endif()
  math(EXPR at "${at} + ${from}")
  set(${var} ${at} PARENT_SCOPE)
endfunction()

run(out --data D3 --frames 1)
sql(D3 "insert or replace into settings values('ticket_piece_num','2')" ignored)
file(WRITE ${WORK}/m.json "{\"adverts\": {\"adcolony\": {\"ready\": true}}, \"record_file\": \"r.jsonl\"}\n")
set(play "Title/Ad/Popup/zorviforeign_btn_ad_play.png")
file(WRITE ${WORK}/t "wait-picture ${play} 600\ntap-picture ${play}\nwait-picture Title/Ad/Popup/zorviforeign_heart_get.png 600\n")
run(out --data D3 --device m.json --start-scene movie-offer --realtime --script t --dump)

expect(D3 ticket_piece_num 0)
expect(D3 ticket_num 1)
expect(D3 movie_play_count 1)
find_after("${out}" 0 "-- end of run" end)
find_after("${out}" ${end} "MovieAdAddTicketPopup tag=" at)
string(FIND "${out}" "MovieAdConfirmPopup tag=" offer REVERSE)
if(offer GREATER end)
  message(FATAL_ERROR "the offer stayed after play:\n${out}")
endif()

file(READ ${WORK}/D3/r.jsonl record)
find_after("${record}" 0 [=[{"kind": "call", "name": "showAdColony", "args": [0]}]=] shown)
find_after("${record}" ${shown} [=[{"kind": "entry", "name": "onAdColonyAdFinished", "args": [true, 0]}]=] at)
