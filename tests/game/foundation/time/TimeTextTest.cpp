// The time-service text and the date helpers.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "Classes/foundation/NtpManager.h"
#include "Classes/foundation/TimeServiceText.h"
#include "TimeFixture.h"
#include "engine/base/Log.h"

namespace time_test {
namespace {

// Checks the reading, writing and conversion of the time-service text together with the calendar
// helpers beside it. A text goes through parseTimeText into a __time_st, and fieldsOf copies that
// into Fields, which can be compared with == and printed when a check fails. The zone tests change
// two things outside the test: the process's time zone, through a ScopedTimeZone that lives as
// long as its block, and NtpManager::timezone_diff, which TearDown puts back. Tables carry the
// edge cases, and each row is named by a trace or by its own values.
struct Fields {
    int year, month, day, hour, minute, second;
};

Fields fieldsOf(const __time_st& t) { return {t.year, t.month, t.day, t.hour, t.minute, t.second}; }

bool operator==(const Fields& a, const Fields& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// The test framework uses this to show both sides of a failed comparison. Nothing is padded, so
// five past nine prints as 9:5:3.
std::ostream& operator<<(std::ostream& out, const Fields& f) {
    return out << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":" << f.second;
}

// The record is not filled in here, so a field the text does not reach shows the type's own
// starting value. The rows with too few tokens count on that value being 0.
__time_st read(const std::string& text) {
    __time_st t;
    parseTimeText(text, t);
    return t;
}

class TimeTextTest : public ::testing::Test {
protected:
    // 540 minutes is Japan's nine hours ahead of UTC. The value is global, so without this the
    // last offset of the zone table would leak into later tests.
    void TearDown() override { NtpManager::timezone_diff = 540; }
};

// Each text is checked twice because the two functions differ in strictness. The parser stores
// whatever it can read, while isTimeServiceText also asks whether the values make sense: day 32 is
// stored as 32, yet the text is refused. A year too large for an int is stored as the largest int
// and then refused as well.
TEST_F(TimeTextTest, ReadsTheServiceTextAndForgivesGarbledTokens) {
    struct Case {
        const char* text;
        Fields expected;
        bool isServiceText;
    };
    const Case cases[] = {
        {"Mon Dec 21 09:05:03 2026 JST", {2026, 12, 21, 9, 5, 3}, true},
        {"Mon  Dec  21   09:05:03  2026  JST", {2026, 12, 21, 9, 5, 3}, true},
        {"nil Dec 21 9:05:03 2026 JST", {2026, 12, 21, 9, 5, 3}, true},
        {"Mon Dec 21 09:05:03 2026", {2026, 12, 21, 9, 5, 3}, true},
        // Unknown or differently written months read 0.
        {"Mon dec 21 09:05:03 2026 JST", {2026, 0, 21, 9, 5, 3}, false},
        {"Mon December 21 09:05:03 2026 JST", {2026, 0, 21, 9, 5, 3}, false},
        // Numbers take their leading digits.
        {"Mon Dec 08x 09:05:03 2026 JST", {2026, 12, 8, 9, 5, 3}, true},
        {"Mon Dec x8 09:05:03 2026 JST", {2026, 12, 0, 9, 5, 3}, false},
        // Missing ':' parts read 0; extra ones are ignored.
        {"Mon Dec 21 09:05 2026 JST", {2026, 12, 21, 9, 5, 0}, true},
        {"Mon Dec 21 09 2026 JST", {2026, 12, 21, 9, 0, 0}, true},
        {"Mon Dec 21 :: 2026 JST", {2026, 12, 21, 0, 0, 0}, true},
        {"Mon Dec 21 1:2:3:4 2026 JST", {2026, 12, 21, 1, 2, 3}, true},
        // Out of range or not four digits.
        {"Mon Dec 32 09:05:03 2026 JST", {2026, 12, 32, 9, 5, 3}, false},
        {"Mon Dec 21 24:05:03 2026 JST", {2026, 12, 21, 24, 5, 3}, false},
        {"Mon Dec 21 09:60:03 2026 JST", {2026, 12, 21, 9, 60, 3}, false},
        {"Mon Dec 21 09:05:03 26 JST", {26, 12, 21, 9, 5, 3}, false},
        {"Mon Dec 21 09:05:03 99999999999 JST", {2147483647, 12, 21, 9, 5, 3}, false},
        // Too few tokens.
        {"hello", {0, 0, 0, 0, 0, 0}, false},
        {"", {0, 0, 0, 0, 0, 0}, false},
        {"   ", {0, 0, 0, 0, 0, 0}, false},
        {"Mon Dec 21", {0, 12, 21, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fieldsOf(read(c.text)), c.expected);
        EXPECT_EQ(isTimeServiceText(c.text), c.isServiceText);
    }
}

// The text ends after the day, so only month and day are written. The year 1999 and the second 42
// were set beforehand and must survive.
TEST_F(TimeTextTest, FieldsTheTextDoesNotReachKeepTheirValues) {
    __time_st t;
    t.year = 1999;
    t.second = 42;
    parseTimeText("Mon Dec 21", t);
    EXPECT_EQ(fieldsOf(t), (Fields{1999, 12, 21, 0, 0, 42}));
}

TEST_F(TimeTextTest, TheDeviceTextIsJapanTimeAndReadsBack) {
    // 2026-12-21 09:05:03 in Japan, whatever the device's zone.
    ScopedTimeZone zone("Africa/Lagos");
    // wallClock takes its numbers as UTC, so 0:05:03 here is 9:05:03 in Japan. Lagos would read
    // 1:05:03, which would show up at once if the device's zone leaked into the text.
    const std::time_t moment = static_cast<std::time_t>(wallClock(2026, 12, 21, 0, 5, 3));
    const std::string text = formatLocalTime(moment);
    // The hour has no leading zero but minutes and seconds have two digits, and "nil" takes the
    // weekday's place. The parser skips that first token, so the text still reads back.
    EXPECT_EQ(text, "nil Dec 21 9:05:03 2026 JST");
    EXPECT_EQ(fieldsOf(read(text)), (Fields{2026, 12, 21, 9, 5, 3}));
    EXPECT_TRUE(isTimeServiceText(text));

    zorvi::LogCapture log;
    const std::string now = getLocalTime();
    // The current time cannot be known in advance, so only the start of the text and its log line
    // are checked.
    EXPECT_EQ(now.rfind("nil ", 0), 0u);
    EXPECT_TRUE(log.contains("--> " + now));
}

// The result is the Japanese reading moved by the offset minus 540 minutes. For Lagos that is 60 -
// 540 = -480, so 9:05:03 becomes 1:05:03; for Sao Paulo it is -720, which crosses midnight into
// the 20th.
TEST_F(TimeTextTest, JapanTimeBecomesTheDevicesLocalReading) {
    struct Case {
        const char* zone;
        int offset;
        Fields expected;
    };
    const Case cases[] = {
        {"Asia/Tokyo", 540, {2026, 12, 21, 9, 5, 3}},
        {"Africa/Lagos", 60, {2026, 12, 21, 1, 5, 3}},
        {"UTC", 0, {2026, 12, 21, 0, 5, 3}},
        {"America/Sao_Paulo", -180, {2026, 12, 20, 21, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        ScopedTimeZone zone(c.zone);
        // The offset and the process's zone are set as a pair, so that both describe the same
        // device.
        NtpManager::timezone_diff = c.offset;
        EXPECT_EQ(fieldsOf(parseTimeSt(kServiceText)), c.expected);
    }
}

// An unknown month reads 0, one before January, and the conversion carries that back into December
// 2025.
TEST_F(TimeTextTest, AnUnknownMonthIsDecemberOfTheYearBefore) {
    ScopedTimeZone zone("Asia/Tokyo");
    EXPECT_EQ(fieldsOf(parseTimeSt("Mon Foo 21 09:05:03 2026 JST")), (Fields{2025, 12, 21, 9, 5, 3}));
    // No tokens at all: a zeroed record, converted without a crash.
    parseTimeSt("");
}

// The record holds no zone, so the same fields give different moments: 9:05:03 is 0:05:03 UTC in
// Tokyo but 8:05:03 UTC in Lagos. The inner blocks end one zone before the next begins.
TEST_F(TimeTextTest, RecordsConvertInTheDevicesZone) {
    __time_st t = read(kServiceText);
    {
        ScopedTimeZone zone("Asia/Tokyo");
        EXPECT_EQ(parseTime(t), static_cast<long>(wallClock(2026, 12, 21, 0, 5, 3)));
    }
    {
        ScopedTimeZone zone("Africa/Lagos");
        EXPECT_EQ(parseTime(t), static_cast<long>(wallClock(2026, 12, 21, 8, 5, 3)));
    }
}

// Dates are counted and the time of day is ignored: 23:59:59 to midnight is one second but one
// day. The sign follows the order of the arguments. 1900 is no leap year and 2000 is, so the same
// span from 28 February to 1 March gives 1 and 2.
TEST_F(TimeTextTest, CountsCalendarDays) {
    struct Case {
        Fields from, to;
        int days;
    };
    const Case cases[] = {
        {{2024, 2, 28, 23, 0, 0}, {2024, 3, 1, 0, 0, 0}, 2},
        {{2023, 2, 28, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}, 1},
        {{2023, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, 1},
        {{2024, 1, 1, 0, 0, 0}, {2023, 12, 31, 0, 0, 0}, -1},
        {{2026, 12, 21, 0, 0, 0}, {2026, 12, 21, 23, 0, 0}, 0},
        {{1900, 2, 28, 0, 0, 0}, {1900, 3, 1, 0, 0, 0}, 1},
        {{2000, 2, 28, 0, 0, 0}, {2000, 3, 1, 0, 0, 0}, 2},
        {{2026, 1, 1, 0, 0, 0}, {2027, 1, 1, 0, 0, 0}, 365},
        {{2028, 1, 1, 0, 0, 0}, {2029, 1, 1, 0, 0, 0}, 366},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        __time_st from{c.from.year, c.from.month, c.from.day, c.from.hour, c.from.minute, c.from.second};
        __time_st to{c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute, c.to.second};
        EXPECT_EQ(countDaysDiff(from, to), c.days);
    }
}

// Months run from 1 to 12, and the numbers just outside give an empty text.
TEST_F(TimeTextTest, MonthAbbreviations) {
    EXPECT_EQ(getMonthAbbr(1), "Jan");
    EXPECT_EQ(getMonthAbbr(12), "Dec");
    EXPECT_EQ(getMonthAbbr(0), "");
    EXPECT_EQ(getMonthAbbr(13), "");
}

}  // namespace
}  // namespace time_test
