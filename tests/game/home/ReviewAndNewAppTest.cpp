// Two questions the title asks when it is built: whether the review prompt is due (and the
// prompt it then opens, with its close button), and whether the maker has a new application.
#include <ctime>
#include <string>

#include "Classes/foundation/TimeManager.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/ReviewPopup.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

// Checks the rules behind the review prompt and the new application notice, mostly by storing
// settings or setting a clock and asking the manager again. The review tests start from
// dueReview(), which makes the prompt due, and then change one thing or postpone, so it has to be
// called again wherever an earlier step has altered the counter. The new application rule is tried
// first as a plain function of entry, own package and time, then through the manager with its
// stored entries and the game's clock.
class ReviewAndNewAppTest : public HomeFixture {
protected:
    // Every test met: not finished, no story left, two login days, counter 3.
    void dueReview() {
        settings()->setBoolForKey("is_review_finished", false);
        settings()->setIntegerForKey("heart_stock_num", 0);
        settings()->setIntegerForKey("continue_login_days", 2);
        settings()->setIntegerForKey("review_later_counter", 3);
    }
};

TEST_F(ReviewAndNewAppTest, TheReviewPromptIsDueOnlyWhenEveryTestHolds) {
    struct Case {
        const char* name;
        void (*change)();
        bool due;
    };
    const Case cases[] = {
        {"all met", [] {}, true},
        {"nothing stored: the counter reads 3", [] { settings()->deleteValueForKey("review_later_counter"); }, true},
        {"finished", [] { settings()->setBoolForKey("is_review_finished", true); }, false},
        {"a story left today", [] { settings()->setIntegerForKey("heart_stock_num", 1); }, false},
        {"one login day", [] { settings()->setIntegerForKey("continue_login_days", 1); }, false},
        {"postponed two days ago", [] { settings()->setIntegerForKey("review_later_counter", 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dueReview();
        // Each row alters at most one setting of the due state, so a row that expects false pins
        // down a single condition.
        c.change();
        EXPECT_EQ(ReviewManager::isShowReviewPopup(), c.due);
    }
}

TEST_F(ReviewAndNewAppTest, PostponingRestartsTheCounterUntilThreeNewDays) {
    dueReview();
    ReviewManager::onLater();
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), 0);
    // The question comes before each update, so the prompt must stay away after 0, 1 and 2 updates
    // and be due after the third.
    for (int day = 1; day <= 3; ++day) {
        EXPECT_FALSE(ReviewManager::isShowReviewPopup()) << day;
        ReviewManager::updateReviewLaterCounter();
    }
    EXPECT_TRUE(ReviewManager::isShowReviewPopup());
}

TEST_F(ReviewAndNewAppTest, ThePromptOpensOnTheParentForTheHeroOfTheModeAndCloseRepostpones) {
    struct Case {
        int typeofStory;
        int hero;
    };
    // The two modes get different heroes, so reading the wrong key shows up: mode 1 must give 1
    // and mode 2 must give 3.
    settings()->setIntegerForKey("select_character_id", 1);
    settings()->setIntegerForKey("select_event_character_id", 3);
    for (const Case& c : {Case{1, 1}, Case{2, 3}}) {
        SCOPED_TRACE(c.typeofStory);
        // Closing the prompt in the previous round reset the counter to 0, so the due state is
        // stored afresh.
        dueReview();
        settings()->setIntegerForKey("select_typeof_story", c.typeofStory);
        ReviewManager::showReviewPopup(screen_);
        frames(20);
        // The prompt is looked for under the layer passed in, not among the scene's own children,
        // which is where onScene() would search.
        ASSERT_EQ(screen_->getChildren().size(), 1u);
        auto* prompt = dynamic_cast<ReviewPopup*>(screen_->getChildren().front());
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->popupHeight(), 652);
        EXPECT_FALSE(prompt->withRectangleAD());
        EXPECT_EQ(prompt->getSelectedCharaId(), c.hero);

        tapNode(buttonShowing(prompt->getFrame(), "Common/btn_x_close.png"));
        EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
        frame();
        EXPECT_TRUE(screen_->getChildren().empty());
        // The close button counts as postponing and leaves the same 0 that onLater() stores.
        EXPECT_EQ(settings()->getIntegerForKey("review_later_counter", -1), 0);
        EXPECT_FALSE(ReviewManager::isShowReviewPopup());
    }
}

TEST_F(ReviewAndNewAppTest, ANewAppIsAnotherAndroidPackageWhoseEndIsNotPast) {
    // Two seconds before midnight on purpose: an hour added gives second 3658, which carries to
    // 00:59:58 of the next day, so comparing field by field would go wrong.
    __time_st now;
    now.year = 2027;
    now.month = 3;
    now.day = 31;
    now.hour = 23;
    now.minute = 59;
    now.second = 58;
    auto plus = [&now](int seconds) {
        __time_st t = now;
        t.second += seconds;  // read through mktime, which carries it over
        return t;
    };
    const std::string own = "jp.co.quorvel.vedad.games.zorviforeign";
    struct Case {
        const char* name;
        NewAppTitleManager::Entry entry;
        bool isNew;
    };
    // An entry still counts in the very second it ends. Each row expecting false breaks one
    // condition, and an entry without an end is not taken as endless.
    const Case cases[] = {
        {"ends later", {"android", "jp.co.other.app", plus(3600)}, true},
        {"its end second", {"android", "jp.co.other.app", plus(0)}, true},
        {"ended a second ago", {"android", "jp.co.other.app", plus(-1)}, false},
        {"no end", {"android", "jp.co.other.app", __time_st()}, false},
        {"another platform", {"ios", "jp.co.other.app", plus(3600)}, false},
        {"platform with spaces", {" android", "jp.co.other.app", plus(3600)}, false},
        {"this application", {"android", own, plus(3600)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NewAppTitleManager::isNewAppTarget(c.entry, own, now), c.isNew) << c.name;
    }
}

// The manager's answer by the synchronised clock: false before any entry, then true while one
// entry is new.
TEST_F(ReviewAndNewAppTest, TheTitlesQuestionFollowsTheEntriesAndTheClock) {
    NewAppTitleManager* manager = NewAppTitleManager::getInstance();
    EXPECT_FALSE(manager->isExistNewAppTitle());

    TimeManager* clock = TimeManager::getInstance();
    const double start = 1800000000.0;
    clock->setTime(start);
    // The end is worked out from the clock's own reading, so both are in the same terms.
    const std::tm now = clock->getTime();
    __time_st inAnHour = fromTm(now);
    inAnHour.hour += 1;  // read through mktime, which carries it over
    manager->addEntry({"ios", "jp.co.other.app", inAnHour});
    // An entry for another platform alone changes nothing. It stays in the list and does not hide
    // the Android one added next.
    EXPECT_FALSE(manager->isExistNewAppTitle());
    manager->addEntry({"android", "jp.co.other.app", inAnHour});
    EXPECT_TRUE(manager->isExistNewAppTitle());
    // Two hours on, the entry's end is an hour past. No entry was removed, so the answer has to be
    // worked out anew at each question.
    clock->setTime(start + 2 * 3600);
    EXPECT_FALSE(manager->isExistNewAppTitle());
}
