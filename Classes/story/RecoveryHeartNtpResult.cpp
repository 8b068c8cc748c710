/*
 * Turns each time answer into a yes or no about a new calendar day and resets the daily state on a
 * yes. callback reads the stored time, overwrites it with the new one, compares both as year and
 * day of year, and calls refillForNewDay when the new one is later. The stored text is the only
 * thing carried from one answer to the next; the class keeps no fields.
 */
#include "Classes/story/RecoveryHeartNtpResult.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kPrevLaunchTimeKey = "prev_launch_time";

// The stored seconds, or the fallback when the key is absent or holds no whole number.
std::int64_t readSeconds(const std::string& key, std::int64_t fallback) {
    const std::string text = SettingsStore::getInstance()->getStringForKey(key, "");
    if (text.empty()) return fallback;
    // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would
    // otherwise spoil a good value. Text after the digits is accepted: "12ab" reads as 12.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return fallback;
    return value;
}

// The seconds already carry the local offset, so gmtime_r is used; a local conversion would apply
// the offset twice.
std::tm brokenDownUtc(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm fields{};
    gmtime_r(&t, &fields);
    return fields;
}

}  // namespace

void RecoveryHeartNtpResult::callback(NtpManager* /*manager*/, double seconds) {
    // Returns before the store is touched, so the previous time survives a NaN or infinite answer,
    // which has no integer value to convert to.
    if (!std::isfinite(seconds)) return;
    const std::int64_t now = static_cast<std::int64_t>(std::trunc(seconds));
    // Must be read before the next line overwrites it. With nothing stored, the fallback makes
    // prev equal to now, so the days match.
    const std::int64_t prev = readSeconds(kPrevLaunchTimeKey, now);
    SettingsStore::getInstance()->setStringForKey(kPrevLaunchTimeKey, std::to_string(now));

    const std::tm tmPrev = brokenDownUtc(prev);
    const std::tm tmNow = brokenDownUtc(now);
    // The year is compared first because tm_yday restarts at 0: from 31 December 2023 (123, 364)
    // to 1 January 2024 (124, 0) the day number falls, yet the year makes it a later day.
    const bool isPassedDays = tmNow.tm_year > tmPrev.tm_year ||
                              (tmNow.tm_year == tmPrev.tm_year && tmNow.tm_yday > tmPrev.tm_yday);
    log("RecoveryHeartNtpResult: isPassedDays = %d", isPassedDays ? 1 : 0);
    log("    tm_prev: tm_year = %d, tm_yday = %d", tmPrev.tm_year, tmPrev.tm_yday);
    log("    tm_now : tm_year = %d, tm_yday = %d", tmNow.tm_year, tmNow.tm_yday);
    if (isPassedDays) refillForNewDay();
}

void RecoveryHeartNtpResult::refillForNewDay() {
    SettingsStore* store = SettingsStore::getInstance();
    store->setBoolForKey("login_firsttime_inday", true);
    RecoveryTimeManager::updateHeartStockNum(5);
    AdManager::getInstance()->setAdMovieShow(false);
    setStoryPlayCountToday(0);
    store->setIntegerForKey("is_recovery_btn_notify", 0);
    store->setIntegerForKey("is_recovery_time_notify", 0);
    store->setIntegerForKey("sns_posted", 0);
    updateShowSideStoryNotifyPopupAfterCount();
    EventUtils::updateShowEventStoryNotifyPopupAfterCount();
    AdInterstitalViewController::getInstance()->resetAllStoryEndCounter();

    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    // The resets above hold whatever is on screen; only a running title scene is rebuilt, and
    // other scenes carry on undisturbed.
    if (!running || !running->getChildByTag(TitleScene::TAG)) return;
    if (EventManager::getInstance()->isHasNewEvent()) {
        log("新しいイベントがあるよ！！！");
        store->setIntegerForKey("select_typeof_story", 1);
    }
    Scene* title = TitleScene::scene(-1);
    if (title) director->replaceScene(TransitionFade::create(0.5f, title));
}
