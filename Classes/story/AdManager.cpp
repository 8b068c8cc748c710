#include "Classes/story/AdManager.h"

#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// The built-in Ad Generation slot of the rectangle advert, and its advert kind.
constexpr const char* kAdgRectangleLocationId = "48203";
constexpr int kAdgKindRectangle = 1;

constexpr const char* kAdMovieShowKey = "is_ad_movie_show";
constexpr const char* kMoviePlayCountKey = "movie_play_count";

constexpr int kRequestCodes = 2;
constexpr int kMovieNetworks = 7;

bool isCounted(int code, int network) {
    return code >= 0 && code < kRequestCodes && network >= 0 && network < kMovieNetworks;
}

float countDown(float left, float dt) { return left > dt ? left - dt : 0.0f; }

// A banner place (header or footer): its configuration and the bridge calls of its two
// networks.
struct BannerPlace {
    int (*draw)();
    int (*admobWeight)();
    int (*adgenerationWeight)();
    bool (*onlyAdmob)();
    bool (*onlyAdgeneration)();
    void (*showAdmob)();
    void (*hideAdmob)();
    void (*showAdgeneration)();
    void (*hideAdgeneration)();
};

const BannerPlace kHeader = {
    AppConfigUtils::getShowHeaderBannerAD,
    AppConfigUtils::getHeaderBannerRatioForAdmob,
    AppConfigUtils::getHeaderBannerRatioForAdgenaration,
    AppConfigUtils::isEnableHeaderBannerOnlyAdmob,
    AppConfigUtils::isEnableHeaderBannerOnlyAdgenaration,
    CommonBridge::showAdmobHeader,
    CommonBridge::hideAdmobHeader,
    CommonBridge::showAdgenerationHeader,
    CommonBridge::hideAdgenerationHeader,
};

const BannerPlace kFooter = {
    AppConfigUtils::getShowFooterBannerAD,
    AppConfigUtils::getFooterBannerRatioForAdmob,
    AppConfigUtils::getFooterBannerRatioForAdgenaration,
    AppConfigUtils::isEnableFooterBannerOnlyAdmob,
    AppConfigUtils::isEnableFooterBannerOnlyAdgenaration,
    CommonBridge::showAdmobFooter,
    CommonBridge::hideAdmobFooter,
    CommonBridge::showAdgenerationFooter,
    CommonBridge::hideAdgenerationFooter,
};

// Shows the network drawn for the place; the other one is hidden first unless the drawn one
// is the only one configured (then the other was never shown).
void showBanner(const BannerPlace& place) {
    switch (place.draw()) {
        case 1:
            if (!place.onlyAdgeneration()) place.hideAdmob();
            place.showAdgeneration();
            break;
        case 0:
            if (!place.onlyAdmob()) place.hideAdgeneration();
            place.showAdmob();
            break;
        default:
            break;
    }
}

void hideBanner(const BannerPlace& place) {
    if (place.admobWeight() > 0) place.hideAdmob();
    if (place.adgenerationWeight() > 0) place.hideAdgeneration();
}

}  // namespace

std::atomic<bool> AdManager::isMovieFinished{false};
std::atomic<bool> AdManager::isMovieFinishedSuccess{false};
float AdManager::m_movie_wait_counter[2][7] = {};
float AdManager::m_get_movie_wait_counter = 0;

AdManager* AdManager::getInstance() {
    static AdManager* instance = [] {
        auto* manager = new AdManager();
        if (!manager->init()) log("AdManager::getInstance: the node did not initialise");
        return manager;  // keeps its first reference for the whole process
    }();
    return instance;
}

bool AdManager::init() {
    if (!Node::init()) return false;
    isExternalScreenOpen = false;
    isMovieFinished = false;
    isMovieFinishedSuccess = false;
    m_moviePlayCount = SettingsStore::getInstance()->getIntegerForKey(kMoviePlayCountKey, 0);
    loadAdMovieShow();
    resetAllMovieWaitTime();
    return true;
}

bool AdManager::publishMovieResult(std::atomic<bool>& finished, std::atomic<bool>& success, bool shown) {
    if (finished.load(std::memory_order_acquire) && success.load(std::memory_order_relaxed)) return false;
    success.store(shown, std::memory_order_relaxed);
    finished.store(true, std::memory_order_release);
    return true;
}

void AdManager::onReceiveMovieFinished(bool shown) {
    if (!publishMovieResult(isMovieFinished, isMovieFinishedSuccess, shown)) return;
    log("AdManager::onReceiveMovieFinished() isSuccess=%d", shown ? 1 : 0);
    setGetWaitMovieTime();
}

void AdManager::onReceiveCloseEndCard(_e_ad_req_code code, _e_ad_movie_type_ network) {
    if (!isCounted(code, network)) return;
    m_movie_wait_counter[code][network] =
        static_cast<float>(code == E_AD_REQ_SIDE ? AppConfigUtils::getMovieAdGetWaitTimeSide(network)
                                                 : AppConfigUtils::getMovieAdGetWaitTimePiece(network));
}

bool AdManager::isWaitMovie(_e_ad_req_code code, _e_ad_movie_type_ network) {
    return isCounted(code, network) && m_movie_wait_counter[code][network] > 0;
}

bool AdManager::isGetWaitMovie() { return m_get_movie_wait_counter > 0; }

void AdManager::setGetWaitMovieTime() {
    m_get_movie_wait_counter = static_cast<float>(AppConfigUtils::getMovieAdGetWaitTime());
}

void AdManager::resetAllMovieWaitTime() {
    for (auto& counters : m_movie_wait_counter)
        for (float& counter : counters) counter = 0;
    setGetWaitMovieTime();
}

void AdManager::updateMovieWaitTime(float dt) {
    for (auto& counters : m_movie_wait_counter)
        for (float& counter : counters) counter = countDown(counter, dt);
    m_get_movie_wait_counter = countDown(m_get_movie_wait_counter, dt);
}

void AdManager::resetMoviePlayCount() {
    m_moviePlayCount = 0;
    SettingsStore::getInstance()->setIntegerForKey(kMoviePlayCountKey, 0);
}

void AdManager::receiveAdMessage(const char* message, const char* id) {
    log("AdManager::receiveAdMessage()**::retmsg::%s:retid::%s", message ? message : "", id ? id : "");
}

void AdManager::showAdmobHeader() {
    log("AdManager::showAdmobHeader()");
    showBanner(kHeader);
}

void AdManager::hideAdmobHeader() {
    log("AdManager::hideAdmobHeader()");
    hideBanner(kHeader);
}

void AdManager::showAdmobFooter() {
    log("AdManager::showAdmobFooter()");
    showBanner(kFooter);
}

void AdManager::hideAdmobFooter() {
    log("AdManager::hideAdmobFooter()");
    hideBanner(kFooter);
}

void AdManager::showRectangle(bool show) { showRectangle(show, kAdgRectangleLocationId, kAdgKindRectangle); }

void AdManager::showRectangle(bool show, const char* locationId, int kind) {
    log("showRectangle isShow:%d", show ? 1 : 0);
    const int type = AppConfigUtils::getShowRectangleAd();
    log("showRectangle: ad_type = %d", type);
    switch (type) {
        case 3:
            CommonBridge::showAppLovinRect(show);
            break;
        case 1:
            CommonBridge::showAdgRect(show, locationId, kind);
            break;
        case 0:
            if (show) {
                CommonBridge::showAdmobRect();
            } else {
                CommonBridge::hideAdmobRect();
            }
            break;
        default:
            break;
    }
}

void AdManager::setVisibleAmoadIcon(bool visible, int x, int y) {
    log("AdManager::setVisibleAmoadIcon(%d, %d, %d)", visible ? 1 : 0, x, y);
}

void AdManager::showAdmobInterstatial() {
    log("AdManager::showAdmobInterstatial()");
    isExternalScreenOpen = true;
    showStoryEndInterstitial();
}

void AdManager::showAdWall() {
    log("AdManager::showAdWall()");
    showStoryEndInterstitial();
}

void AdManager::showStoryEndInterstitial() {
    switch (AppConfigUtils::getShowStoryEndInterstitalAD()) {
        case 1:
            CommonBridge::showAdgenerationInterstatial();
            break;
        case 0:
            if (CommonBridge::isReadyAdmobInterstatial()) CommonBridge::showAdmobInterstatial();
            break;
        default:
            break;
    }
}

void AdManager::setAdMovieShow(bool shown) {
    m_isAdMovieShow = shown;
    SettingsStore::getInstance()->setBoolForKey(kAdMovieShowKey, shown);
}

void AdManager::loadAdMovieShow() { m_isAdMovieShow = SettingsStore::getInstance()->getBoolForKey(kAdMovieShowKey, false); }
