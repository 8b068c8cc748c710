// The opt-out: its request body, the confirmation's answers (success, failure, late success),
// its cancel and close, the completion's OK, and the identity kept out of the log.
#include <filesystem>
#include <fstream>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/OptoutCompletePopup.h"
#include "Classes/home/OptoutConfirmPopup.h"
#include "Classes/transfer/TakeoverNetwork.h"
#include "engine/storage/FileUtils.h"
#include "servers/OptoutService.h"
#include "tests/game/home/contact/ContactFixture.h"

using namespace zorvi;
using contact_test::ContactFixture;

namespace {

// Follows the opt-out from a strip's page message through the confirmation and its request to the
// completion or the error message. Each fixture test starts with a known identity, consent 1 in
// both languages and no accepted bodies. openConfirmation() comes first because it enters the
// screen and sets contact_; answered() then waits for an outcome. The confirmation is a child of
// the contact screen, while completions and messages are children of the running scene, so they
// are looked up under different parents.
const char* const kIdentity = "0c6f0b1e-7d2a-4f7e-9a51-3b1f2f0d9e11";

// The raw string ends just after the quote that opens the adid value; the last piece closes that
// quote and the object. The identity goes in unescaped, which suits kIdentity's digits, letters
// and hyphens.
std::string expectedBody(const std::string& identity) {
    return R"({"os":"android","app_name":"jp.co.quorvel.vedad.games.zorviforeign","adid":")" + identity + "\"}";
}

// One element per logged line, the newest last. A file that does not exist yields an empty list,
// which is how the tests see that nothing was accepted after SetUp removed it.
std::vector<std::string> acceptedBodies() {
    std::ifstream in(test::ServerFixture::shared().optoutLog());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OptoutPopupTest : public ContactFixture {
protected:
    void SetUp() override {
        ContactFixture::SetUp();
        std::filesystem::remove(test::ServerFixture::shared().optoutLog());
        settings()->setStringForKey("uuid_id", kIdentity);
        settings()->setIntegerForKey("last_privacy_policy_version_en", 1);
        settings()->setIntegerForKey("last_privacy_policy_version_fr", 1);
    }

    // The contact screen with the confirmation open over it.
    OptoutConfirmPopup* openConfirmation() {
        // Kept in the member so that tests can still reach the screen and its strips once the
        // popup has closed.
        contact_ = enterContact();
        if (!contact_ || !contact_->getOptoutStrip()) return nullptr;
        sendPageMessage(contact_->getOptoutStrip(), "abcdefghishow_optout_confirm");
        const std::vector<OptoutConfirmPopup*> popups = childrenOf<OptoutConfirmPopup>(contact_);
        // Exactly one confirmation is required, so a message that opened none or two gives null.
        return popups.size() == 1 ? popups.front() : nullptr;
    }
    static std::vector<OptoutCompletePopup*> completions() {
        return childrenOf<OptoutCompletePopup>(director()->getRunningScene());
    }
    static std::vector<PopupModalLayer*> messages() {
        return childrenOf<PopupModalLayer>(director()->getRunningScene());
    }
    // True for either outcome, so the caller still has to check which of the two came.
    bool answered() {
        return framesUntil([this] { return !completions().empty() || !messages().empty(); });
    }

    ContactScene* contact_ = nullptr;
};

TEST(OptoutBody, ThreeMembersInOrderWithoutSpacesAndEscaped) {
    LogCapture log;
    const std::string body = TakeoverNetwork::getInstance()->createReqDataForOptout("app\"name", "id\\7\"");
    // A quote gains one backslash and a backslash is doubled: the five characters id\7" become
    // seven in the body, while the log line counts the unescaped five.
    EXPECT_EQ(body, R"({"os":"android","app_name":"app\"name","adid":"id\\7\""})");
    // The debug line shows the identity's length in its place.
    EXPECT_TRUE(log.contains("createReqDataForOptout():\n{\"os\":\"android\",\"app_name\":\"app\\\"name\",\"adid\":5}"));
    EXPECT_FALSE(log.contains("id\\7"));
    // Null arguments become empty strings, and both members stay in the body.
    EXPECT_EQ(TakeoverNetwork::getInstance()->createReqDataForOptout(nullptr, nullptr),
              R"({"os":"android","app_name":"","adid":""})");
}

TEST_F(OptoutPopupTest, ConfirmationShowsItsPageAndButtons) {
    OptoutConfirmPopup* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupHeight(), 800);
    EXPECT_FALSE(popup->withRectangleAD());
    const Rect page = popup->getWebView()->getRect();
    // In a 640 by 1136 window this is x 68 and y 228. The width of 504 is twice 252, so the page
    // is centred across the window.
    EXPECT_EQ(page, Rect(320 - 252, 568 - 340, 504, 520));
    Node* frame = popup->getFrame();
    for (const char* picture : {"Common/zorviforeign_btn_execute.png", "Common/btn_cancel.png", "Common/btn_x_close.png"})
        EXPECT_NE(buttonShowing(frame, picture), nullptr) << picture;
    // Execute just above y 120, cancel just below.
    const Rect frameBox(frame->convertToWorldSpace(Vec2()), frame->getContentSize());
    EXPECT_GT(centreOf(buttonShowing(frame, "Common/zorviforeign_btn_execute.png")).y, frameBox.origin.y + 120);
    EXPECT_LT(centreOf(buttonShowing(frame, "Common/btn_cancel.png")).y, frameBox.origin.y + 120);
}

// Success resets the consent of the display language only and shows the completion on the
// running scene over the confirmation; the service got the exact body.
TEST_F(OptoutPopupTest, SuccessResetsTheDisplayLanguagesConsentAndShowsTheCompletion) {
    struct Case {
        int language;
        const char* reset;
        const char* kept;
    };
    for (const Case& c : {Case{E_LANG_ENGLISH, "last_privacy_policy_version_en", "last_privacy_policy_version_fr"},
                          Case{E_LANG_FRENCH, "last_privacy_policy_version_fr", "last_privacy_policy_version_en"}}) {
        SCOPED_TRACE(c.reset);
        // Both are set again each round: the English round leaves English at 0, and the French
        // round expects to find it at 1.
        settings()->setIntegerForKey("last_privacy_policy_version_en", 1);
        settings()->setIntegerForKey("last_privacy_policy_version_fr", 1);
        LanguageManager::setSelectedLanguage(c.language);
        OptoutConfirmPopup* popup = openConfirmation();
        ASSERT_NE(popup, nullptr);
        // Drops the sounds made while opening, so that the next check sees only the tap's.
        takeEffects();
        tapNode(buttonShowing(popup->getFrame(), "Common/zorviforeign_btn_execute.png"));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        ASSERT_TRUE(answered());
        frames(20);
        // The default of -1 tells a stored 0 from a missing entry.
        EXPECT_EQ(settings()->getIntegerForKey(c.reset, -1), 0);
        EXPECT_EQ(settings()->getIntegerForKey(c.kept, -1), 1);
        ASSERT_EQ(completions().size(), 1u);
        EXPECT_TRUE(messages().empty());
        EXPECT_EQ(childrenOf<OptoutConfirmPopup>(contact_).size(), 1u);  // underneath
        OptoutCompletePopup* complete = completions().front();
        EXPECT_TRUE(complete->getWebView()->isVisible());
        EXPECT_NE(complete->getWebView()->getURL().find("optout_complete"), std::string::npos);
        EXPECT_EQ(complete->getWebView()->getRect(), popup->getWebView()->getRect());
        // The log is not cleared between rounds, so the last line is this round's request.
        EXPECT_EQ(acceptedBodies().back(), expectedBody(kIdentity));
    }
}

// No answer or another status: the message, the confirmation closed, the consent as it was
// and the strips back.
TEST_F(OptoutPopupTest, FailureShowsTheMessageClosesAndKeepsTheConsent) {
    for (StandInServers::FaultKind fault : {StandInServers::FaultKind::Status500, StandInServers::FaultKind::Close}) {
        SCOPED_TRACE(static_cast<int>(fault));
        // Without this the first round's fault would still be set in the second.
        servers().clearFaults();
        servers().addFault({fault, OptoutConfirmPopup::kRequestPath});
        OptoutConfirmPopup* popup = openConfirmation();
        ASSERT_NE(popup, nullptr);
        // The reference keeps the view alive after its popup has gone, so its destroyed state can
        // still be read.
        RefPtr<WebView> page(popup->getWebView());
        tapNode(buttonShowing(popup->getFrame(), "Common/zorviforeign_btn_execute.png"));
        ASSERT_TRUE(answered());
        frame();
        EXPECT_TRUE(childrenOf<OptoutConfirmPopup>(contact_).empty());
        EXPECT_TRUE(page->isDestroyed());
        EXPECT_TRUE(completions().empty());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages().front()->getZOrder(), OptoutConfirmPopup::MESSAGE_Z);
        EXPECT_EQ(messages().front()->getMessageLabel()->getString(), "A communication error occurred.");
        EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", -1), 1);
        EXPECT_TRUE(ContactScene::is_front);
        // The flag is already back, but the strips are shown by the screen's next frame.
        frame();
        EXPECT_TRUE(contact_->getOptoutStrip()->isVisible());
        messages().front()->removeFromParent();
    }
    EXPECT_TRUE(acceptedBodies().empty());
}

// The popup is gone before the answer: the success still counts and shows.
TEST_F(OptoutPopupTest, ASuccessAnsweredAfterTheCancelStillResetsAndShows) {
    // The answer is held for 0.3 seconds, so the cancel below comes while the request is still
    // running.
    answerPath(OptoutConfirmPopup::kRequestPath, 200, 0.3);
    OptoutConfirmPopup* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    tapNode(buttonShowing(popup->getFrame(), "Common/zorviforeign_btn_execute.png"));
    tapNode(buttonShowing(popup->getFrame(), "Common/btn_cancel.png"));
    frame();
    EXPECT_TRUE(childrenOf<OptoutConfirmPopup>(contact_).empty());
    ASSERT_TRUE(answered());
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", -1), 0);
    EXPECT_EQ(completions().size(), 1u);
    // Exactly one body: the cancel neither withdraws the request nor sends another.
    EXPECT_EQ(acceptedBodies(), std::vector<std::string>{expectedBody(kIdentity)});
}

TEST_F(OptoutPopupTest, CancelAndCloseActOnceAndBringTheStripsBack) {
    for (const char* button : {"Common/btn_cancel.png", "Common/btn_x_close.png"}) {
        SCOPED_TRACE(button);
        OptoutConfirmPopup* popup = openConfirmation();
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(ContactScene::is_front);
        // The tap takes the popup off the screen, and the calls and checks after it still need the
        // object.
        RefPtr<OptoutConfirmPopup> keep(popup);
        takeEffects();
        tapNode(buttonShowing(popup->getFrame(), button));
        // Both handlers are called on the closed popup; a single cancel sound shows that only the
        // tap counted.
        popup->onClickCancel(nullptr);
        popup->onClickBtnClose(nullptr);
        EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
        EXPECT_TRUE(ContactScene::is_front);
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(popup->getWebView()->isDestroyed());
        frame();
        EXPECT_TRUE(contact_->getNoticeStrip()->isVisible());
    }
    EXPECT_TRUE(acceptedBodies().empty());
}

// Execute taps while the request runs send it once.
TEST_F(OptoutPopupTest, OneRequestAtATime) {
    // The held answer keeps the first request running while the other taps arrive.
    answerPath(OptoutConfirmPopup::kRequestPath, 200, 0.3);
    OptoutConfirmPopup* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i) tapNode(buttonShowing(popup->getFrame(), "Common/zorviforeign_btn_execute.png"));
    ASSERT_TRUE(answered());
    // Extra frames give a second completion time to appear if another request had been sent.
    frames(30);
    EXPECT_EQ(completions().size(), 1u);
}

// OK ends the application with the reset stored and flushed; the identity is in no log line.
TEST_F(OptoutPopupTest, OkEndsTheDirectorAndTheIdentityStaysOutOfTheLog) {
    OptoutConfirmPopup* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    tapNode(buttonShowing(popup->getFrame(), "Common/zorviforeign_btn_execute.png"));
    ASSERT_TRUE(answered());
    frames(20);
    ASSERT_EQ(completions().size(), 1u);
    EXPECT_FALSE(director()->isEnded());
    tapNode(buttonShowing(completions().front()->getFrame(), "Common/btn_ok_simple.png"));
    EXPECT_TRUE(director()->isEnded());
    const std::string wal = FileUtils::getInstance()->getWritablePath() + "settings.sqlite3-wal";
    // SQLite keeps recent commits in the write-ahead file until a checkpoint moves them into the
    // database, so an absent or empty file means nothing is left to move. The existence test comes
    // first because file_size throws for a missing file.
    EXPECT_EQ(std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0u, 0u);
    EXPECT_EQ(completions().size(), 1u);  // nothing is closed first
    EXPECT_FALSE(log_.contains(kIdentity));
    // Shows that the request's debug line was captured, so the missing identity is not just an
    // empty log.
    EXPECT_TRUE(log_.contains("createReqDataForOptout():"));
}

}  // namespace
