/*
 * Turns a time-service line into a date record, and records into calendar times, game text and day
 * counts. Text is split on spaces, numbers are read from leading digits into a __time_st, and toTm
 * and fromTm carry that record to and from the C library's std::tm. Parsing does not reject bad
 * input, so a caller that needs a real answer asks isTimeServiceText first. Conversions from Japan
 * time depend on NtpManager::timezone_diff and the process's zone describing the same device
 * offset.
 */
#include "Classes/foundation/TimeServiceText.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Classes/foundation/NtpManager.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

const char* const kMonthAbbr[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The non-empty pieces between separators.
std::vector<std::string> tokens(const std::string& text, char separator, bool keepEmpty) {
    // With keepEmpty, "9::3" gives "9", "" and "3", so the seconds keep their place and the
    // minutes read 0. Without it, a run of spaces yields no pieces and word positions stay fixed.
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (c == separator) {
            if (keepEmpty || !current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (keepEmpty || !current.empty()) out.push_back(current);
    return out;
}

// The value of the leading decimal digits; 0 when there are none, INT_MAX when too long.
int leadingNumber(const std::string& token, int* digits = nullptr) {
    long long value = 0;
    int count = 0;
    for (char c : token) {
        if (c < '0' || c > '9') break;
        // Growth stops once the value passes INT_MAX, so it stays far inside long long however
        // long the token is. Digits are still counted after that, which keeps the reported length
        // exact.
        if (value <= INT_MAX) value = value * 10 + (c - '0');
        ++count;
    }
    if (digits) *digits = count;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The match is exact and case-sensitive: "Dec" gives 12, while "DEC" and "December" give 0.
int monthNumber(const std::string& token) {
    for (int i = 0; i < 12; ++i) {
        if (token == kMonthAbbr[i]) return i + 1;
    }
    return 0;
}

// Days from a fixed origin to the date on the Gregorian calendar.
long long dayNumber(const __time_st& time) {
    static const int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const long long y = time.year;
    const long long before = y - 1;
    // Whole years before this one count 365 days each plus their leap days. For 1 March 2024 that
    // is 738395 + 505 - 20 + 5 = 738885, then 59 + 1 + 1 gives 738946; 28 February gives 738944,
    // two days less.
    long long days = before * 365 + before / 4 - before / 100 + before / 400;
    // A month outside 1-12, such as the 0 of an unknown name, adds no days and never indexes the
    // table.
    if (time.month >= 1 && time.month <= 12) {
        days += kDaysBefore[time.month - 1];
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        if (leap && time.month > 2) days += 1;
    }
    return days + time.day;
}

}  // namespace

std::tm toTm(const __time_st& time) {
    std::tm fields{};
    fields.tm_year = time.year - 1900;
    fields.tm_mon = time.month - 1;
    fields.tm_mday = time.day;
    fields.tm_hour = time.hour;
    fields.tm_min = time.minute;
    fields.tm_sec = time.second;
    fields.tm_isdst = 0;
    return fields;
}

__time_st fromTm(const std::tm& fields) {
    __time_st time;
    time.year = fields.tm_year + 1900;
    time.month = fields.tm_mon + 1;
    time.day = fields.tm_mday;
    time.hour = fields.tm_hour;
    time.minute = fields.tm_min;
    time.second = fields.tm_sec;
    return time;
}

void parseTimeText(const std::string& text, __time_st& time) {
    const std::vector<std::string> words = tokens(text, ' ', false);
    // Word 0, the weekday, is skipped. Each size test stands alone, so a text that ends early
    // keeps the caller's values in the remaining fields.
    if (words.size() > 1) time.month = monthNumber(words[1]);
    if (words.size() > 2) time.day = leadingNumber(words[2]);
    if (words.size() > 3) {
        const std::vector<std::string> parts = tokens(words[3], ':', true);
        time.hour = parts.size() > 0 ? leadingNumber(parts[0]) : 0;
        time.minute = parts.size() > 1 ? leadingNumber(parts[1]) : 0;
        time.second = parts.size() > 2 ? leadingNumber(parts[2]) : 0;
    }
    if (words.size() > 4) time.year = leadingNumber(words[4]);
}

bool isTimeServiceText(const std::string& text) {
    const std::vector<std::string> words = tokens(text, ' ', false);
    if (words.size() < 5) return false;
    __time_st time;
    parseTimeText(text, time);
    int yearDigits = 0;
    leadingNumber(words[4], &yearDigits);
    // A sign is not a digit, so "-5" reads 0 and the hour, minute and second need no lower bound.
    // The year needs both tests: "2026x" has four digits but five characters.
    return time.month >= 1 && time.day >= 1 && time.day <= 31 && time.hour <= 23 &&
           time.minute <= 59 && time.second <= 59 && yearDigits == 4 &&
           words[4].size() == 4;
}

std::time_t japanTimeToCalendar(const __time_st& japan) {
    std::tm fields = toTm(japan);
    // 64-bit arithmetic: an absurd offset from the Java side cannot overflow.
    const std::int64_t correction =
        static_cast<std::int64_t>(NtpManager::timezone_diff.load()) * 60 - kJapanOffsetSeconds;
    // With a device at UTC the correction is 0 - 32400, so 09:00 in Japan, first read as 09:00
    // UTC, becomes 00:00 UTC. At UTC+9 (540 minutes) it is 0.
    return std::mktime(&fields) + static_cast<std::time_t>(correction);
}

__time_st parseTimeSt(const std::string& text) {
    __time_st japan;
    parseTimeText(text, japan);
    const std::time_t moment = japanTimeToCalendar(japan);
    std::tm local{};
    localtime_r(&moment, &local);
    return fromTm(local);
}

long parseTime(const __time_st& time) {
    std::tm fields = toTm(time);
    // mktime normalises the copy, so 30 February 2026 counts as 2 March while the caller's record
    // stays unchanged.
    return static_cast<long>(std::mktime(&fields));
}

std::string formatLocalTime(std::time_t moment) {
    // Japan keeps no daylight saving time, so a fixed offset is exact.
    const std::time_t japan = moment + kJapanOffsetSeconds;
    std::tm fields{};
    // The offset is already added, so the UTC fields read as Japan's wall clock: moment 0 gives
    // "nil Jan 1 9:00:00 1970 JST".
    gmtime_r(&japan, &fields);
    char text[96];
    std::snprintf(text, sizeof text, "nil %s %d %d:%02d:%02d %d JST", kMonthAbbr[fields.tm_mon],
                  fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec,
                  fields.tm_year + 1900);
    return text;
}

std::string getLocalTime() {
    const std::string text = formatLocalTime(std::time(nullptr));
    log("--> %s", text.c_str());
    return text;
}

std::string getMonthAbbr(int month) {
    if (month < 1 || month > 12) return "";
    return kMonthAbbr[month - 1];
}

int countDaysDiff(const __time_st& from, const __time_st& to) {
    const long long diff = dayNumber(to) - dayNumber(from);
    // Years may be any int, so the difference can exceed an int and is clamped to its limits.
    if (diff > INT_MAX) return INT_MAX;
    if (diff < INT_MIN) return INT_MIN;
    return static_cast<int>(diff);
}
