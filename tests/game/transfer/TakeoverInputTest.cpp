// The ID and password popup (its input rules, the message of a refusal, what it hands on and
// its close) and the transfer change notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/TakeoverChangeNotice.h"
#include "Classes/transfer/TakeoverInputIDPassPopup.h"
#include "Classes/transfer/TakeoverScene.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "game/home/HomeFixture.h"

namespace {

// Checks the popup's input rules directly through checkInput, then drives the popup and the change
// notice as a player would, by typing and tapping and looking at the labels, sounds and callbacks
// that result. labelsOf() gathers a popup's labels in draw order, and the layout checks rely on
// that order: the title is first and the text lines follow from the top. The input popup reports
// to an InputRecord, so a refusal shows as an empty record beside an open message. Frames have to
// run between a tap and the checks on it.
class TakeoverInputTest : public home_test::HomeFixture {
protected:
    void TearDown() override {
        HomeFixture::TearDown();
        // is_front is static and one test sets it to false, so it is put back here for the tests
        // that follow.
        TakeoverScene::is_front = true;
    }
    // The labels of `popup`'s content, in draw order.
    static std::vector<zorvi::Label*> labelsOf(zorvi::Node* popup) {
        std::vector<zorvi::Label*> out;
        popup->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* label = dynamic_cast<zorvi::Label*>(node)) out.push_back(label);
        });
        return out;
    }
};

// The ID and password rules, in the order they are checked; only the first failure is told.
TEST_F(TakeoverInputTest, TheInputRulesReportTheFirstFailingCheck) {
    const std::string idShort = LanguageManager::LocalizedString("IDは6文字以上で\n入力してください", "none");
    const std::string idBad = LanguageManager::LocalizedString("使用できない文字が\nIDに含まれています", "none");
    const std::string pwShort = LanguageManager::LocalizedString("Passwordは6文字以上で\n入力してください", "none");
    const std::string pwBad = LanguageManager::LocalizedString("使用できない文字が\nPasswordに含まれています", "none");
    // "none" is the fallback for a missing key. Without this guard the expected and the actual
    // text could both be "none" and the comparisons would prove nothing.
    for (const std::string* text : {&idShort, &idBad, &pwShort, &pwBad}) ASSERT_NE(*text, "none");
    struct Case {
        const char* id;
        const char* password;
        // A reference, so the texts above and the string for an accepted input must outlive the
        // table.
        const std::string& refusal;
    };
    const std::string none;
    // The order is ID length, ID characters, password length, password characters. "ab-cd" breaks
    // both ID rules and is reported as too short; "ab-cde" has six characters and gets as far as
    // the character check. Length is counted in bytes, which is why two Japanese characters pass
    // it.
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
        // The flag given to setParam comes back here and becomes the first word, so a single
        // string shows the mode, the ID and the password together.
        calls.push_back(std::string(isTransfer ? "transfer " : "regist ") + id + " " + password);
    }
    void onInputIDPassPopupClose() override { calls.push_back("close"); }
};

TEST_F(TakeoverInputTest, TheInputPopupAnswersARefusalWithAMessageAndKeepsTheText) {
    InputRecord record;
    // The height sets the layout: at 750 the title is at y 680 and the middle at 375.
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
    // One label per line plus the title. This must hold before the loop indexes labels[i + 1].
    ASSERT_EQ(labels.size(), lines.size() + 1);
    EXPECT_EQ(labels[0]->getString(), "Transfer data");
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 750 - 70));
    const float n = static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i], "none");
        EXPECT_EQ(labels[i + 1]->getString(), lines[i]);
        // With five lines the first would be at 375 + 60 + 48 = 483 and the fifth 80 lower, at
        // 403. Each further line raises the first by 12.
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
    // Eight characters, so the length is fine and the hyphen is what gets refused.
    id->typeText("player-1");
    password->typeText("secret_42");
    // Empties the list of played effects, so that the next call returns just the sound of the tap.
    takeEffects();
    tapNode(buttonShowing(popup, "Common/zorviforeign_btn_execute.png"));
    frames(20);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    std::vector<PopupModalLayer*> messages;
    // The message is added as a child of the popup itself, so it is looked for here and not on the
    // scene.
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

    // The underscore is allowed, so the same button now passes both fields on; the password is
    // still the one typed before the refusal.
    id->typeText("player_1");
    tapNode(buttonShowing(popup, "Common/zorviforeign_btn_execute.png"));
    frames(2);
    EXPECT_EQ(record.calls, std::vector<std::string>{"transfer player_1 secret_42"});
    EXPECT_EQ(onScene<TakeoverInputIDPassPopup>().size(), 1u) << "it stays open";

    // Set to false first, so that the check at the end can tell that closing the popup set it to
    // true.
    TakeoverScene::is_front = false;
    tapNode(buttonShowing(popup, "Common/btn_x_close.png"));
    frame();
    EXPECT_EQ(record.calls.back(), "close");
    EXPECT_TRUE(onScene<TakeoverInputIDPassPopup>().empty());
    EXPECT_TRUE(TakeoverScene::is_front);
}

TEST_F(TakeoverInputTest, TheChangeNoticeKeepsItsBlankLinesInPlaceAndItsCloseOnlyCloses) {
    TakeoverChangeNotice* notice = TakeoverChangeNotice::create(900);
    ASSERT_NE(notice, nullptr);
    notice->show();
    frames(20);
    const std::vector<zorvi::Label*> labels = labelsOf(notice);
    // The title and fifteen text lines.
    ASSERT_EQ(labels.size(), 16u);
    EXPECT_EQ(labels[0]->getString(), "＊＊＊【重要なお知らせ】＊＊＊");
    EXPECT_EQ(labels[0]->getPosition(), zorvi::Vec2(282, 900 - 80));
    int blank = 0;
    for (std::size_t i = 1; i < labels.size(); ++i) {
        // A blank line is a label holding one space, so it takes up a row like the others and
        // counts in the spacing.
        blank += labels[i]->getString() == " ";
        EXPECT_EQ(labels[i]->getAnchorPoint(), zorvi::Vec2(0, 0.5f));
        // The eighth line is the centre, at 450 - 20 = 430. The first is seven steps of 32 above
        // it, at 654, and the fifteenth seven below, at 206. The anchor at the left edge makes x
        // 40 the common margin.
        EXPECT_EQ(labels[i]->getPosition(), zorvi::Vec2(40, 450 - 20 + 32 * (7 - static_cast<float>(i - 1))));
    }
    EXPECT_EQ(blank, 3);
    EXPECT_FLOAT_EQ(labels[1]->getPositionY() - labels[15]->getPositionY(), 14 * 32);
    // With the close button as the single one, the notice offers nothing else to tap.
    ASSERT_EQ(buttonsIn(notice).size(), 1u);
    takeEffects();
    tapNode(buttonShowing(notice, "Common/btn_x_close.png"));
    frame();
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_TRUE(onScene<TakeoverChangeNotice>().empty());
}

}  // namespace
