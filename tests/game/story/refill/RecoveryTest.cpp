// The daily refill: which time answers count as a new day, what a new day resets, the title
// screen reloading, and the re-sync after a return to the foreground.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Classes/foundation/EventManager.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/RecoveryHeartNtpResult.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "game/foundation/time/TimeFixture.h"

namespace time_test {
namespace {

// Drives the refill without a server: most tests pass a time straight to result_ and read what it
// left in the settings store. Only the foreground test creates manager_, to go through the real
// request and its answer.
class RecoveryTest : public ClockTest {
protected:
    void TearDown() override {
        // Stopped and released before the base fixture is torn down; manager_ is null in the tests
        // that never create one.
        if (manager_) manager_->stop();
        manager_.reset();
        ClockTest::TearDown();
    }

    // Seconds of a local wall-clock noon.
    static double noon(int year, int month, int day) { return wallClock(year, month, day, 12, 0, 0); }

    // Plays the part of an arrived time answer by calling the result's callback directly, so the
    // refill has run when this returns.
    void answer(double seconds) { result_.callback(nullptr, seconds); }

    // A day's reset marks: each absent before a refill, set by it.
    void expectRefilled(bool refilled) {
        // The fallbacks -1 and "<absent>" differ from every value a refill writes, so a missing
        // key can't be mistaken for one reset to 0 or "false".
        EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", -1), refilled ? 5 : -1);
        EXPECT_EQ(store()->getStringForKey("login_firsttime_inday", "<absent>"), refilled ? "true" : "<absent>");
        for (const char* key : {"is_recovery_btn_notify", "is_recovery_time_notify", "sns_posted", "story_play_count_today"}) {
            EXPECT_EQ(store()->getIntegerForKey(key, -1), refilled ? 0 : -1) << key;
        }
        EXPECT_EQ(store()->getStringForKey("is_ad_movie_show", "<absent>"), refilled ? "false" : "<absent>");
    }

    // Without this, marks left by an earlier step would make a step that refills nothing look
    // refilled.
    void clearRefillMarks() {
        for (const char* key : {"heart_stock_num", "login_firsttime_inday", "is_recovery_btn_notify",
                                "is_recovery_time_notify", "sns_posted", "story_play_count_today", "is_ad_movie_show"}) {
            store()->deleteValueForKey(key);
        }
    }

    RecoveryHeartNtpResult result_;
    zorvi::RefPtr<RecoveryTimeManager> manager_;
};

TEST_F(RecoveryTest, OnlyALaterLocalDayRefills) {
    struct Step {
        const char* name;
        double seconds;
        bool refills;
    };
    // The steps depend on their order, since each is compared with the time the step before it
    // stored. The time set back to Dec 31 is stored too, so Jan 1 counts as a later day a second
    // time. The 2040 answer, about 2.21 billion seconds, is past the signed 32-bit limit of
    // 2147483647.
    const Step steps[] = {
        {"first answer after installing", noon(2026, 12, 30), false},
        {"later the same day", wallClock(2026, 12, 30, 23, 59, 59), false},
        {"new year's eve", noon(2026, 12, 31), true},
        {"new year's day", wallClock(2027, 1, 1, 0, 0, 1), true},
        {"clock set back a day", noon(2026, 12, 31), false},
        {"the next later day", noon(2027, 1, 1), true},
        {"a leap day after 2038", noon(2040, 2, 29), true},
        {"the same leap day", wallClock(2040, 2, 29, 23, 0, 0), false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        clearRefillMarks();
        zorvi::LogCapture log;
        // The extra 0.75 must be cut off, not rounded: 23:59:59.75 still belongs to Dec 30 and is
        // stored as the second 23:59:59.
        answer(step.seconds + 0.75);
        expectRefilled(step.refills);
        EXPECT_TRUE(log.contains(std::string("RecoveryHeartNtpResult: isPassedDays = ") + (step.refills ? "1" : "0")));
        // Whole seconds, in 64 bits, as a decimal text.
        EXPECT_EQ(store()->getStringForKey("prev_launch_time", ""),
                  std::to_string(static_cast<std::int64_t>(step.seconds)));
    }
}

TEST_F(RecoveryTest, ASecondAnswerOnTheSameDayLeavesTheCount) {
    answer(noon(2026, 12, 21));
    answer(noon(2026, 12, 22));
    EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", -1), 5);
    // The first answer only sets the base and the second refills to 5. Lowering the count to 2
    // lets the third answer show that it writes nothing.
    RecoveryTimeManager::updateHeartStockNum(2);
    answer(wallClock(2026, 12, 22, 20, 0, 0));
    EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", -1), 2);
}

TEST_F(RecoveryTest, AStoredTimeThatIsNoNumberCountsAsTheFirstAnswer) {
    // Text that can't be read as a time gives no day to compare with, so nothing refills, but the
    // new time replaces it and serves the next answer.
    store()->setStringForKey("prev_launch_time", "soon");
    answer(noon(2026, 12, 22));
    expectRefilled(false);
    EXPECT_EQ(store()->getStringForKey("prev_launch_time", ""), std::to_string(static_cast<std::int64_t>(noon(2026, 12, 22))));
}

TEST_F(RecoveryTest, ANewDayReloadsTheTitleScreenOnly) {
    zorvi::Director* director = zorvi::Director::getInstance();
    struct Case {
        const char* name;
        bool title;
        bool newEvent;
    };
    const Case cases[] = {{"title, same event", true, false}, {"title, new event", true, true}, {"another screen", false, true}};
    double day = noon(2026, 12, 1);
    // Stores the base day; as a first answer it refills nothing, so each case below starts from a
    // known earlier day.
    answer(day);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title starts on event 4, so the -1 found after the reload shows that a new title was
        // built and not the old one kept.
        zorvi::Scene* shown = c.title ? TitleScene::scene(4) : zorvi::Scene::create();
        director->replaceScene(shown);
        director->mainLoop(1.0f / 60);
        ASSERT_EQ(director->getRunningScene(), shown);
        EventManager::getInstance()->setHasNewEvent(c.newEvent);
        // The value 2 is a marker: it must survive in each case except a title reload with a new
        // event, which sets it to 1.
        store()->setIntegerForKey("select_typeof_story", 2);

        // One day more per case, or the second and third answers would fall on a day already
        // refilled.
        day += 86400;
        answer(day);
        EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", -1), 5);
        // 45 frames of 1/60 second give 0.75 seconds for the screen change to finish.
        for (int i = 0; i < 45; ++i) director->mainLoop(1.0f / 60);
        zorvi::Scene* running = director->getRunningScene();
        if (c.title) {
            ASSERT_NE(running, shown);
            auto* title = dynamic_cast<TitleScene*>(running->getChildByTag(TitleScene::TAG));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getEventId(), -1);
        } else {
            EXPECT_EQ(running, shown);
        }
        EXPECT_EQ(store()->getIntegerForKey("select_typeof_story", -1), c.title && c.newEvent ? 1 : 2);
    }
    // The event manager is a singleton shared with other tests, so the flag is put back.
    EventManager::getInstance()->setHasNewEvent(false);
}

TEST_F(RecoveryTest, AReturnToTheForegroundAsksWithinASecondAndItsAnswerRefills) {
    // The day is judged in local time, so the zone must match the JST answers: they are only 20
    // seconds apart, yet lie on both sides of midnight.
    ScopedTimeZone zone("Asia/Tokyo");
    servers().setTimeAnswers({text("Mon Dec 21 23:59:50 2026 JST")});
    zorvi::LogCapture log;
    manager_ = RecoveryTimeManager::create();
    ASSERT_TRUE(manager_);
    EXPECT_TRUE(log.contains("RecoveryTimeManager::init()"));
    // The first answer has to be stored before the second is prepared, or there would be no
    // earlier day to pass.
    ASSERT_TRUE(framesUntil([&] { return store()->hasKey("prev_launch_time"); }));
    EXPECT_FALSE(store()->hasKey("heart_stock_num"));

    // After midnight, Japan time (the device is in Japan too).
    servers().setTimeAnswers({text("Tue Dec 22 00:00:10 2026 JST")});
    // Drops the lines of the start-up, so that the count below holds only syncs made after the
    // return.
    log.clear();
    zorvi::NotificationCenter::getInstance()->postNotification("EVENT_WINDOW_FOREGROUND");
    EXPECT_TRUE(log.contains("RecoveryTimeManager::onWindowForeground"));
    // The notification only raises the request; the sync itself comes in a later frame, which also
    // lowers the flag.
    EXPECT_TRUE(manager_->isResyncRequested());
    // 62 frames are about 1.03 seconds, just over the second within which the request must be
    // served.
    for (int i = 0; i < 62; ++i) zorvi::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_FALSE(manager_->isResyncRequested());
    int syncs = 0;
    for (const std::string& line : log.lines()) syncs += line == "RecoveryTimeManager::syncNtp" ? 1 : 0;
    EXPECT_EQ(syncs, 1);
    // The answer arrives some frames after the sync was started, so the refill is waited for.
    ASSERT_TRUE(framesUntil([&] { return store()->getIntegerForKey("heart_stock_num", -1) == 5; }));
}

}  // namespace
}  // namespace time_test
