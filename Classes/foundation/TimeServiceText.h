#pragma once
// The time service's text and the date helpers around it.
//
// A time-service text is one line of Japan time (UTC+9): weekday, English month
// abbreviation, day, hours:minutes:seconds, four-digit year, zone word, separated by spaces,
// as in "Mon Dec 21 09:05:03 2026 JST". The weekday and the zone word are not read. The
// game's own text for the device clock has the same shape with "nil" as weekday.
//
// Reading is forgiving: runs of spaces count as one separator, numbers take their leading
// decimal digits (0 when none), a missing ':' part reads 0, an unknown month reads 0, and
// missing tokens leave their fields as they were. isTimeServiceText says whether a text is
// a real answer.
//
// The device's offset from UTC is NtpManager::timezone_diff (minutes); conversions "in the
// device's time zone" use the process's zone (TZ). Rendering thread.
#include <ctime>
#include <string>

// The time service's date record, in whatever zone its producer says.
struct __time_st {
    int year = 0;   // four digits
    int month = 0;  // 1-12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Japan's offset from UTC in seconds.
constexpr int kJapanOffsetSeconds = 9 * 60 * 60;

// Fills the fields that the text reaches.
void parseTimeText(const std::string& text, __time_st& time);
// True when the text's tokens give a known month, day 1-31, hour 0-23, minute and second
// 0-59 and a four-digit year.
bool isTimeServiceText(const std::string& text);
// The calendar time of a moment given in Japan time: the fields read in the device's time
// zone, daylight saving off, corrected by the device offset (timezone_diff) less Japan's.
std::time_t japanTimeToCalendar(const __time_st& japan);
// The device-local date and time of the moment that a time-service text names.
__time_st parseTimeSt(const std::string& text);
// The record as broken-down time fields (daylight saving off).
std::tm toTm(const __time_st& time);
// The broken-down time's fields as a record (years since 1900 and month 0-11 converted).
__time_st fromTm(const std::tm& fields);
// The record read as a date-time in the device's time zone, daylight saving off.
long parseTime(const __time_st& time);
// The game's text of the device clock's current moment in Japan time ("nil" weekday);
// logs "--> <text>".
std::string getLocalTime();
// The same text for the given moment, without the log line.
std::string formatLocalTime(std::time_t moment);
// "Jan" to "Dec" for 1-12; empty for other numbers.
std::string getMonthAbbr(int month);
// Calendar days from the first date to the second (negative when the second is earlier);
// times of day are ignored.
int countDaysDiff(const __time_st& from, const __time_st& to);
