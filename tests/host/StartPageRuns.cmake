# The start page in the host, with the stand-in services and the Java stand-in: a first visit
# builds its buttons under the privacy popup, whose start button records consent for the
# page's version and days; a later visit with that consent shows no privacy popup but the
# notice, and once the notice is closed its start button asks the Java side to start the
# advert SDKs, whose answer leads on once. The transfer-enable page answers, so the transfer
# button is built.
# -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/../support/HostRuns.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

host_prepare(page selected_language=0)

function(expect_in text wanted)
  string(FIND "${text}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the run did not print '${wanted}':\n${text}")
  endif()
endfunction()
function(expect_not_in text unwanted)
  string(FIND "${text}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the run printed '${unwanted}':\n${text}")
  endif()
endfunction()

file(WRITE ${WORK}/first.script
  "wait-picture Common/zorviforeign_btn_gamestart_submit.png 1800\n"
  "dump\n"
  "tap-picture Common/zorviforeign_btn_gamestart_submit.png\n"
  "wait 60\n")
host_run(0 first --data page --servers --realtime --dump --start-scene start-page --script first.script)
expect_in("${first}" "scene: StartPageScene tag=10013")
expect_in("${first}" "picture=Common/zorviforeign_btn_gamestart_privacy.png")
expect_in("${first}" "TermsOfServicePopup")
expect_in("${first}" "picture=Start/zorviforeign_btn_takeover.png")
host_expect(page last_privacy_policy_version_en 1)
host_expect(page privacy_policy_consent_period_en 30)

file(WRITE ${WORK}/second.script
  "wait-picture Common/btn_x_close.png 1800\n"
  "tap-picture Common/btn_x_close.png\n"
  "wait-picture Start/zorviforeign_btn_gamestart.png 1800\n"
  "wait 200\n"
  "dump\n"
  "tap-picture Start/zorviforeign_btn_gamestart.png\n"
  "wait 60\n")
host_run(0 second --data page --servers --realtime --dump --start-scene start-page --script second.script)
expect_in("${second}" "StartPageSerifManager::request")
expect_in("${second}" "picture=Start/zorviforeign_btn_gamestart.png")
expect_not_in("${second}" "picture=Common/zorviforeign_btn_gamestart_privacy.png")
expect_not_in("${second}" "StartPageScene プライバシーポリシー表示")
expect_in("${second}" "StartPageScene onClickStart()")
string(REGEX MATCHALL "StartPageScene::transitionOpeningScene" leaving "${second}")
list(LENGTH leaving leaving_count)
if(NOT leaving_count EQUAL 1)
  message(FATAL_ERROR "the start led on ${leaving_count} times:\n${second}")
endif()
expect_in("${second}" "scene: OpeningScene tag=10009")
