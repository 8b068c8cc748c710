# The contact screen's opt-out and the title's review prompt in the host, each on a fresh
# data folder seeded with sqlite3, with the stand-in services (their opt-out log O), a device
# profile with a record file R, in real time: the opt-out through to the end of the game, a
# review, a postponement and the support mail.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Runs the host on `data` from the start scene `scene` (a list) with the script `text`; the
# record file is `data`/R. `out` gets what it printed and logged, `out`_stdout its lines.
function(run out data scene text)
  file(WRITE ${WORK}/${data}.script "${text}")
  file(WRITE ${WORK}/${data}.profile.json "{\"record_file\": \"R\"}\n")
  host_run(0 printed --data ${data} --device ${data}.profile.json --servers --servers-config c.json --realtime
           --dump --start-scene ${scene} --script ${data}.script)
  set(${out} "${printed}" PARENT_SCOPE)
  set(${out}_stdout "${printed_stdout}" PARENT_SCOPE)
endfunction()

function(expect_in file wanted)
  file(READ ${WORK}/${file} text)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} lacks ${wanted}:\n${text}")
  endif()
endfunction()

file(WRITE ${WORK}/c.json "{\"optout_log\": \"O\"}\n")
set(store "https://store.quorvel.invalid/store/apps/details?id=jp.co.quorvel.vedad.games.zorviforeign")

# 1. The opt-out makes the identity, the service takes it, the English consent goes and the
# OK ends the game before the last wait is over; the identity is in no printed or logged line.
host_seed(D1 selected_language=0 last_privacy_policy_version_en=1 last_privacy_policy_version_fr=1)
run(out D1 contact "wait-scene 10012 120
wait 60
page-message abcdefghishow_optout_confirm
wait-picture Common/zorviforeign_btn_execute.png 60
tap-picture Common/zorviforeign_btn_execute.png
wait-picture Common/btn_ok_simple.png 300
tap-picture Common/btn_ok_simple.png
wait 600
")
string(FIND "${out_stdout}" "\nend: director" ended)
if(ended EQUAL -1)
  message(FATAL_ERROR "run 1 did not end through the director:\n${out_stdout}")
endif()
host_expect(D1 last_privacy_policy_version_en 0)
host_expect(D1 last_privacy_policy_version_fr 1)
host_setting(D1 uuid_id uuid)
string(LENGTH "${uuid}" length)
if(NOT length EQUAL 36 OR NOT uuid MATCHES "^[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+-[0-9a-f]+$")
  message(FATAL_ERROR "uuid_id is not a UUID: ${uuid}")
endif()
file(READ ${WORK}/O accepted)
set(body "{\"os\":\"android\",\"app_name\":\"jp.co.quorvel.vedad.games.zorviforeign\",\"adid\":\"${uuid}\"}\n")
if(NOT accepted STREQUAL body)
  message(FATAL_ERROR "the opt-out log holds:\n${accepted}\nexpected:\n${body}")
endif()
string(FIND "${out}" "${uuid}" leaked)
if(NOT leaked EQUAL -1)
  message(FATAL_ERROR "the install identity is in the host's output or log")
endif()

# The review runs: no story play left, two login days; the prompt opens on the title.
set(seed selected_language=0 heart_stock_num=0 continue_login_days=2)
set(prompt "wait-picture Title/Review/zorviforeign_review_action_btn.png 120\n")

# 2. A new sample text, then the review: finished, and the store page opened.
host_seed(D2 ${seed})
run(out D2 "title;-1" "${prompt}tap-picture Title/Review/zorviforeign_review_update_btn.png
tap-picture Title/Review/zorviforeign_review_action_btn.png
wait 30
")
host_expect(D2 is_review_finished true)
expect_in(D2/R "\"name\": \"launchUrl\", \"args\": [\"${store}\"]")

# 3. Postponed: the counter restarts, and the next start shows no prompt.
host_seed(D3 ${seed})
run(out D3 "title;-1" "${prompt}tap-picture Common/btn_x_close.png\nwait 30\n")
host_expect(D3 review_later_counter 0)
host_run(0 again --data D3 --servers --dump --start-scene title -1 --frames 120)
if(again_stdout MATCHES "Title/Review/")
  message(FATAL_ERROR "run 3's second start shows the prompt:\n${again_stdout}")
endif()

# 4. The contact line: the stand-in reports the mail as sent, and the prompt is gone.
host_seed(D4 ${seed})
run(out D4 "title;-1" "${prompt}tap 320 283\nwait 30\ndump\n")
host_expect(D4 is_review_finished true)
expect_in(D4/R "\"name\": \"sendMailForReview\"")
expect_in(D4/R "\"name\": \"onSendMailResult\", \"args\": [true]")
# The script's dump is the last tree before the final one.
string(FIND "${out_stdout}" "-- end of run" end REVERSE)
string(SUBSTRING "${out_stdout}" 0 ${end} before)
string(FIND "${before}" "\nScene tag=" at REVERSE)
if(end EQUAL -1 OR at EQUAL -1)
  message(FATAL_ERROR "run 4 printed no dump of its script:\n${out_stdout}")
endif()
string(SUBSTRING "${before}" ${at} -1 dumped)
if(dumped MATCHES "Title/Review/")
  message(FATAL_ERROR "run 4's dump still shows the prompt:\n${dumped}")
endif()
