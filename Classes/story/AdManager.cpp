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
    switch (AppConfigUtils::getShowHeaderBannerAD()) {
        case 1:
            if (!AppConfigUtils::isEnableHeaderBannerOnlyAdgenaration()) CommonBridge::hideAdmobHeader();
            CommonBridge::showAdgenerationHeader();
            break;
        case 0:
            if (!AppConfigUtils::isEnableHeaderBannerOnlyAdmob()) CommonBridge::hideAdgenerationHeader();
            CommonBridge::showAdmobHeader();
            break;
        default:
            break;
    }
}

void AdManager::hideAdmobHeader() {
    log("AdManager::hideAdmobHeader()");
    if (AppConfigUtils::getHeaderBannerRatioForAdmob() > 0) CommonBridge::hideAdmobHeader();
    if (AppConfigUtils::getHeaderBannerRatioForAdgenaration() > 0) CommonBridge::hideAdgenerationHeader();
}

void AdManager::showAdmobFooter() {
    log("AdManager::showAdmobFooter()");
    switch (AppConfigUtils::getShowFooterBannerAD()) {
        case 1:
            if (!AppConfigUtils::isEnableFooterBannerOnlyAdgenaration()) CommonBridge::hideAdmobFooter();
            CommonBridge::showAdgenerationFooter();
            break;
        case 0:
            if (!AppConfigUtils::isEnableFooterBannerOnlyAdmob()) CommonBridge::hideAdgenerationFooter();
            CommonBridge::showAdmobFooter();
            break;
        default:
            break;
    }
}

void AdManager::hideAdmobFooter() {
    log("AdManager::hideAdmobFooter()");
    if (AppConfigUtils::getFooterBannerRatioForAdmob() > 0) CommonBridge::hideAdmobFooter();
    if (AppConfigUtils::getFooterBannerRatioForAdgenaration() > 0) CommonBridge::hideAdgenerationFooter();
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
