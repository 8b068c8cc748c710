#include "Classes/story/LocalPush.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

constexpr const char* kAppReturnLabel = "push_app_return";
constexpr int kAppReturnDelaySeconds = 259200;  // three days

constexpr const char* kAppReturnLines[] = {
    "「会いたい…待ってるよ」",
    "「今日って時間ある？」",
    "「久しぶりに会いたい」",
    "「忙しそうで心配だ。愚痴いつでも聞くから気軽に遊びに来いよ」",
    "「最近会えてないな…もう俺のこと嫌いになった？」",
};
constexpr int kAppReturnLineCount = sizeof(kAppReturnLines) / sizeof(kAppReturnLines[0]);

constexpr const char* kRecoveryLabel = "push_event_recovery";
constexpr int kRecoveryHour = 21;

// Seconds from `now` (the clock's broken-down time) to 21:00:00 of the next day; -1 when the
// local-time conversion fails.
long long recoveryPushDelay(const std::tm& now) {
    std::tm at = now;
    at.tm_sec = 0;
    at.tm_min = 0;
    at.tm_hour = kRecoveryHour;
    at.tm_mday += 1;  // mktime carries a day past the month's end into the next month
    std::tm from = now;
    // Let the conversion decide daylight saving for each time, so a change overnight moves
    // the delay by its hour and the reminder still fires at 21:00 on the clock.
    from.tm_isdst = -1;
    at.tm_isdst = -1;
    const std::time_t fromSeconds = std::mktime(&from);
    const std::time_t atSeconds = std::mktime(&at);
    if (fromSeconds == static_cast<std::time_t>(-1) || atSeconds == static_cast<std::time_t>(-1)) return -1;
    return static_cast<long long>(atSeconds) - static_cast<long long>(fromSeconds);
}

}  // namespace

void updateLocalPush() {
    log("updateLocalPush() time=%d", kAppReturnDelaySeconds);
    std::string lines[kAppReturnLineCount];
    for (int i = 0; i < kAppReturnLineCount; ++i) lines[i] = LanguageManager::LocalizedString(kAppReturnLines[i], "none");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string& line = lines[std::rand() % kAppReturnLineCount];
    CommonBridge::CancelLocalPush(kAppReturnLabel);
    CommonBridge::RequestLocalPush(kAppReturnDelaySeconds, line.c_str(), kAppReturnLabel);
}

void updateLocalPushForRecovery() {
    const std::tm now = TimeManager::getInstance()->getTime();
    const long long delay = recoveryPushDelay(now);
    if (delay <= 0) {
        log("updateLocalPushForRecovery: no delay for %04d-%02d-%02d %02d:%02d:%02d; the reminder stays as it was",
            now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec);
        return;
    }
    log("updateLocalPushForRecovery() time=%lld", delay);
    const std::string line = LanguageManager::LocalizedString(
        "ハートは毎日0時に回復するぞ♪ 毎日会いに来てくれよな！", "none");
    CommonBridge::CancelLocalPush(kRecoveryLabel);
    CommonBridge::RequestLocalPush(static_cast<int>(delay), line.c_str(), kRecoveryLabel);
}

void updateLocalPushEventNotJoin() {}
