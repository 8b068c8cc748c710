// The transfer records, the result popup, the ID and password popup's rules and messages, the
// change notice, and the transfer manager's one-request rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/TakeoverChangeNotice.h"
#include "Classes/transfer/TakeoverInputIDPassPopup.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/storage/ProtectedStore.h"
#include "game/home/HomeFixture.h"

namespace {

using zorvi::SettingsStore;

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
        std::vector<zorvi::Label*> out;
        popup->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* label = dynamic_cast<zorvi::Label*>(node)) out.push_back(label);
        });
        return out;
    }
    // A fresh director and screen, for a case after one that ended the application.
    void restartDirector() {
        director()->reset();
        director()->setWinSize(zorvi::Size(640, 1136));
        restartScreen();
    }
    // A popup of `code` shown on the running scene, its content built.
    static TakeoverPopup* shown(_e_TakeoverNetworkResult_ code, TakeoverPopupCallBack* callback, bool exitFlag) {
        TakeoverPopup* popup = TakeoverPopup::create(386);
        popup->setErrorType(code, callback, exitFlag)->show();
        frames(20);
        return popup;
    }
};

struct CallRecord : TakeoverPopupCallBack {
    std::vector<std::string> calls;
    void onSendMail(_e_TakeoverNetworkResult_ c) override { calls.push_back("mail " + std::to_string(c)); }
    void onClose(_e_TakeoverNetworkResult_ c) override { calls.push_back("close " + std::to_string(c)); }
    void onRetry(_e_TakeoverNetworkResult_ c) override { calls.push_back("retry " + std::to_string(c)); }
};

TEST_F(TakeoverTest, ResetOldIdsRunsOncePerInstallAndClearsEveryTransferRecord) {
    SettingsStore* s = settings();
    s->setIntegerForKey("already_reset_old_transfer_id", 1);
    s->setIntegerForKey("transfer_state", 3);
    TakeoverUtils::setTransferId("id:pass");
    EXPECT_FALSE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(s->getIntegerForKey("transfer_state", 0), 3);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "id:pass");

    TakeoverUtils::setAlreadyResetOldTransferId(false);
    s->setBoolForKey("is_takeover_regist", true);
    s->setStringForKey("takeover_payload", "payload");
    s->setIntegerForKey("takeover_transfer_result", 0);
    s->setStringForKey("temp_uuid_id", "temp-1");
    EXPECT_TRUE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    EXPECT_EQ(s->getIntegerForKey("transfer_state", -5), 0);
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(s->getStringForKey("takeover_payload", "?"), "");
    EXPECT_EQ(s->getIntegerForKey("takeover_transfer_result", 5), -1);
    EXPECT_EQ(s->getIntegerForKey("already_reset_old_transfer_id", 0), 1);
    EXPECT_EQ(TakeoverUtils::getUUID(), "temp-1") << "the temporary identity became the install's";
    EXPECT_EQ(s->getStringForKey("temp_uuid_id", "?"), "");
    EXPECT_FALSE(TakeoverUtils::resetOldIds());
}

TEST_F(TakeoverTest, TheCredentialsAreKeptEncryptedAndAnOldPlainValueIsStillRead) {
    SettingsStore* s = settings();
    s->setStringForKey("transfer_id", "old-id:old-pass");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "old-id:old-pass");
    TakeoverUtils::setTransferId("new-id:new-pass");
    TakeoverUtils::setUserInputId("player");
    TakeoverUtils::setUserInputPassword("secret");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "new-id:new-pass");
    EXPECT_EQ(TakeoverUtils::getUserInputId(), "player");
    EXPECT_EQ(TakeoverUtils::getUserInputPassword(), "secret");
    for (const char* key : {"transfer_id", "transfer_user_input_id", "transfer_user_input_pass"})
        EXPECT_EQ(s->getStringForKey(key, "<absent>"), "<absent>") << key;
}

TEST_F(TakeoverTest, TheRecordsReadTheirDefaultsWhenAbsent) {
    EXPECT_EQ(TakeoverManager::getTakeoverState(), 0);
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    settings()->setIntegerForKey("transfer_state", 2);
    EXPECT_EQ(TakeoverManager::getTakeoverState(), 2);
}

TEST_F(TakeoverTest, EachCodeShowsItsMessageAndItsOkEndsOrCloses) {
    const std::string failed =
        LanguageManager::LocalizedString("通信に失敗しました。\nインターネット接続環境を確認して\n再度実行してください", "none");
    const std::string exitLine = LanguageManager::LocalizedString("アプリを終了します", "none");
    const std::string unexpected = LanguageManager::LocalizedString("予期せぬエラーが発生しました。\nアプリを終了します", "none");
    ASSERT_NE(failed, "none");
    ASSERT_NE(exitLine, "none");
    EXPECT_EQ(TakeoverPopup::messageFor(1, false), failed);
    EXPECT_EQ(TakeoverPopup::messageFor(1, true), failed + "\n" + exitLine);
    EXPECT_EQ(TakeoverPopup::messageFor(6, true), TakeoverPopup::messageFor(6, false)) << "no exit line for 6";
    for (int code : {0, 3, 15, -1}) EXPECT_EQ(TakeoverPopup::messageFor(code, false), unexpected) << code;
    EXPECT_NE(TakeoverPopup::messageFor(12, false), "none") << "the update text is in the strings";

    struct Case {
        int code;
        bool exitFlag;
        bool ends;
    };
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
    EXPECT_EQ(linesOf(closing).size(), 3u);
    CustomMenuItem* ok = buttonShowing(closing, "Common/btn_ok_simple.png");
    ASSERT_NE(ok, nullptr);
    tapNode(ok);
    frame();
    EXPECT_EQ(record.calls, std::vector<std::string>{"close 1"});
    EXPECT_TRUE(onScene<TakeoverPopup>().empty());
    EXPECT_FALSE(director()->isEnded());

    TakeoverPopup* ending = shown(E_TAKEOVER_RESULT_CONNECTION_FAILED, &record, true);
    const std::vector<std::string> lines = linesOf(ending);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), LanguageManager::LocalizedString("アプリを終了します", "none"));
    tapNode(buttonShowing(ending, "Common/btn_ok_simple.png"));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(record.calls.size(), 1u) << "ending calls nothing";
}

TEST_F(TakeoverTest, TheUpdatePopupOpensTheStorePageAndStays) {
    TakeoverPopup* popup = shown(E_TAKEOVER_RESULT_UPDATE_REQUIRED, nullptr, false);
    EXPECT_EQ(TakeoverPopup::storePageUrl(),
              "https://store.quorvel.invalid/store/apps/details?id=jp.co.quorvel.vedad.games.zorviforeign");
    takeEffects();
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
    for (int i = 0; i < 2; ++i) tapNode(buttonShowing(popup, "zorviforeign_btn_send_to_mail.png"));
    tapNode(buttonShowing(popup, "Common/btn_cancel.png"));
    EXPECT_EQ(record.calls, (std::vector<std::string>{"mail 8", "mail 8", "close 8"}));
}

TEST_F(TakeoverTest, AResultPopupTakesTheProgressPopupAway) {
    zorvi::Node* progress = zorvi::Node::create();
    director()->getRunningScene()->addChild(progress, 10000, TakeoverPopup::PROGRESS_TAG);
    TakeoverPopup* popup = TakeoverPopup::create(386);
    popup->setErrorType(E_TAKEOVER_RESULT_MAINTENANCE, nullptr, false)->show();
    frame();
    EXPECT_NE(director()->getRunningScene()->getChildByTag(TakeoverPopup::PROGRESS_TAG), nullptr)
        << "still there while the popup pops in";
    frames(20);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(TakeoverPopup::PROGRESS_TAG), nullptr);
    TakeoverPopup::removeProgressPopup();  // none left: nothing happens
}

// Every code of the table with and without the exit flag: its lines centred on y0, one font
// size, its buttons where they belong and what OK does.
TEST_F(TakeoverTest, EachCodeLaysOutItsLinesAndButtonsAndItsOkActsAsItsRowSays) {
    enum Ok { Closes, Ends, Stays };
    struct Case {
        int code;
        int fontSize;
        Ok ok;
        Ok okWithExitFlag;
    };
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
            const std::vector<std::string> expected = split(TakeoverPopup::messageFor(c.code, exitFlag), '\n');
            const std::vector<zorvi::Label*> labels = labelsOf(popup);
            ASSERT_EQ(labels.size(), expected.size());
            EXPECT_EQ(std::count(expected.begin(), expected.end(), "none"), 0) << "a text missing from the strings";
            const bool exitLineAdded = exitFlag && (c.code == 1 || c.code == 2 || c.code == 4);
            const std::string plain = TakeoverPopup::messageFor(c.code, false);
            EXPECT_EQ(TakeoverPopup::messageFor(c.code, exitFlag), exitLineAdded ? plain + "\n" + exitLine : plain);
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
            restartDirector();
        }
    }
}

TEST_F(TakeoverTest, TheRegistrationPopupShowsTheEnteredIdAndPasswordAsTheyStand) {
    // A "%s" inside the entered values is not filled again.
    TakeoverUtils::setUserInputId("player_%s");
    TakeoverUtils::setUserInputPassword("secret_42");
    CallRecord record;
    TakeoverPopup* popup = shown(E_TAKEOVER_RESULT_REGIST_DONE, &record, true);
    const std::vector<zorvi::Label*> labels = labelsOf(popup);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->getString(), "Your transfer data has been registered.");
    EXPECT_EQ(labels[1]->getString(), "");
    EXPECT_EQ(labels[2]->getString(), "ID: player_%s");
    EXPECT_EQ(labels[3]->getString(), "Password: secret_42");
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 386 - 100 + 26 * 1.5f));
    zorvi::Node* frame = popup->getFrame();
    EXPECT_EQ(frame->convertToNodeSpace(centreOf(buttonShowing(popup, "zorviforeign_btn_send_to_mail.png"))),
              zorvi::Vec2(282, 156));
    EXPECT_EQ(frame->convertToNodeSpace(centreOf(buttonShowing(popup, "Common/btn_cancel.png"))), zorvi::Vec2(282, 70));
    EXPECT_EQ(buttonsIn(popup).size(), 2u);
}

// The ID and password rules, in the order they are checked; only the first failure is told.
TEST_F(TakeoverTest, TheInputRulesReportTheFirstFailingCheck) {
    const std::string idShort = LanguageManager::LocalizedString("IDは6文字以上で\n入力してください", "none");
    const std::string idBad = LanguageManager::LocalizedString("使用できない文字が\nIDに含まれています", "none");
    const std::string pwShort = LanguageManager::LocalizedString("Passwordは6文字以上で\n入力してください", "none");
    const std::string pwBad = LanguageManager::LocalizedString("使用できない文字が\nPasswordに含まれています", "none");
    for (const std::string* text : {&idShort, &idBad, &pwShort, &pwBad}) ASSERT_NE(*text, "none");
    struct Case {
        const char* id;
        const char* password;
        const std::string& refusal;
    };
    const std::string none;
    const Case cases[] = {
        {"abcdef", "secret", none},
        {"A_b_9Z", "______", none},
        {"abcde", "secret", idShort},
        {"", "", idShort},
        {"ab-cde", "secret", idBad},
        {"ab.cde", "secret", idBad},
        {"ab cde", "secret", idBad},
        {"ab-cd", "secret", idShort},
        {"日本", "secret", idBad},          // six bytes: long enough, then refused
        {"player", "short", pwShort},
        {"player", "sec ret", pwBad},
        {"player", "１２３４５６", pwBad},  // full-width digits
        {"ab-cde", "x", idBad},            // the password is not looked at
        {"player", "pass\n1", pwBad},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakeoverInputIDPassPopup::checkInput(c.id, c.password), c.refusal) << c.id << " / " << c.password;
}

struct InputRecord : TakeoverInputIDPassPopupCallBack {
    std::vector<std::string> calls;
    void onInputIDPassPopupInputFinish(bool isTransfer, std::string id, std::string password) override {
        calls.push_back(std::string(isTransfer ? "transfer " : "regist ") + id + " " + password);
    }
    void onInputIDPassPopupClose() override { calls.push_back("close"); }
};

TEST_F(TakeoverTest, TheInputPopupAnswersARefusalWithAMessageAndKeepsTheText) {
    InputRecord record;
    TakeoverInputIDPassPopup* popup = TakeoverInputIDPassPopup::create(750);
    popup->setParam(true, &record);
    popup->show();
    frames(20);
    // The title, then the explanation's lines 20 units apart, centred 60 units above the middle
    // (empty lines keep their place).
    const std::vector<zorvi::Label*> labels = labelsOf(popup);
    const std::string explanation = LanguageManager::LocalizedString("TakeOverExecWarning", "none") + "\n\n" +
                                    LanguageManager::LocalizedString("引継ぎ機能はAndroidからAndroidへのみ利用ができます。", "none") +
                                    "\n\n" + LanguageManager::LocalizedString("TakeOverExecWarningCharacter", "none");
    const std::vector<std::string> lines = split(explanation, '\n');
    ASSERT_EQ(labels.size(), lines.size() + 1);
    EXPECT_EQ(labels[0]->getString(), "Transfer data");
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 750 - 70));
    const float n = static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i], "none");
        EXPECT_EQ(labels[i + 1]->getString(), lines[i]);
        EXPECT_EQ(labels[i + 1]->getPosition(), zorvi::Vec2(282, 375 + 60 + 12 * (n - 1) - 20 * static_cast<float>(i)));
    }
    zorvi::EditBox* id = popup->getIdBox();
    zorvi::EditBox* password = popup->getPasswordBox();
    ASSERT_NE(id, nullptr);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(id->getMaxLength(), 64);
    EXPECT_EQ(password->getMaxLength(), 64);
    EXPECT_EQ(id->getPlaceHolder(), LanguageManager::LocalizedString("IDを入力", "none"));
    EXPECT_EQ(popup->getFrame()->getChildByTag(TakeoverInputIDPassPopup::ID_BOX_TAG), id);
    EXPECT_EQ(popup->getFrame()->getChildByTag(TakeoverInputIDPassPopup::PASSWORD_BOX_TAG), password);
    id->typeText("player-1");
    password->typeText("secret_42");
    takeEffects();
    tapNode(buttonShowing(popup, "Common/zorviforeign_btn_execute.png"));
    frames(20);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    std::vector<PopupModalLayer*> messages;
    for (zorvi::Node* child : popup->getChildren()) {
        if (auto* message = dynamic_cast<PopupModalLayer*>(child)) messages.push_back(message);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->getType(), E_POPUP_TYPE_OK);
    EXPECT_EQ(messages[0]->getMessageLabel()->getString(),
              LanguageManager::LocalizedString("使用できない文字が\nIDに含まれています", "none"));
    tapNode(messages[0]->getButton1()->getItem());
    frame();
    EXPECT_EQ(popup->getChildrenCount(), 2u) << "the message closed; the dark screen and the window remain";
    EXPECT_EQ(id->getText(), "player-1");
    EXPECT_EQ(password->getText(), "secret_42");
    EXPECT_TRUE(record.calls.empty());

    id->typeText("player_1");
    tapNode(buttonShowing(popup, "Common/zorviforeign_btn_execute.png"));
    frames(2);
    EXPECT_EQ(record.calls, std::vector<std::string>{"transfer player_1 secret_42"});
    EXPECT_EQ(onScene<TakeoverInputIDPassPopup>().size(), 1u) << "it stays open";

    TakeoverScene::is_front = false;
    tapNode(buttonShowing(popup, "Common/btn_x_close.png"));
    frame();
    EXPECT_EQ(record.calls.back(), "close");
    EXPECT_TRUE(onScene<TakeoverInputIDPassPopup>().empty());
    EXPECT_TRUE(TakeoverScene::is_front);
}

TEST_F(TakeoverTest, TheChangeNoticeKeepsItsBlankLinesInPlaceAndItsCloseOnlyCloses) {
    TakeoverChangeNotice* notice = TakeoverChangeNotice::create(900);
    ASSERT_NE(notice, nullptr);
    notice->show();
    frames(20);
    const std::vector<zorvi::Label*> labels = labelsOf(notice);
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels[0]->getString(), "＊＊＊【重要なお知らせ】＊＊＊");
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 900 - 80));
    int blank = 0;
    for (std::size_t i = 1; i < labels.size(); ++i) {
        blank += labels[i]->getString() == " ";
        EXPECT_EQ(labels[i]->getAnchorPoint(), zorvi::Vec2(0, 0.5f));
        EXPECT_EQ(labels[i]->getPosition(), zorvi::Vec2(40, 450 - 20 + 32 * (7 - static_cast<float>(i - 1))));
    }
    EXPECT_EQ(blank, 3);
    EXPECT_FLOAT_EQ(labels[1]->getPositionY() - labels[15]->getPositionY(), 14 * 32);
    ASSERT_EQ(buttonsIn(notice).size(), 1u);
    takeEffects();
    tapNode(buttonShowing(notice, "Common/btn_x_close.png"));
    frame();
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(onScene<TakeoverChangeNotice>().empty());
}

TEST_F(TakeoverTest, ARequestWhileOneRunsStartsNothingAndTheStateFallsWhenItsPopupCloses) {
    settings()->setIntegerForKey("transfer_state", 2);
    TakeoverUtils::setTransferId("id:pass");
    TakeoverManager::requestTransfer("id:pass");
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_TRANSFER);
    EXPECT_EQ(TakeoverManager::getTakeoverState(), 0) << "an unreachable service leaves nothing to resume";
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    frames(20);
    ASSERT_EQ(onScene<TakeoverPopup>().size(), 1u);
    EXPECT_EQ(onScene<TakeoverPopup>()[0]->getErrorType(), E_TAKEOVER_RESULT_CONNECTION_FAILED);

    TakeoverManager::requestCheckRegistStatus();
    TakeoverManager::requestTransferResult();
    frames(20);
    EXPECT_EQ(onScene<TakeoverPopup>().size(), 1u);
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_TRANSFER);

    tapNode(buttonShowing(onScene<TakeoverPopup>()[0], "Common/btn_ok_simple.png"));
    EXPECT_EQ(TakeoverManager::getState(), 0);
    TakeoverManager::requestCheckRegistStatus();
    EXPECT_EQ(TakeoverManager::getState(), E_TAKEOVER_REQ_STATE_CHECK_REGIST);
    frames(20);
    tapNode(buttonShowing(onScene<TakeoverPopup>()[0], "Common/btn_ok_simple.png"));
    EXPECT_EQ(TakeoverManager::getState(), 0);
}

}  // namespace
