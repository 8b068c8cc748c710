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
    loadAdMovieShow();
    return true;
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
