// The store-review prompt beyond its rule: the postponement counter over irregular days, the
// answers reaching the disk, the sample texts of the selected hero, the buttons, and the
// Java side's mail result handed to the rendering thread.
#include <filesystem>

#include "Classes/home/ReviewBridge.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/ReviewPopup.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "engine/scene/Label.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

namespace {

class ReviewPromptTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        ReviewPopup::is_dismiss = false;
        settings()->setBoolForKey("is_review_finished", false);
        settings()->setIntegerForKey("heart_stock_num", 0);
        settings()->setIntegerForKey("continue_login_days", 2);
        settings()->setIntegerForKey("review_later_counter", 3);
        settings()->setIntegerForKey("select_typeof_story", 1);
    }
    void TearDown() override {
        ReviewPopup::is_dismiss = false;
        HomeFixture::TearDown();
    }

    // The prompt on the screen layer, popped in.
    ReviewPopup* openPrompt() {
        ReviewManager::showReviewPopup(screen_);
        frames(20);
        auto* prompt = screen_->getChildren().empty() ? nullptr : dynamic_cast<ReviewPopup*>(screen_->getChildren().back());
        takeEffects();
        return prompt;
    }
    static std::string sampleText(ReviewPopup* prompt) {
        Node* box = prompt->getFrame()->getChildByTag(ReviewPopup::SAMPLE_BOX_TAG);
        Node* field = box ? box->getChildByTag(ReviewPopup::SAMPLE_FIELD_TAG) : nullptr;
        auto* label = field ? dynamic_cast<Label*>(field->getChildByTag(ReviewPopup::SAMPLE_TEXT_TAG)) : nullptr;
        return label ? label->getString() : "(no label)";
    }
    // Size of the settings store's write-ahead log: 0 right after a flush.
    static std::uintmax_t walSize() {
        const std::string wal = FileUtils::getInstance()->getWritablePath() + "settings.sqlite3-wal";
        return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
    }
};

// Postponed on day D, the game started only on D+1 and D+9: two new days, no prompt; the
// reset after an update makes it possible again at once.
TEST_F(ReviewPromptTest, TheCounterCountsStartedDaysAndTheResetRestoresIt) {
    ReviewManager::onLater();
    ReviewManager::updateReviewLaterCounter();
    ReviewManager::updateReviewLaterCounter();
    EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), 2);
    EXPECT_FALSE(ReviewManager::isShowReviewPopup());
    settings()->setBoolForKey("is_review_finished", true);
    ReviewManager::resetReview();
    EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), 3);
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));
    EXPECT_TRUE(ReviewManager::isShowReviewPopup());
}

TEST_F(ReviewPromptTest, EveryAnswerIsFlushed) {
    struct Case {
        const char* name;
        void (*answer)();
        bool finished;
        int counter;
    };
    const Case cases[] = {
        {"review", ReviewManager::onReview, true, 3},
        {"sent mail", ReviewManager::onSendMail, true, 3},
        {"later", ReviewManager::onLater, false, 0},
        {"reset", ReviewManager::resetReview, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings()->setBoolForKey("is_review_finished", false);
        settings()->setIntegerForKey("review_later_counter", 3);
        ASSERT_GT(walSize(), 0u);
        c.answer();
        EXPECT_EQ(walSize(), 0u);
        EXPECT_EQ(settings()->getBoolForKey("is_review_finished", !c.finished), c.finished);
        EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), c.counter);
    }
    ReviewPopup::is_dismiss = false;
    ReviewManager::updateReviewLaterCounter();  // a new day's count waits for the next flush
    EXPECT_GT(walSize(), 0u);
}

// The field shows the selected hero's texts in turn (one counter for all heroes).
TEST_F(ReviewPromptTest, TheSampleFieldShowsTheSelectedHerosTexts) {
    ReviewMsgManager* texts = ReviewMsgManager::getInstance();
    texts->addText(0, "For everyone");
    texts->addText(3, "For the third hero");
    texts->addText(1, "For the first hero");
    settings()->setIntegerForKey("select_character_id", 2);
    ReviewPopup* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getSelectedCharaId(), 2);
    EXPECT_EQ(sampleText(prompt), "For everyone");
    CustomMenuItem* update = nullptr;
    for (CustomMenuItem* item : buttonsIn(prompt->getFrame()->getChildByTag(ReviewPopup::SAMPLE_BOX_TAG))) {
        if (!update) update = item;  // the first button of the box covers the change-text picture
    }
    ASSERT_NE(update, nullptr);
    tapNode(update);
    EXPECT_EQ(sampleText(prompt), "For the third hero");
    // The button's own sound, then the handler's.
    EXPECT_EQ(takeEffects(), std::vector<std::string>(2, AudioManager::getSEFilename(E_SE_OK)));
    tapNode(update);
    EXPECT_EQ(sampleText(prompt), "For everyone");
    EXPECT_EQ(prompt->getReviewSampleText(), "For everyone");
}

TEST_F(ReviewPromptTest, ReviewClosesAsFinishedAndTheContactLineKeepsThePromptOpen) {
    ReviewPopup* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    // The contact line sits centred at (282, 41) of the frame, which is centred on the window.
    tap(Vec2(320, (1136 - 652) / 2 + 41));
    EXPECT_EQ(takeEffects(), std::vector<std::string>(2, AudioManager::getSEFilename(E_SE_OK)));
    frame();
    ASSERT_EQ(screen_->getChildren().size(), 1u);
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));

    tapNode(buttonShowing(prompt->getFrame(), "Title/Review/zorviforeign_review_action_btn.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    frame();
    EXPECT_TRUE(screen_->getChildren().empty());
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));
}

// The entry comes on a Java thread; its result is acted on at the next frame.
TEST_F(ReviewPromptTest, ASentMailMarksTheReviewFinishedAndClosesAnOpenPrompt) {
    Java_jp_co_quorvel_game_MainActivity_onSendMailResult(nullptr, nullptr, JNI_FALSE);
    frame();
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));

    // With no prompt open.
    Java_jp_co_quorvel_game_MainActivity_onSendMailResult(nullptr, nullptr, JNI_TRUE);
    EXPECT_FALSE(settings()->getBoolForKey("is_review_finished", true));
    frame();
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));

    settings()->setBoolForKey("is_review_finished", false);
    ReviewPopup* prompt = openPrompt();
    ASSERT_NE(prompt, nullptr);
    Java_jp_co_quorvel_game_MainActivity_onSendMailResult(nullptr, nullptr, JNI_FALSE);
    frames(3);
    EXPECT_EQ(screen_->getChildren().size(), 1u);
    Java_jp_co_quorvel_game_MainActivity_onSendMailResult(nullptr, nullptr, 2);  // only 1 is true
    frames(3);
    EXPECT_EQ(screen_->getChildren().size(), 1u);
    Java_jp_co_quorvel_game_MainActivity_onSendMailResult(nullptr, nullptr, JNI_TRUE);
    frames(2);
    EXPECT_TRUE(screen_->getChildren().empty());
    EXPECT_TRUE(settings()->getBoolForKey("is_review_finished", false));
    EXPECT_FALSE(ReviewPopup::is_dismiss);
}

}  // namespace
