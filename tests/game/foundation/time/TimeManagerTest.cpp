// The synchronised clock: its state before and after an answer, frames advancing it, and
// when it asks the time service again.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Classes/foundation/TimeManager.h"
#include "TimeFixture.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"

namespace time_test {
namespace {

// Checks what the synchronised clock reads before and after an answer, and when it sends another
// request. Answers are queued first, because start() creates a clock that sends its first request
// straight away. Director frames then deliver the answer and move the clock on, and requests are
// counted by their log lines. The last test uses the shared instance instead of a clock of its
// own.
int requestsIn(const zorvi::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.rfind("--> request server uri: ", 0) == 0 ? 1 : 0;
    return n;
}

class TimeManagerTest : public ClockTest {
protected:
    // The clock is stopped and released before the base class destroys the HTTP client and resets
    // the director. The pointer is null in a test that never called start().
    void TearDown() override {
        if (clock_) {
            clock_->stop();
            clock_->release();
        }
        ClockTest::TearDown();
    }

    // The fixture owns the clock and the returned pointer is only borrowed. A second call in one
    // test would lose the first clock without stopping it.
    TimeManager* start() {
        clock_ = TimeManager::createUnshared();
        return clock_;
    }

    TimeManager* clock_ = nullptr;
};

TEST_F(TimeManagerTest, BeforeAnyAnswerItIsTheDevicesCalendarTimeAsUtc) {
    ScopedTimeZone zone("Asia/Tokyo");
    servers().setTimeAnswers({status(500), status(500), status(500), status(500)});
    const std::time_t before = std::time(nullptr);
    // No frame runs before this reading, so no answer can have changed the clock yet.
    const std::tm now = start()->getTime();
    std::tm utc{};
    gmtime_r(&before, &utc);
    EXPECT_EQ(now.tm_year, utc.tm_year);
    EXPECT_EQ(now.tm_yday, utc.tm_yday);
    // In Tokyo the local hour is nine ahead of UTC, so this fails if the zone is applied to the
    // device time.
    EXPECT_EQ(now.tm_hour, utc.tm_hour);
    EXPECT_NEAR(clock_->getClock(), static_cast<double>(before), 2.0);
}

TEST_F(TimeManagerTest, AnAnswerSetsTheLocalTimeAndFramesAdvanceIt) {
    ScopedTimeZone zone("Asia/Tokyo");
    servers().setTimeAnswers({text(kServiceText)});
    zorvi::LogCapture log;
    start();
    ASSERT_TRUE(framesUntil([&] { return log.contains("completed the time of synchronization"); }));
    std::tm now = clock_->getTime();
    // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026.
    EXPECT_EQ(now.tm_year, 126);
    EXPECT_EQ(now.tm_mon, 11);
    EXPECT_EQ(now.tm_mday, 21);
    EXPECT_EQ(now.tm_hour, 9);
    EXPECT_EQ(now.tm_min, 5);
    EXPECT_EQ(now.tm_sec, 3);

    // Ten seconds of frames (a frame time that floats hold exactly).
    for (int i = 0; i < 40; ++i) zorvi::Director::getInstance()->mainLoop(0.25f);
    now = clock_->getTime();
    EXPECT_EQ(now.tm_min, 5);
    EXPECT_EQ(now.tm_sec, 13);
}

TEST_F(TimeManagerTest, AsksAgainEvery300SecondsAndOnReturningToTheForeground) {
    servers().setTimeAnswers({text(kServiceText)});
    start();
    zorvi::Director* director = zorvi::Director::getInstance();
    {
        // Capturing begins after start(), which leaves the clock's first request out of the
        // counts.
        zorvi::LogCapture log;
        director->mainLoop(299.0f);
        EXPECT_EQ(requestsIn(log), 0);
        director->mainLoop(1.0f);
        EXPECT_EQ(requestsIn(log), 1);
        EXPECT_EQ(clock_->getElapsed(), 0.0f);
        // The elapsed time went back to 0 at the request, so 299.5 more seconds stay just short of
        // the next one.
        director->mainLoop(299.5f);
        EXPECT_EQ(requestsIn(log), 1);
    }
    {
        zorvi::LogCapture log;
        zorvi::NotificationCenter::getInstance()->postNotification("EVENT_WINDOW_FOREGROUND");
        EXPECT_EQ(requestsIn(log), 1);
        EXPECT_EQ(clock_->getElapsed(), 0.0f);
        // Returning to the foreground also restarts the interval. Had the earlier 299.5 seconds
        // been kept, this frame would have passed 300 and sent a second request.
        director->mainLoop(299.0f);
        EXPECT_EQ(requestsIn(log), 1);
    }
}

TEST_F(TimeManagerTest, TheTestSeamSetsTheClock) {
    TimeManager::getInstance()->setTime(wallClock(2026, 12, 21, 12, 0, 0));
    const std::tm now = TimeManager::getInstance()->getTime();
    EXPECT_EQ(now.tm_year, 126);
    EXPECT_EQ(now.tm_mon, 11);
    EXPECT_EQ(now.tm_mday, 21);
    EXPECT_EQ(now.tm_hour, 12);
}

}  // namespace
}  // namespace time_test
