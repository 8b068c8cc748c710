// The heart reminder with the clock fixed, read back as the Java stand-in keeps it pending:
// 21:00:00 of the next day, replacing the pending one, across a month's and a year's end and
// a daylight-saving change; the return reminder is left alone.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/story/LocalPush.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"
#include "tests/support/TempInstall.h"

using namespace zorvi;
using namespace zorvi::testing;

namespace {

constexpr const char* kLine = "Hearts refill every day at midnight ♪ Come and see me every day, okay?";

// The clock's seconds for a local wall-clock time (the clock breaks them down as UTC).
double wallClock(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<double>(timegm(&t));
}

std::string pendingReminder(long long seconds) {
    return "push_event_recovery " + std::to_string(seconds) + " " + kLine;
}

// The device's time zone for the conversion, while it lives.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* old = getenv("TZ")) saved_ = std::make_unique<std::string>(old);
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::unique_ptr<std::string> saved_;
};

}  // namespace

class HeartReminderJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_.reset(new TempInstall("reminder", false));
        ASSERT_TRUE(install_->ok());
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        clearJavaRecords(env);
    }
    void TearDown() override {
        install_.reset();
        JvmTest::TearDown();
    }

    // Spends a count at that wall-clock time: the reminder the stand-in then holds.
    std::vector<std::string> spendAt(double clock) {
        TimeManager::getInstance()->setTime(clock);
        updateLocalPushForRecovery();
        return pendingNotifications(env);
    }

    std::unique_ptr<TempInstall> install_;
};

TEST_F(HeartReminderJvmTest, TheReminderIsDueAt21OfTheNextDay) {
    TimeZone utc("UTC");
    struct Case {
        const char* what;
        double now;
        long long delay;
    };
    const Case cases[] = {
        {"10:15", wallClock(2026, 12, 27, 10, 15, 0), 34 * 3600 + 45 * 60},
        {"23:59:30", wallClock(2026, 12, 27, 23, 59, 30), 21 * 3600 + 30},
        {"just after midnight", wallClock(2026, 12, 27, 0, 0, 1), 45 * 3600 - 1},
        {"31 January to 1 February", wallClock(2027, 1, 31, 12, 0, 0), 33 * 3600},
        {"28 February of a common year to 1 March", wallClock(2027, 2, 28, 21, 0, 0), 24 * 3600},
        {"31 December to 1 January", wallClock(2026, 12, 31, 20, 0, 0), 25 * 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearJavaRecords(env);
        EXPECT_EQ(spendAt(c.now), std::vector<std::string>{pendingReminder(c.delay)});
        EXPECT_EQ(takeJavaCalls(env),
                  (std::vector<std::string>{"CancelLocalPush push_event_recovery",
                                            "RequestLocalPush " + std::to_string(c.delay) + " push_event_recovery " + kLine}));
    }
}

// The clock's wall-clock time goes through the device's zone: a change to summer time in the
// night before shortens the wait by its hour, so the reminder still comes at 21:00.
TEST_F(HeartReminderJvmTest, ADaylightSavingChangeOvernightMovesTheDelayByItsHour) {
    TimeZone berlin("Europe/Berlin");
    EXPECT_EQ(spendAt(wallClock(2027, 3, 27, 12, 0, 0)), std::vector<std::string>{pendingReminder(32 * 3600)});
    EXPECT_EQ(spendAt(wallClock(2027, 10, 30, 12, 0, 0)), std::vector<std::string>{pendingReminder(34 * 3600)});
    EXPECT_EQ(spendAt(wallClock(2027, 6, 1, 12, 0, 0)), std::vector<std::string>{pendingReminder(33 * 3600)});
}

TEST_F(HeartReminderJvmTest, ASecondSpendReplacesThePendingReminderAndLeavesTheReturnReminder) {
    TimeZone utc("UTC");
    CommonBridge::RequestLocalPush(259200, "back", "push_app_return");
    spendAt(wallClock(2026, 12, 27, 10, 15, 0));
    const std::vector<std::string> pending = spendAt(wallClock(2026, 12, 27, 10, 15, 40));
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], "push_app_return 259200 back");
    EXPECT_EQ(pending[1], pendingReminder(34 * 3600 + 45 * 60 - 40));

    clearJavaRecords(env);
    updateLocalPushEventNotJoin();
    EXPECT_TRUE(takeJavaCalls(env).empty());
}
