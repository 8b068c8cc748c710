// The transfer records and the result popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/scene/Label.h"
#include "engine/storage/ProtectedStore.h"
#include "game/home/HomeFixture.h"

namespace {

using zorvi::SettingsStore;

// Adds helpers that show a result popup and read its labels back by walking its nodes, so that the
// tests compare what is drawn and not what was passed in.
class TakeoverTest : public home_test::HomeFixture {
protected:
    // The label texts of `popup`'s content, in draw order.
    static std::vector<std::string> linesOf(TakeoverPopup* popup) {
        std::vector<std::string> out;
        popup->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* label = dynamic_cast<zorvi::Label*>(node)) out.push_back(label->getString());
        });
        return out;
    }
    // The labels of `popup`'s content, in draw order.
    static std::vector<zorvi::Label*> labelsOf(zorvi::Node* popup) {
        // These are plain pointers into the popup and hold no reference, so read them before a
        // press that may close it.
        std::vector<zorvi::Label*> out;
        popup->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* label = dynamic_cast<zorvi::Label*>(node)) out.push_back(label);
        });
        return out;
    }
    // A fresh director and screen, for a case after one that ended the application.
    void restartDirector() {
        // Resetting drops the window size along with the ended state, so the size comes next and
        // the screen is started after it. The layouts below count on 640 by 1136.
        director()->reset();
        director()->setWinSize(zorvi::Size(640, 1136));
        restartScreen();
    }
    // A popup of `code` shown on the running scene, its content built.
    static TakeoverPopup* shown(_e_TakeoverNetworkResult_ code, TakeoverPopupCallBack* callback, bool exitFlag) {
        // The value 386 is the height from which the layout tests measure the text downwards, as
        // in 386 - 130; change both together.
        TakeoverPopup* popup = TakeoverPopup::create(386);
        popup->setErrorType(code, callback, exitFlag)->show();
        // The content is built once the popup has popped in; labels and buttons looked up earlier
        // would not be there yet.
        frames(20);
        return popup;
    }
};

// Writes each callback as a word and the code, for example "close 1", so that one comparison
// checks which callback ran, for which code and in what order. The popup keeps the pointer it is
// given, so a record has to outlive the popup's last press.
struct CallRecord : TakeoverPopupCallBack {
    std::vector<std::string> calls;
    void onSendMail(_e_TakeoverNetworkResult_ c) override { calls.push_back("mail " + std::to_string(c)); }
    void onClose(_e_TakeoverNetworkResult_ c) override { calls.push_back("close " + std::to_string(c)); }
    void onRetry(_e_TakeoverNetworkResult_ c) override { calls.push_back("retry " + std::to_string(c)); }
};

TEST_F(TakeoverTest, ResetOldIdsRunsOncePerInstallAndClearsEveryTransferRecord) {
    SettingsStore* s = settings();
    // With the marker at 1 the reset has already been done: the call returns false and must leave
    // the records below untouched.
    s->setIntegerForKey("already_reset_old_transfer_id", 1);
    s->setIntegerForKey("transfer_state", 3);
    TakeoverUtils::setTransferId("id:pass");
    EXPECT_FALSE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(s->getIntegerForKey("transfer_state", 0), 3);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "id:pass");

    // Clearing the marker lets the reset run again, this time with a value in each record it has
    // to clear.
    TakeoverUtils::setAlreadyResetOldTransferId(false);
    s->setBoolForKey("is_takeover_regist", true);
    s->setStringForKey("takeover_payload", "payload");
    s->setIntegerForKey("takeover_transfer_result", 0);
    s->setStringForKey("temp_uuid_id", "temp-1");
    EXPECT_TRUE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    // The default handed to each read differs from the expected value, here -5 against 0, so a key
    // that was removed instead of rewritten would fail the check.
    EXPECT_EQ(s->getIntegerForKey("transfer_state", -5), 0);
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(s->getStringForKey("takeover_payload", "?"), "");
    EXPECT_EQ(s->getIntegerForKey("takeover_transfer_result", 5), -1);
    // The reset sets its own marker, which is why the second call at the end returns false.
    EXPECT_EQ(s->getIntegerForKey("already_reset_old_transfer_id", 0), 1);
    EXPECT_EQ(TakeoverUtils::getUUID(), "temp-1") << "the temporary identity became the install's";
    EXPECT_EQ(s->getStringForKey("temp_uuid_id", "?"), "");
    EXPECT_FALSE(TakeoverUtils::resetOldIds());
}

TEST_F(TakeoverTest, TheCredentialsAreKeptEncryptedAndAnOldPlainValueIsStillRead) {
    SettingsStore* s = settings();
    // Written straight to the plain settings, the way an older record would lie there.
    // getTransferId finds it as long as no encrypted value has been stored.
    s->setStringForKey("transfer_id", "old-id:old-pass");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "old-id:old-pass");
    TakeoverUtils::setTransferId("new-id:new-pass");
    TakeoverUtils::setUserInputId("player");
    TakeoverUtils::setUserInputPassword("secret");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "new-id:new-pass");
    EXPECT_EQ(TakeoverUtils::getUserInputId(), "player");
    EXPECT_EQ(TakeoverUtils::getUserInputPassword(), "secret");
    // None of the three keys may remain in the plain settings. For transfer_id this also means
    // that storing the new value removed the old plain one, which would otherwise stay readable.
    for (const char* key : {"transfer_id", "transfer_user_input_id", "transfer_user_input_pass"})
        EXPECT_EQ(s->getStringForKey(key, "<absent>"), "<absent>") << key;
}

TEST_F(TakeoverTest, TheRecordsReadTheirDefaultsWhenAbsent) {
    EXPECT_EQ(TakeoverManager::getTakeoverState(), 0);
    // An absent result reads as -1, the same value resetOldIds writes, and not as 0, which is one
    // of the popup's codes.
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    settings()->setIntegerForKey("transfer_state", 2);
    EXPECT_EQ(TakeoverManager::getTakeoverState(), 2);
}

// Every code of the table with and without the exit flag: its lines centred on y0, one font
// size, its buttons where they belong and what OK does.
TEST_F(TakeoverTest, EachCodeLaysOutItsLinesAndButtonsAndItsOkActsAsItsRowSays) {
    // Closes means the callback runs and the popup goes, Ends means the application ends without a
    // callback, and Stays means neither happens.
    enum Ok { Closes, Ends, Stays };
    struct Case {
        int code;
        int fontSize;
        Ok ok;
        Ok okWithExitFlag;
    };
    // The exit flag changes the outcome for codes 1, 2 and 4 alone. Code 8 is left out because it
    // has two buttons and no OK; it has its own tests. 99 and -1 stand for unknown codes, which
    // must end the application just as 0 does.
    const Case cases[] = {{0, 26, Ends, Ends},    {1, 26, Closes, Ends},   {2, 26, Closes, Ends},
                          {3, 26, Ends, Ends},    {4, 26, Closes, Ends},   {5, 26, Ends, Ends},
                          {6, 26, Closes, Closes}, {7, 26, Closes, Closes}, {9, 26, Closes, Closes},
                          {10, 26, Ends, Ends},   {11, 26, Ends, Ends},    {12, 24, Stays, Stays},
                          {13, 22, Closes, Closes}, {14, 22, Closes, Closes}, {15, 26, Ends, Ends},
                          {99, 26, Ends, Ends},   {-1, 26, Ends, Ends}};
    const std::string exitLine = LanguageManager::LocalizedString("アプリを終了します", "none");
    for (const Case& c : cases) {
        for (bool exitFlag : {false, true}) {
            SCOPED_TRACE(std::to_string(c.code) + (exitFlag ? " with the exit flag" : ""));
            CallRecord record;
            auto* popup = shown(static_cast<_e_TakeoverNetworkResult_>(c.code), &record, exitFlag);
            // The message is split at its line breaks and each piece gets a label of its own, so
            // the number of labels follows from the text and the flag.
            const std::vector<std::string> expected = split(TakeoverPopup::messageFor(c.code, exitFlag), '\n');
            const std::vector<zorvi::Label*> labels = labelsOf(popup);
            ASSERT_EQ(labels.size(), expected.size());
            EXPECT_EQ(std::count(expected.begin(), expected.end(), "none"), 0) << "a text missing from the strings";
            const bool exitLineAdded = exitFlag && (c.code == 1 || c.code == 2 || c.code == 4);
            const std::string plain = TakeoverPopup::messageFor(c.code, false);
            EXPECT_EQ(TakeoverPopup::messageFor(c.code, exitFlag), exitLineAdded ? plain + "\n" + exitLine : plain);
            // The lines are centred on 386 - 130 = 256. Three lines at size 26 give middle = 1 and
            // heights 282, 256 and 230; four lines give middle = 1.5 and 295, 269, 243 and 217. An
            // added exit line thus moves the whole block up by half a line.
            const float middle = (static_cast<float>(labels.size()) - 1) / 2;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                EXPECT_EQ(labels[i]->getString(), expected[i]);
                EXPECT_EQ(labels[i]->getFontSize(), c.fontSize);
                EXPECT_EQ(labels[i]->getPosition(),
                          zorvi::Vec2(282, 386 - 130 + c.fontSize * (middle - static_cast<float>(i))));
            }
            const std::vector<CustomMenuItem*> buttons = buttonsIn(popup);
            ASSERT_EQ(buttons.size(), 1u);
            CustomMenuItem* ok = buttonShowing(popup, "Common/btn_ok_simple.png");
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(popup->getFrame()->convertToNodeSpace(centreOf(ok)), zorvi::Vec2(282, 90));

            // Empties the list of sounds, so that the check after the press sees one OK sound and
            // nothing from opening the popup.
            takeEffects();
            tapNode(ok);
            frame();
            EXPECT_EQ(takeEffects(), played(E_SE_OK));
            switch (exitFlag ? c.okWithExitFlag : c.ok) {
            case Closes:
                EXPECT_EQ(record.calls, std::vector<std::string>{"close " + std::to_string(c.code)});
                EXPECT_TRUE(onScene<TakeoverPopup>().empty());
                EXPECT_FALSE(director()->isEnded());
                break;
            case Ends:
                EXPECT_TRUE(record.calls.empty());
                EXPECT_TRUE(director()->isEnded());
                break;
            case Stays:
                EXPECT_TRUE(record.calls.empty());
                EXPECT_EQ(onScene<TakeoverPopup>().size(), 1u);
                EXPECT_FALSE(director()->isEnded());
                break;
            }
            // An ended director cannot run the next case, and the popup of code 12 is still on the
            // scene. Restarting after each case clears both, and does so before record goes out of
            // scope.
            restartDirector();
        }
    }
}

TEST_F(TakeoverTest, TheRegistrationPopupShowsTheEnteredIdAndPasswordAsTheyStand) {
    // A "%s" inside the entered values is not filled again.
    TakeoverUtils::setUserInputId("player_%s");
    TakeoverUtils::setUserInputPassword("secret_42");
    CallRecord record;
    // The exit flag is set on purpose: the label count below stays at four, so code 8 gets no exit
    // line.
    TakeoverPopup* popup = shown(E_TAKEOVER_RESULT_REGIST_DONE, &record, true);
    const std::vector<zorvi::Label*> labels = labelsOf(popup);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->getString(), "Your transfer data has been registered.");
    // The empty line between the sentence and the values is a label too and counts when the block
    // is centred.
    EXPECT_EQ(labels[1]->getString(), "");
    EXPECT_EQ(labels[2]->getString(), "ID: player_%s");
    EXPECT_EQ(labels[3]->getString(), "Password: secret_42");
    // This popup centres its text on 386 - 100 = 286, 30 higher than the others, to leave room for
    // two buttons. The first of four lines is 1.5 lines above that, at 325.
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 386 - 100 + 26 * 1.5f));
    zorvi::Node* frame = popup->getFrame();
    EXPECT_EQ(frame->convertToNodeSpace(centreOf(buttonShowing(popup, "zorviforeign_btn_send_to_mail.png"))),
              zorvi::Vec2(282, 156));
    EXPECT_EQ(frame->convertToNodeSpace(centreOf(buttonShowing(popup, "Common/btn_cancel.png"))), zorvi::Vec2(282, 70));
    EXPECT_EQ(buttonsIn(popup).size(), 2u);
}

TEST_F(TakeoverTest, EachCodeShowsItsMessageAndItsOkEndsOrCloses) {
    const std::string failed =
        LanguageManager::LocalizedString("通信に失敗しました。\nインターネット接続環境を確認して\n再度実行してください", "none");
    const std::string exitLine = LanguageManager::LocalizedString("アプリを終了します", "none");
    const std::string unexpected = LanguageManager::LocalizedString("予期せぬエラーが発生しました。\nアプリを終了します", "none");
    // Without these checks the comparisons below could pass by matching one fallback text against
    // another.
    ASSERT_NE(failed, "none");
    ASSERT_NE(exitLine, "none");
    EXPECT_EQ(TakeoverPopup::messageFor(1, false), failed);
    EXPECT_EQ(TakeoverPopup::messageFor(1, true), failed + "\n" + exitLine);
    // Code 6 closes even with the flag set, so a line announcing the end of the application would
    // be wrong there.
    EXPECT_EQ(TakeoverPopup::messageFor(6, true), TakeoverPopup::messageFor(6, false)) << "no exit line for 6";
    for (int code : {0, 3, 15, -1}) EXPECT_EQ(TakeoverPopup::messageFor(code, false), unexpected) << code;
    EXPECT_NE(TakeoverPopup::messageFor(12, false), "none") << "the update text is in the strings";

    struct Case {
        int code;
        bool exitFlag;
        bool ends;
    };
    // endsApplication is asked without showing a popup. The rows with the flag set cover both
    // sides: 1 and 2 end because of it, while 6 and 12 do not.
    const Case cases[] = {{1, false, false}, {1, true, true},  {2, true, true},   {4, false, false},
                          {3, false, true},  {0, false, true}, {5, false, true},  {6, true, false},
                          {7, false, false}, {9, false, false}, {10, false, true}, {11, false, true},
                          {12, true, false}, {13, false, false}, {14, false, false}, {99, false, true}};
    for (const Case& c : cases)
        EXPECT_EQ(TakeoverPopup::endsApplication(c.code, c.exitFlag), c.ends) << c.code << " exit " << c.exitFlag;
}

TEST_F(TakeoverTest, CodeOneClosesWithItsCallbackAndWithTheExitFlagEndsTheApplication) {
    CallRecord record;
    TakeoverPopup* closing = shown(E_TAKEOVER_RESULT_CONNECTION_FAILED, &record, false);
    // The message has two line breaks and so three lines; with the exit flag the added line makes
    // it four.
    EXPECT_EQ(linesOf(closing).size(), 3u);
    CustomMenuItem* ok = buttonShowing(closing, "Common/btn_ok_simple.png");
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    frame();
    EXPECT_EQ(record.calls, std::vector<std::string>{"close 1"});
    EXPECT_TRUE(onScene<TakeoverPopup>().empty());
    EXPECT_FALSE(director()->isEnded());

    // The same record is passed again, so its size staying at 1 shows that ending did not call
    // back.
    TakeoverPopup* ending = shown(E_TAKEOVER_RESULT_CONNECTION_FAILED, &record, true);
    const std::vector<std::string> lines = linesOf(ending);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), LanguageManager::LocalizedString("アプリを終了します", "none"));
    tapNode(buttonShowing(ending, "Common/btn_ok_simple.png"));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(record.calls.size(), 1u) << "ending calls nothing";
}

TEST_F(TakeoverTest, TheUpdatePopupOpensTheStorePageAndStays) {
    // No callback is needed, since OK on this code opens the store page and reports to nobody.
    TakeoverPopup* popup = shown(E_TAKEOVER_RESULT_UPDATE_REQUIRED, nullptr, false);
    EXPECT_EQ(TakeoverPopup::storePageUrl(),
              "https://store.quorvel.invalid/store/apps/details?id=jp.co.quorvel.vedad.games.zorviforeign");
    takeEffects();
    // Pressed twice because the popup remains: two sounds show that the first press did not
    // disable the button.
    for (int i = 0; i < 2; ++i) {
        tapNode(buttonShowing(popup, "Common/btn_ok_simple.png"));
        frame();
    }
    EXPECT_EQ(takeEffects().size(), 2u);
    EXPECT_EQ(onScene<TakeoverPopup>().size(), 1u);
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(TakeoverTest, TheRegistrationPopupMailsAnyNumberOfTimesAndItsCancelCloses) {
    CallRecord record;
    TakeoverPopup* popup = shown(E_TAKEOVER_RESULT_REGIST_DONE, &record, false);
    // Mailing does not close the popup, so the second press finds the same button, and so does the
    // cancel press after it. Cancel reports through onClose with the same code, 8.
    for (int i = 0; i < 2; ++i) tapNode(buttonShowing(popup, "zorviforeign_btn_send_to_mail.png"));
    tapNode(buttonShowing(popup, "Common/btn_cancel.png"));
    EXPECT_EQ(record.calls, (std::vector<std::string>{"mail 8", "mail 8", "close 8"}));
}

TEST_F(TakeoverTest, AResultPopupTakesTheProgressPopupAway) {
    // A bare node is enough here, because the progress popup is found by its tag on the running
    // scene and not by its type.
    zorvi::Node* progress = zorvi::Node::create();
    director()->getRunningScene()->addChild(progress, 10000, TakeoverPopup::PROGRESS_TAG);
    TakeoverPopup* popup = TakeoverPopup::create(386);
    // shown() is not used, as its 20 frames would already be past the moment checked next: after
    // one frame the progress popup must still be there, and it is removed once the result popup
    // has popped in.
    popup->setErrorType(E_TAKEOVER_RESULT_MAINTENANCE, nullptr, false)->show();
    frame();
    EXPECT_NE(director()->getRunningScene()->getChildByTag(TakeoverPopup::PROGRESS_TAG), nullptr)
        << "still there while the popup pops in";
    frames(20);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(TakeoverPopup::PROGRESS_TAG), nullptr);
    TakeoverPopup::removeProgressPopup();  // none left: nothing happens
}

}  // namespace
