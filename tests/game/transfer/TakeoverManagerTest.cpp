// The transfer manager against the stand-in servers: one request at a time, registration and
// its popup, the silent start-up check, transfer, restore and report, resumption of an
// interrupted step, and every failure's popup and what it leaves persisted.
#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/transfer/TakeoverScene.h"
#include "servers/TransferService.h"
#include "game/transfer/TakeoverManagerFixture.h"

namespace {

using takeover_test::ManagerFixture;
using Kind = zorvi::StandInServers::Answer::Kind;

// A "transfer" answer of code 0 carrying `payload` (and "market" when given).
std::string transferAnswer(const std::string& payload, const char* market = "google") {
    // The JSON writer escapes the payload, so a tab or quote inside it reaches the client as valid
    // JSON. The payload goes in by explicit length, and whatever it holds comes out as plain text
    // that GetString can return whole.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("error_code");
    writer.Int(0);
    writer.Key("data");
    writer.String(payload.c_str(), static_cast<rapidjson::SizeType>(payload.size()));
    // A null market leaves the member out altogether, which is a different answer from one with an
    // empty market.
    if (market) {
        writer.Key("market");
        writer.String(market);
    }
    writer.EndObject();
    return buffer.GetString();
}

// A bare answer with nothing but its code: code(104) gives {"error_code":104}.
std::string code(int value) { return "{\"error_code\":" + std::to_string(value) + "}"; }

// Two states are compared throughout. persisted() reads the stored step, which a restart would
// find; getState() is the running request. They end at different moments: the stored step is
// normally 0 by the time the popup shows, while getState() keeps its value until the popup closes.
class TakeoverManagerTest : public ManagerFixture {
protected:
    // A payload of this install with "last_name" `name`; the store then holds another name.
    std::string payloadNamed(const std::string& name) {
        // The payload is made from the store itself, so the name has to be there first. Writing
        // "before" afterwards means that a later "Mika" can only have come from a restore, not
        // from this set-up.
        settings()->setStringForKey("last_name", name);
        const std::string payload = TakeoverUtils::createPayloadData();
        settings()->setStringForKey("last_name", "before");
        return payload;
    }
    int persisted() const { return TakeoverManager::getTakeoverState(); }
};

// The first request is held up on purpose, the other entry points are called while it waits, and
// then it is let run to its end. Both the running state and the stored ID must come through those
// calls unchanged.
TEST_F(TakeoverManagerTest, ARequestWhileOneRunsStartsNothingAndShowsNothing) {
    // Stalling the address fetch for one second keeps the first request open. Without it the
    // answer could arrive before the later calls, and they would then start requests of their own.
    zorvi::StandInServers::Answer stall;
    stall.kind = Kind::Stall;
    stall.stallSeconds = 1;
    zorvi::StandInServers::Override rule;
    rule.path = TakeoverNetwork::kAddressPath;
    rule.answer = stall;
    rule.count = 1;
    servers().addOverride(rule);
    serverAnswers("transfer", code(104));
    TakeoverManager::requestTransfer("player_01:secret_42");
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_TRANSFER);
    EXPECT_EQ(persisted(), E_TAKEOVER_REQ_STATE_TRANSFER);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01:secret_42");
    EXPECT_TRUE(progressShown());

    // All four entry points are tried, among them a second transfer. That one brings other
    // credentials, so the check on the stored ID shows that a refused call does not overwrite what
    // the running request needs.
    TakeoverManager::requestRegist();
    TakeoverManager::requestCheckRegistStatus();
    TakeoverManager::requestTransferResult();
    TakeoverManager::requestTransfer("other:other");
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_TRANSFER);
    EXPECT_EQ(persisted(), E_TAKEOVER_REQ_STATE_TRANSFER);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01:secret_42");
    // The count in the log separates "refused" from "started and quietly failed": a second begin
    // would leave a second line.
    EXPECT_EQ(countLines("TakeoverManager::begin"), 1);

    // The transfer goes on to its own answer, and only its popup shows.
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_SAME_DEVICE);
    // A late popup from one of the refused calls would need some frames to appear, so thirty more
    // pass before the popups are counted.
    frames(30);
    EXPECT_EQ(onScene<TakeoverPopup>().size(), 1u);
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_TRANSFER) << "until the popup closes";
    // The address fetch does not appear in received(), so the single entry is the transfer itself.
    EXPECT_EQ(received().size(), 1u);
    closePopup();
    EXPECT_EQ(TakeoverManager::getState(), 0);
}

TEST_F(TakeoverManagerTest, ARegistrationShowsItsPopupWhoseMailWorksUntilCancel) {
    serverAnswers("regist", R"({"error_code":0,"transfer_id":"player_01"})");
    // The expected body is built before the request, from the same store contents that the request
    // will read for its payload. The comparison below is exact, so member order and escaping count
    // too.
    const std::string sent = TakeoverNetwork::getInstance()->createReqDataForRegist(
        "uuid-install", "player_01:secret_42", TakeoverUtils::createPayloadData().c_str());
    TakeoverManager::requestRegist();
    EXPECT_TRUE(progressShown());
    EXPECT_EQ(persisted(), E_TAKEOVER_REQ_STATE_REGIST);
    TakeoverPopup* popup = resultPopup();
    // ASSERT rather than EXPECT, because the lines below dereference the popup and a null one must
    // end the test here.
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getErrorType(), E_TAKEOVER_RESULT_REGIST_DONE);
    EXPECT_TRUE(TakeoverUtils::isAlreadyRegist());
    // The stored ID is now the one from the answer, "player_01", and no longer the
    // "player_01:secret_42" that was sent.
    EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01");
    EXPECT_EQ(persisted(), 0);
    EXPECT_FALSE(progressShown());
    EXPECT_EQ(received(), std::vector<std::string>{"regist " + sent});

    // Three taps on the same button show that mailing neither closes the popup nor disables the
    // button. The request therefore stays in its registration state until the popup is closed.
    for (int i = 0; i < 3; ++i) tapNode(buttonShowing(popup, "zorviforeign_btn_send_to_mail.png"));
    frames(2);
    EXPECT_EQ(countLines("NativeBridge::sendMail"), 3) << "this build has no Java side: each tap tried to mail";
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_REGIST);
    closePopup();
    EXPECT_EQ(TakeoverManager::getState(), 0);
    // Closing a registration's popup leaves this flag down; closing the popup of a finished
    // transfer raises it.
    EXPECT_FALSE(TakeoverScene::req_remove_IDPass_popup);
}

// Each row is one server answer with the popup code it must give. In every row the stored step is
// cleared and the install stays unregistered, whether or not the popup's OK ends the application.
TEST_F(TakeoverManagerTest, AFailedRegistrationShowsItsCodeWithoutRegistering) {
    struct Case {
        std::string body;
        int shown;
        bool ends;  // OK ends the application for this code without the exit flag
        // The status comes last with a default, so a row names it only when it is not 200. The
        // last row needs it: its body reports success, yet status 500 makes the answer unexpected.
        int status = 200;
    };
    const std::vector<Case> cases = {
        {code(105), E_TAKEOVER_RESULT_BAD_ID_PASSWORD, false},
        {code(102), E_TAKEOVER_RESULT_ALREADY_TRANSFERRED, false},
        {code(101), E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE, true},
        {"{}", E_TAKEOVER_RESULT_UNEXPECTED, true},
        {R"({"error_code":0})", E_TAKEOVER_RESULT_UNEXPECTED, true, 500},
    };
    for (const Case& c : cases) {
        serverAnswers("regist", c.body, c.status);
        TakeoverManager::requestRegist();
        EXPECT_EQ(shownCode(), c.shown) << c.body;
        EXPECT_EQ(persisted(), 0);
        EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
        closePopup();
        // An OK that ends the application never closes the popup, so the request stays.
        EXPECT_EQ(TakeoverManager::getState() != 0, c.ends) << c.body;
        // Rows with `ends` leave a request open, and an open request makes the manager ignore the
        // next one. A new screen and a fresh initialize() bring each row back to an idle manager.
        restartScreen();
        manager_.initialize();
    }
}

TEST_F(TakeoverManagerTest, AStartUpCheckAnswered0ShowsNothingAtAnyTime) {
    serverAnswers("regist", R"({"error_code":0,"transfer_id":"player_01"})");
    // The flag is set before the check, so finding it true at the end shows that a passed check
    // does not clear it.
    settings()->setBoolForKey("is_takeover_regist", true);
    TakeoverManager::requestCheckRegistStatus();
    EXPECT_EQ(persisted(), E_TAKEOVER_REQ_STATE_CHECK_REGIST);
    bool everShown = false;
    // The condition runs while frames pass and gathers what it sees before it tests for the end. A
    // popup or progress display that came and went again would still leave everShown true, which a
    // single look at the end would miss.
    EXPECT_TRUE(home_test::framesUntil([&] {
        everShown = everShown || progressShown() || !onScene<TakeoverPopup>().empty();
        return TakeoverManager::getState() == 0;
    }));
    EXPECT_FALSE(everShown);
    EXPECT_EQ(persisted(), 0);
    EXPECT_TRUE(TakeoverUtils::isAlreadyRegist());
    // The request is already over here; these frames give a delayed popup the chance to show up.
    frames(30);
    EXPECT_TRUE(onScene<TakeoverPopup>().empty());
}

// Server code 102 gives another popup here than it does for a registration: DEVICE_TRANSFERRED
// instead of ALREADY_TRANSFERRED. The manager's choice thus depends on the request as well as on
// the code.
TEST_F(TakeoverManagerTest, AStartUpCheckOfDataMovedAwayEndsTheApplicationAtEveryStart) {
    serverAnswers("regist", code(102));
    settings()->setBoolForKey("is_takeover_regist", true);
    // The second round sets nothing up again. It gets the same result only because the first one
    // left the registered flag in place and cleared the stored step.
    for (int start = 0; start < 2; ++start) {
        TakeoverManager::requestCheckRegistStatus();
        TakeoverPopup* popup = resultPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getErrorType(), E_TAKEOVER_RESULT_DEVICE_TRANSFERRED);
        EXPECT_EQ(persisted(), 0);
        EXPECT_TRUE(TakeoverUtils::isAlreadyRegist()) << "so the next start checks again";
        // OK is tapped directly because this popup ends the application instead of closing.
        tapNode(buttonShowing(popup, "Common/btn_ok_simple.png"));
        frames(2);
        EXPECT_TRUE(director()->isEnded());
        EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_CHECK_REGIST) << "no close: nothing starts again";
        // The next start: a new process, a new manager.
        restartScreen();
        manager_.initialize();
    }
}

// Being unable to reach a server must not lock the player out. For every row OK closes the popup,
// the application goes on, the request ends, and the install still counts as registered, so a
// later start can check again.
TEST_F(TakeoverManagerTest, AStartUpCheckThatFailsToReachAServerClosesAndLetsTheStartGoOn) {
    struct Case {
        bool addressCloses;
        bool registCloses;
        std::string address;  // the address file's body
        int shown;
        std::size_t sent;
    };
    // The working address serves as the base for the unusable ones. It starts with "https", so
    // good.substr(5) begins at "://" and putting "http" in front gives the same server without
    // encryption.
    const std::string good = transferServer().baseUrl();
    // The two kinds of failure show different codes. When the address was read but the
    // registration request gets no answer, the popup says MAINTENANCE; when the address itself
    // cannot be read or used, it says CONNECTION_FAILED. No row leaves a request recorded at the
    // service.
    const std::vector<Case> cases = {
        {false, true, good, E_TAKEOVER_RESULT_MAINTENANCE, 0},
        {true, false, good, E_TAKEOVER_RESULT_CONNECTION_FAILED, 0},
        // Addresses that may not carry the credentials: nothing is sent.
        {false, false, "http" + good.substr(5), E_TAKEOVER_RESULT_CONNECTION_FAILED, 0},
        {false, false, "", E_TAKEOVER_RESULT_CONNECTION_FAILED, 0},
        {false, false, good + "?to=elsewhere", E_TAKEOVER_RESULT_CONNECTION_FAILED, 0},
    };
    serverAnswers("regist", code(0));
    settings()->setBoolForKey("is_takeover_regist", true);
    for (const Case& c : cases) {
        // The closings of one row must not reach the next, so overrides and recorded requests are
        // cleared first and the good answer is set again. Only then are this row's own failures
        // added.
        servers().clearOverrides();
        transferServer().reset();
        serverAnswers("regist", code(0));
        if (c.addressCloses) addressCloses();
        if (c.registCloses) serverCloses("regist");
        // The address is written for the closing rows as well, so their failure comes from the
        // closed connection and not from a leftover bad address.
        writeAddress(c.address);
        TakeoverManager::requestCheckRegistStatus();
        EXPECT_EQ(shownCode(), c.shown) << c.address;
        EXPECT_EQ(persisted(), 0);
        EXPECT_EQ(received().size(), c.sent) << c.address;
        closePopup();
        // This is the difference from a check that got an unexpected answer, where OK ends the
        // application.
        EXPECT_FALSE(director()->isEnded()) << c.address;
        EXPECT_EQ(TakeoverManager::getState(), 0);
        EXPECT_TRUE(TakeoverUtils::isAlreadyRegist());
    }
}

TEST_F(TakeoverManagerTest, AStartUpCheckFailingOtherwiseShowsItsCodeWithTheExitFlag) {
    // 101 (5) ends in any case; 105 (13) closes in any case: the flag changes nothing for them.
    struct Case {
        int server;
        int shown;
        bool ends;
    };
    const Case cases[] = {
        {101, E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE, true},
        {105, E_TAKEOVER_RESULT_BAD_ID_PASSWORD, false},
        {7, E_TAKEOVER_RESULT_UNEXPECTED, true},
    };
    // The popup's rule is tested twice for each code: by asking endsApplication() and by pressing
    // OK. Both have to agree with the row, so a change to one alone is noticed.
    for (const Case& c : cases) {
        serverAnswers("regist", code(c.server));
        TakeoverManager::requestCheckRegistStatus();
        TakeoverPopup* popup = resultPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getErrorType(), c.shown);
        EXPECT_EQ(popup->endsApplication(c.shown, true), c.ends);
        closePopup();
        EXPECT_EQ(TakeoverManager::getState() != 0, c.ends) << c.server;
        // An ending popup stays on the scene, hence one popup; a closing one is gone. For 101 the
        // expected count is 1, for 105 it is 0.
        EXPECT_EQ(onScene<TakeoverPopup>().size(), c.ends ? 1u : 0u) << c.server;
        if (c.ends) {
            EXPECT_TRUE(director()->isEnded());
        }
        restartScreen();
        manager_.initialize();
    }
}

// The whole path in one go: fetch the data, restore it, report result 0, then take over the
// temporary identity. Both requests carry "uuid-temp"; it becomes the install's own "uuid_id" once
// the report is accepted.
TEST_F(TakeoverManagerTest, ATransferRestoresReportsAndMakesTheTemporaryIdentityTheInstalls) {
    const std::string payload = payloadNamed("Mika");
    serverAnswers("transfer", transferAnswer(payload));
    serverAnswers("transfer_result", code(0));
    settings()->setBoolForKey("is_takeover_regist", true);
    // This flag is static and outlives a test, so it is lowered before the request and again at
    // the end. A value left by another test would make the check after closing meaningless.
    TakeoverScene::req_remove_IDPass_popup = false;

    TakeoverManager::requestTransfer("player_01:secret_42");
    EXPECT_TRUE(progressShown());
    TakeoverPopup* popup = resultPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getErrorType(), E_TAKEOVER_RESULT_TRANSFER_DONE);
    EXPECT_EQ(settings()->getStringForKey("last_name", ""), "Mika");
    EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-temp");
    // The default "?" keeps a missing key from passing as an emptied one.
    EXPECT_EQ(settings()->getStringForKey("temp_uuid_id", "?"), "");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    // -1 means that no result is waiting to be reported. A waiting one is 0 after a restore and 1
    // after a refused payload.
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    EXPECT_TRUE(TakeoverUtils::isAlreadyRegist()) << "the next start checks under the same ID and password";
    EXPECT_EQ(persisted(), 0);
    // The order matters as well as the content: the report may only follow the transfer, since it
    // tells the server how the restore went.
    EXPECT_EQ(received(), (std::vector<std::string>{
                              R"(transfer {"uuid":"uuid-temp","transfer_id":"player_01:secret_42","market":"google",)"
                              R"("different_os_enable":false})",
                              R"(transfer_result {"result":0,"uuid":"uuid-temp","transfer_id":"player_01:secret_42",)"
                              R"("market":"google"})"}));

    closePopup();
    EXPECT_EQ(TakeoverManager::getState(), 0);
    EXPECT_TRUE(TakeoverScene::req_remove_IDPass_popup);
    TakeoverScene::req_remove_IDPass_popup = false;
}

// A failed transfer must leave the install as it was: same name, same identity, same registered
// flag. The stored step and ID are cleared, so the next start has nothing to take up again.
TEST_F(TakeoverManagerTest, AFailedTransferShowsItsCodeAndLeavesNothingToResume) {
    struct Case {
        std::string body;
        int shown;
        int status = 200;
    };
    const std::vector<Case> cases = {
        {code(104), E_TAKEOVER_RESULT_SAME_DEVICE},
        {code(103), E_TAKEOVER_RESULT_NO_DATA},
        {code(1), E_TAKEOVER_RESULT_NO_DATA},
        {code(106), E_TAKEOVER_RESULT_OTHER_PLATFORM},
        // No integer code: nothing is restored.
        {R"({"data":"x","market":"google"})", E_TAKEOVER_RESULT_UNEXPECTED},
        {R"({"error_code":"0","data":"x"})", E_TAKEOVER_RESULT_UNEXPECTED},
        {code(0), E_TAKEOVER_RESULT_UNEXPECTED, 500},
    };
    // Running every row with the flag both on and off shows that a failure neither sets nor clears
    // it. One value alone could not tell "untouched" from "written with that same value".
    for (const bool registered : {true, false}) {
        for (const Case& c : cases) {
            serverAnswers("transfer", c.body, c.status);
            settings()->setBoolForKey("is_takeover_regist", registered);
            settings()->setStringForKey("last_name", "before");
            TakeoverManager::requestTransfer("player_01:secret_42");
            EXPECT_EQ(shownCode(), c.shown) << c.body;
            EXPECT_EQ(persisted(), 0);
            EXPECT_EQ(TakeoverUtils::getTransferId(), "");
            EXPECT_EQ(TakeoverUtils::isAlreadyRegist(), registered) << "untouched";
            EXPECT_EQ(settings()->getStringForKey("last_name", ""), "before");
            EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-install");
            EXPECT_TRUE(countLines("TakeoverManager E_TAKEOVER_REQ_STATE_NONE") > 0);
            closeAndStartAgain(c.shown);
        }
    }
}

// With no address nothing can be sent, and both steps give up: step and ID are cleared. A report
// that reached the server and was answered with a failure is treated differently and stays stored.
TEST_F(TakeoverManagerTest, AnUnreachableAddressEndsATransferOrReportForGood) {
    addressCloses();
    for (const int step : {E_TAKEOVER_REQ_STATE_TRANSFER, E_TAKEOVER_REQ_STATE_TRANSFER_RESULT}) {
        // The stored step and ID are put in place by hand, as an interrupted run would have left
        // them. A transfer is then taken up with the stored ID as its argument, whereas a report
        // takes no argument.
        settings()->setIntegerForKey("transfer_state", step);
        TakeoverUtils::setTransferId("player_01:secret_42");
        if (step == E_TAKEOVER_REQ_STATE_TRANSFER) {
            TakeoverManager::requestTransfer(TakeoverUtils::getTransferId());
        } else {
            TakeoverManager::requestTransferResult();
        }
        EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_CONNECTION_FAILED);
        EXPECT_EQ(persisted(), 0);
        EXPECT_EQ(TakeoverUtils::getTransferId(), "");
        closePopup();
        EXPECT_FALSE(director()->isEnded());
    }
}

TEST_F(TakeoverManagerTest, AReportCutByTheProcessEndIsSentAgainAtTheNextStart) {
    // A restore happened, then the process ended before the report's answer.
    settings()->setIntegerForKey("transfer_state", E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
    // 0 is the stored outcome of the restore. The report must send this value, as "result":0 in
    // the body below shows, without fetching or restoring the data a second time.
    settings()->setIntegerForKey("takeover_transfer_result", 0);
    TakeoverUtils::setTransferId("player_01:secret_42");
    serverAnswers("transfer_result", code(0));
    TakeoverManager::requestTransferResult();
    EXPECT_TRUE(progressShown());
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_TRANSFER_DONE);
    // The change of identity belongs to the accepted report and not to the restore, so it also
    // happens when the report is sent in a later run.
    EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-temp");
    EXPECT_EQ(persisted(), 0);
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    EXPECT_EQ(received(), std::vector<std::string>{R"(transfer_result {"result":0,"uuid":"uuid-temp",)"
                                                   R"("transfer_id":"player_01:secret_42","market":"google"})"});
}

// As long as the server has not accepted the report, everything needed to send it again has to
// survive: the step, the result and the ID. The identity also stays "uuid-install", because taking
// over the temporary one waits for acceptance.
TEST_F(TakeoverManagerTest, AReportAnsweredWithAFailureStaysToBeSentAgain) {
    struct Case {
        std::string body;
        int shown;
    };
    const std::vector<Case> cases = {
        {code(102), E_TAKEOVER_RESULT_PLAYED_ELSEWHERE},
        {code(103), E_TAKEOVER_RESULT_NO_DATA},
        {"{}", E_TAKEOVER_RESULT_UNEXPECTED},
        {"", E_TAKEOVER_RESULT_UNEXPECTED},
    };
    // Every row sets step, result and ID anew, so each starts from the same interrupted state
    // whatever the row before did.
    for (const Case& c : cases) {
        serverAnswers("transfer_result", c.body);
        settings()->setIntegerForKey("transfer_state", E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
        settings()->setIntegerForKey("takeover_transfer_result", 0);
        TakeoverUtils::setTransferId("player_01:secret_42");
        TakeoverManager::requestTransferResult();
        EXPECT_EQ(shownCode(), c.shown) << c.body;
        EXPECT_EQ(persisted(), E_TAKEOVER_REQ_STATE_TRANSFER_RESULT);
        EXPECT_EQ(TakeoverUtils::getTransferResult(), 0);
        EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01:secret_42");
        EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-install");
        closeAndStartAgain(c.shown);
    }
}

// A payload that cannot be restored is still reported, with result 1 instead of 0. The popup shows
// the failed restore even though the report itself was answered with code 0.
TEST_F(TakeoverManagerTest, ARefusedPayloadIsReportedAsFailedAndItsAcceptedReportEndsTheStep) {
    serverAnswers("transfer", transferAnswer("cut\tshort"));
    serverAnswers("transfer_result", code(0));
    settings()->setStringForKey("last_name", "before");
    TakeoverManager::requestTransfer("player_01:secret_42");
    TakeoverPopup* popup = resultPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getErrorType(), E_TAKEOVER_RESULT_UNEXPECTED);
    EXPECT_EQ(settings()->getStringForKey("last_name", ""), "before");
    // The step is over: no start reports it again and code 3 ends the application only once.
    EXPECT_EQ(persisted(), 0);
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    // An accepted report alone does not change the identity: after result 1 the install keeps its
    // own and remains unregistered.
    EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-install");
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    // Exactly two requests, the transfer and its report. The ASSERT also guards the access to
    // element 1 below.
    ASSERT_EQ(received().size(), 2u);
    // The first 27 characters reach just past the result value, so this compares the kind of
    // request and its result and leaves the rest of the body out.
    EXPECT_EQ(received()[1].substr(0, 27), R"(transfer_result {"result":1)");
    tapNode(buttonShowing(popup, "Common/btn_ok_simple.png"));
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(TakeoverManagerTest, AnUnknownPersistedStepIsUnexpected) {
    serverAnswers("regist", code(0));
    TakeoverManager::requestCheckRegistStatus();
    // The step is changed after the request has begun and before its answer is handled. The
    // unexpected code shows that the manager goes by the stored step at that later moment; the
    // prepared answer of code 0 would otherwise have passed silently.
    settings()->setIntegerForKey("transfer_state", 7);
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_UNEXPECTED);
    EXPECT_EQ(persisted(), 0);
}

// The stand-in transfer service on listeners of its own, started once for the program.
class TransferServiceTest : public TakeoverManagerTest {
protected:
    // Owns the service's folder, listeners and store together. The process ID in the folder name
    // keeps test programs running at the same time out of each other's database.
    struct Service {
        std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("zorvi-transfer-test-" + std::to_string(getpid()));
        zorvi::StandInServers servers;
        std::shared_ptr<zorvi::TransferStore> store;
        bool running = false;
        Service() {
            std::string error;
            // The service is installed before the listeners start. If that fails, the store is
            // null, start() is not called and `running` stays false, which SetUp then reports.
            store = zorvi::TransferService::install(servers, (folder / "transfer.sqlite").string(), error);
            running = store && servers.start();
        }
        ~Service() {
            // The order matters: first no more requests, then this reference to the store is
            // dropped, and then its folder is removed. The error_code form of remove_all keeps a
            // failed removal from throwing out of the destructor.
            servers.stop();
            store.reset();
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    };
    static Service& service() {
        // Built at the first call and destroyed at program end. What one test registers therefore
        // stays in the store for later tests using the same service.
        static Service shared;
        return shared;
    }
    void SetUp() override {
        // The common set-up comes first; afterwards the address file is pointed at this service.
        // The line break at its end is no part of the address, since the client trims it.
        TakeoverManagerTest::SetUp();
        ASSERT_TRUE(service().running);
        writeAddress(service().servers.httpsOrigin() + "/takeover\n");
    }
};

// Both installs are played by one settings store. Changing the progress, the identities and the
// registered flag turns it into the second install, and putting the first "uuid_id" back later
// turns it into the first again.
TEST_F(TransferServiceTest, ARegisteredProgressMovesToAnotherInstallAndClosesTheOldOne) {
    settings()->setStringForKey("last_name", "Mika");
    settings()->setIntegerForKey("story_teppei_2_1_1", 2);
    TakeoverManager::requestRegist();
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_REGIST_DONE);
    closeAndStartAgain(E_TAKEOVER_RESULT_REGIST_DONE);

    // Another install: its own progress, its own identities.
    settings()->setStringForKey("last_name", "other");
    settings()->setIntegerForKey("story_teppei_2_1_1", 0);
    settings()->setStringForKey("uuid_id", "uuid-second");
    settings()->setStringForKey("temp_uuid_id", "uuid-second-temp");
    settings()->setBoolForKey("is_takeover_regist", false);
    TakeoverManager::requestTransfer("player_01:secret_42");
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_TRANSFER_DONE);
    EXPECT_EQ(settings()->getStringForKey("last_name", ""), "Mika");
    // The default -1 differs both from the 2 that was registered and from the 0 written for the
    // second install, so only a real restore passes.
    EXPECT_EQ(settings()->getIntegerForKey("story_teppei_2_1_1", -1), 2);
    EXPECT_EQ(settings()->getStringForKey("uuid_id", ""), "uuid-second-temp");
    EXPECT_TRUE(TakeoverUtils::isAlreadyRegist());
    closeAndStartAgain(E_TAKEOVER_RESULT_TRANSFER_DONE);

    // The new owner's start-up check passes silently; the first install's finds its data gone.
    TakeoverManager::requestCheckRegistStatus();
    EXPECT_TRUE(home_test::framesUntil([] { return TakeoverManager::getState() == 0; }));
    EXPECT_TRUE(onScene<TakeoverPopup>().empty());
    // Only the identity changes here. The same check that has just passed for "uuid-second-temp"
    // is now refused, so the service must tell the installs apart by it.
    settings()->setStringForKey("uuid_id", "uuid-install");
    TakeoverManager::requestCheckRegistStatus();
    EXPECT_EQ(shownCode(), E_TAKEOVER_RESULT_DEVICE_TRANSFERRED);
}

// The text is not handed to a printf-style function: just the first two "%s" are replaced. Other
// sequences such as "%d" or "%n" stay as they are, and a third "%s" is left standing.
TEST(TakeoverMail, TheBodyGetsTheIdThenThePasswordByPlainSubstitution) {
    struct Case {
        const char* format;
        const char* id;
        const char* password;
        const char* body;
    };
    // The row with "%s" as the ID is the delicate one. "100% %s %s" becomes "100% %s b": the
    // search for the second place goes on after the inserted ID, so the password does not land
    // inside it.
    const Case cases[] = {
        {"ID: %s\nPassword: %s", "player_01", "secret_42", "ID: player_01\nPassword: secret_42"},
        {"%s%s", "a", "b", "ab"},
        {"only %s", "a", "b", "only a"},
        {"%s %s %s", "a", "b", "a b %s"},
        {"%d %n %x %s", "a", "b", "%d %n %x a"},
        {"100% %s %s", "%s", "b", "100% %s b"},
        {"", "a", "b", ""},
        {"%", "a", "b", "%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeoverManager::fillIdAndPassword(c.format, c.id, c.password), c.body) << c.format;
    }
}

}  // namespace
