/*
 * Compares the installed version code with the stored one at launch and sets up first-run state
 * before recording the new code. checkVersionUp reads "old_version", lets initUserData decide
 * between new user, old user and no change, and only then raises the stored value. All state lives
 * in SettingsStore, so the outcome of one launch steers the next.
 */
#include "Classes/foundation/VersionUpManager.h"

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// An update from an install older than the first-run flags is given at least this many
// consecutive login days.
constexpr int kOldUserLoginDays = 6;

// The first-run flags: a new install sees every first-time notice, an install updated from
// before the flags existed counts as having seen them all.
void writeFirstRunFlags(bool oldUser) {
    SettingsStore* store = SettingsStore::getInstance();
    const int seen = oldUser ? 1 : 0;
    // This key also serves as the marker that the whole set has been written: initUserData looks
    // for it, so it must be stored in both cases.
    store->setIntegerForKey("is_tap_chara_select", seen);
    store->setIntegerForKey("is_recovery_btn_notify", 0);
    store->setIntegerForKey("is_already_recovery_btn_notify_view", seen);
    store->setIntegerForKey("is_recovery_time_notify", 0);
    store->setIntegerForKey("is_already_recovery_time_notify_view", seen);
    store->setIntegerForKey("is_already_shop_page_view", seen);
    store->setIntegerForKey("is_already_movie_ad_btn_tap", seen);
    EventUtils::setShowEventStoryNotifyPopupAfterCount(0);
    EventUtils::setShowOpenPopup(oldUser);
    store->setBoolForKey("is_main_story_started", oldUser);
    store->setBoolForKey("is_event_story_started", oldUser);
    SideStoryAdConfig::setShowDescPopup(oldUser);
}

}  // namespace

bool VersionUpManager::checkVersionUp() {
    SettingsStore* store = SettingsStore::getInstance();
    const int versionCode = CommonBridge::getVersionCode();
    const int oldVersion = store->getIntegerForKey("old_version", 0);
    if (oldVersion == 0) {
        TakeoverUtils::setAlreadyResetOldTransferId(true);
        TermsOfServicePopup::setLastPrivacyPolicyVersion(0);
    }
    // Runs on every launch, also when the version has not changed, and gets the value read before
    // "old_version" is raised; after that a fresh install would look like an update.
    initUserData(oldVersion, versionCode);
    log("version %d -> %d", oldVersion, versionCode);
    // With 0 stored and 120 installed the result is true; the next launch compares 120 with 120
    // and returns false. A lower installed code also leaves the stored value alone.
    if (versionCode <= oldVersion) return false;
    store->setIntegerForKey("old_version", versionCode);
    ReviewManager::resetReview();
    return true;
}

void VersionUpManager::initUserData(int oldVersion, int) {
    SettingsStore* store = SettingsStore::getInstance();
    if (oldVersion != 0) {
        // The default -1 tells a missing key from a stored 0, so a new user's flags are not
        // overwritten by old-user values on a later launch.
        if (store->getIntegerForKey("is_tap_chara_select", -1) != -1) {
            log("No init reset.");
            return;
        }
        // Only raises the count: 3 becomes 6, while 10 stays 10.
        if (store->getIntegerForKey("continue_login_days", 0) < kOldUserLoginDays)
            store->setIntegerForKey("continue_login_days", kOldUserLoginDays);
        log("Init reset for Old User.");
        writeFirstRunFlags(true);
    } else {
        log("Init reset for New User.");
        writeFirstRunFlags(false);
    }
    store->flush();
}

bool VersionUpManager::isAppLatestVersion() {
    const int latest = AppConfigUtils::getLatestVersion();
    const int current = CommonBridge::getVersionCode();
    log("latest_version=%d -> now_version=%d", latest, current);
    // A build ahead of the configured version also counts as the latest.
    return current >= latest;
}
