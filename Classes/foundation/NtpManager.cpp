/*
 * Asks a list of time addresses in turn for the current time in Japan and falls back on the device
 * clock when none gives a usable answer. request starts at the first address; callback either
 * moves on to the next or, once it has a text, updates the stored keys and tells the callbacks.
 * forceUpdate skips the network and counts hours from the device clock. SettingsStore carries the
 * earlier times from one run to the next, so the old value has to be read before the new one
 * overwrites it.
 */
#include "Classes/foundation/NtpManager.h"

#include <cstdint>
#include <ctime>

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/TimeServiceText.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kTimePath = "/cgi-bin/time";

// The device offset in seconds; 64-bit, so no offset the Java side sends can overflow.
std::int64_t deviceOffsetSeconds() { return static_cast<std::int64_t>(NtpManager::timezone_diff.load()) * 60; }

void logFields(const char* title, const __time_st& time) {
    log("%s", title);
    log("    year = %d", time.year);
    log("    month= %d", time.month);
    log("    day  = %d", time.day);
    log("    hour = %d", time.hour);
    log("    min  = %d", time.minute);
    log("    sec  = %d", time.second);
}

}  // namespace

NtpManager::NtpManager(NtpCallBack* timeCallBack, NtpNowTimeCallBack* nowCallBack)
    : _timeCallBack(timeCallBack), _nowCallBack(nowCallBack) {
    const std::string primary = game_hosts::kTimeServicePrimary;
    const std::string secondary = game_hosts::kTimeServiceSecondary;
    // The order is the retry order: both hosts are tried over https before either is tried over
    // http.
    _addresses[0] = "https://" + primary + kTimePath;
    _addresses[1] = "https://" + secondary + kTimePath;
    _addresses[2] = "http://" + primary + kTimePath;
    _addresses[3] = "http://" + secondary + kTimePath;
}

NtpManager::NtpManager(NtpNowTimeCallBack* nowCallBack) : NtpManager(nullptr, nowCallBack) {}

NtpManager::~NtpManager() = default;

void NtpManager::request() {
    // Starts again at the first address, even when an earlier request had moved on or used up the
    // list.
    _index = 0;
    request(&NtpManager::callback);
}

void NtpManager::request(ResponseSelector selector) {
    if (_index < 0 || _index >= kAddressCount) {
        // Every address has had its turn: the device clock answers, as after a fourth failure.
        _index = kAddressCount;
        (this->*selector)(nullptr, nullptr);
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(_addresses[_index]);
    request->setResponseCallback(this, [this, selector](HttpClient* client, HttpResponse* response) {
        (this->*selector)(client, response);
    });
    log("--> request server uri: %s", _addresses[_index].c_str());
    HttpClient::getInstance()->send(request);
}

void NtpManager::callback(HttpClient* /*client*/, HttpResponse* response) {
    // A missing response counts as status 0 and takes the same path as a failed one; request
    // relies on this when it passes null.
    const long status = response ? response->getResponseCode() : 0;
    log("--> response code: %ld", status);
    std::string text;
    bool answered = false;
    if (status == 200) {
        const std::vector<char>& body = response->getResponseData();
        text.assign(body.begin(), body.end());
        answered = isTimeServiceText(text);
        // A portal or error page answering 200 would set the clock to year 0.
        if (!answered) log("--> the answer is not a time-service text");
    }
    if (!answered) {
        // A failure at index 0 moves to 1 and asks again; a failure at 3 moves to 4 and falls
        // through to the device clock. The check keeps the index from growing past the end when
        // request calls in with the list used up.
        if (_index < kAddressCount) ++_index;
        if (_index < kAddressCount) {
            log("--> retry count: %d", _index);
            request(&NtpManager::callback);
            // Leaves before the callbacks, so they are told once, when the text is final.
            return;
        }
        text = formatLocalTime(std::time(nullptr));
    }
    log("--> %s", text.c_str());

    updateDaysUpdateData(text);
    // The count is computed before the callback runs, so the callback finds the stored keys up to
    // date. Without a time callback countOverStandardTime does not run, and last_get_time and
    // next_update_time_sec keep their old values.
    if (_timeCallBack) _timeCallBack->callback(this, countOverStandardTime(text));
    if (_nowCallBack) tellNowTime(text);
}

void NtpManager::tellNowTime(const std::string& text) {
    __time_st japan;
    parseTimeText(text, japan);
    const std::time_t moment = japanTimeToCalendar(japan);
    std::tm local{};
    localtime_r(&moment, &local);
    // Forces the local fields to be read as standard time, which moves a summer-time hour into the
    // seconds. At 12:00 UTC in a UTC+1 zone with summer time the fields say 14:00, mktime returns
    // 13:00 UTC, and an offset of 60 minutes brings the result to 14:00.
    local.tm_isdst = 0;
    const std::time_t standard = std::mktime(&local);
    const double seconds = static_cast<double>(standard) + static_cast<double>(deviceOffsetSeconds());
    _nowCallBack->callback(this, seconds);
}

void NtpManager::updateDaysUpdateData(const std::string& text) {
    __time_st now;
    parseTimeText(text, now);
    logFields(" ---- new time ----", now);

    SettingsStore* store = SettingsStore::getInstance();
    const std::string last = store->getStringForKey("last_login_update_time", "");
    if (!last.empty()) {
        __time_st old;
        parseTimeText(last, old);
        logFields(" ---- old time ----", old);
        // A later day only marks the change in the temp_ keys; last_login_update_time itself is
        // written by this method only when it was empty.
        if (countDaysDiff(old, now) >= 1) {
            store->setIntegerForKey("temp_continue_login_days_update", 1);
            store->setStringForKey("temp_last_login_update_time", text);
        }
        if (store->getStringForKey("temp_last_login_update_time", "").empty()) {
            store->setStringForKey("temp_last_login_update_time", text);
        }
    } else {
        store->setStringForKey("last_login_update_time", text);
        store->setIntegerForKey("temp_continue_login_days_update", 0);
        store->setStringForKey("temp_last_login_update_time", "");
        store->setIntegerForKey("sns_posted", 0);
    }
}

int NtpManager::countOverStandardTime(const std::string& text) {
    const __time_st now = parseTimeSt(text);
    logFields(" ---- new time ----", now);
    SettingsStore* store = SettingsStore::getInstance();
    // Seconds left until midnight: 23:59:30 gives 86400 - 3540 - 82800 - 30 = 30, and 00:00:00
    // gives the full 86400.
    store->setIntegerForKey("next_update_time_sec", 86400 - now.minute * 60 - now.hour * 3600 - now.second);

    int count = 0;
    // The new text is the default, so a first call compares the time with itself and counts no
    // days.
    const std::string last = store->getStringForKey("last_get_time", text);
    if (!last.empty()) {
        const __time_st old = parseTimeSt(last);
        logFields(" ---- old time ----", old);
        count = countDaysDiff(old, now);
        if (count == 1) log("    countOverTime  = %d", count);
    }
    log(" ---- result ----");
    // A clock set back gives a negative difference, which is reported as 0; the new time is still
    // stored below.
    if (count < 0) {
        log("    countOverTime = %d -> 0", count);
        count = 0;
    } else {
        log("    countOverTime = %d", count);
    }
    store->setStringForKey("last_get_time", text);
    return count;
}

int NtpManager::countOverHourTime(const std::string& text) {
    const __time_st now = parseTimeSt(text);
    SettingsStore* store = SettingsStore::getInstance();
    const std::string last = store->getStringForKey("last_get_time", text);
    const __time_st old = parseTimeSt(last);
    const long long seconds = static_cast<long long>(parseTime(now)) - parseTime(old);
    // Whole hours only, cut toward zero: 7199 seconds count as 1.
    int count = static_cast<int>(seconds / 3600);
    log(" ---- result ----");
    log("    countOverTime = %d", count);
    // When the new time lies at least an hour before the stored one, last_get_time is kept, unlike
    // in countOverStandardTime.
    if (count < 0) {
        count = 0;
    } else {
        store->setStringForKey("last_get_time", text);
    }
    if (_nowCallBack) {
        logFields(" ---- new time ----", now);
        // The now-callback's seconds are local wall-clock seconds, as after every answer.
        const double parsed = static_cast<double>(parseTime(now)) + static_cast<double>(deviceOffsetSeconds());
        log(" new_parse  = %lf", parsed);
        _nowCallBack->callback(this, parsed);
    }
    return count;
}

void NtpManager::forceUpdate() {
    const std::string text = getLocalTime();
    const int count = countOverHourTime(text);
    // The count here is in hours, while the same callback receives days after a network answer.
    if (_timeCallBack) _timeCallBack->callback(this, count);
}

// Frees the time callback, so the object given to the constructor must come from new and belong to
// this manager. Null then makes callback and forceUpdate skip it, and a second close deletes
// nothing. _nowCallBack is left untouched.
void NtpManager::close() {
    delete _timeCallBack;
    _timeCallBack = nullptr;
}
