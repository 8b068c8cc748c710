#include "Classes/foundation/AppConfigUtils.h"

#include <climits>
#include <cstdlib>

#include "Classes/foundation/AppConfig.h"

namespace {

AppConfig* config() { return AppConfig::getInstance(); }

int adRatio(const char* place, const char* network) { return config()->getInt("ad", place, network, nullptr); }

std::string adText(const char* key) {
    const char* text = config()->getString("ad", key, nullptr);
    return text ? text : "";
}

// A weighted draw between AdMob (0) and Ad Generation (1); -1 when neither has weight.
int drawAdmobOrAdgeneration(int admob, int adgeneration) {
    if (adgeneration == 0 && admob > 0) return 0;
    if (admob == 0 && adgeneration > 0) return 1;
    if (admob + adgeneration <= 0) return -1;
    return std::rand() % (admob + adgeneration) < admob ? 0 : 1;
}

// The configuration's key word of each reward-movie network, by _e_ad_movie_type_.
const char* movieKeyWord(int network) {
    static const char* const words[] = {"adcolony", "maio", "vungle", "smaad", "chartboost", "admob", "applovin"};
    return network >= 0 && network < 7 ? words[network] : nullptr;
}

double movieDouble(const char* table, int network) {
    const char* word = movieKeyWord(network);
    return word ? config()->getDouble("ad", "movie", table, word, nullptr) : 0.0;
}

}  // namespace

std::string AppConfigUtils::getIdAdmobOrAdxHeaderBanner() { return adText("id_admob_or_adx_header_banner"); }
std::string AppConfigUtils::getIdAdmobOrAdxFooterBanner() { return adText("id_admob_or_adx_footer_banner"); }
std::string AppConfigUtils::getIdAdmobOrAdxRectangle() { return adText("id_admob_or_adx_rectangle"); }

int AppConfigUtils::getHeaderBannerRatioForAdmob() { return adRatio("header_banner", "admob"); }
int AppConfigUtils::getHeaderBannerRatioForAdgenaration() { return adRatio("header_banner", "adgeneration"); }
int AppConfigUtils::getFooterBannerRatioForAdmob() { return adRatio("footer_banner", "admob"); }
int AppConfigUtils::getFooterBannerRatioForAdgenaration() { return adRatio("footer_banner", "adgeneration"); }
int AppConfigUtils::getStoryEndInterstitalRatioForAdmob() { return adRatio("story_end_interstitial", "admob"); }
int AppConfigUtils::getStoryEndInterstitalRatioForAdgenaration() {
    return adRatio("story_end_interstitial", "adgeneration");
}
int AppConfigUtils::getRectangleAdRatioForAdmob() { return adRatio("rectangle_ad", "admob"); }
int AppConfigUtils::getRectangleAdRatioForAdgenaration() { return adRatio("rectangle_ad", "adgeneration"); }
int AppConfigUtils::getRectangleAdRatioForAppLovin() { return adRatio("rectangle_ad", "applovin"); }

bool AppConfigUtils::isEnableHeaderBannerOnlyAdmob() {
    return getHeaderBannerRatioForAdgenaration() == 0 && getHeaderBannerRatioForAdmob() > 0;
}
bool AppConfigUtils::isEnableHeaderBannerOnlyAdgenaration() {
    return getHeaderBannerRatioForAdmob() == 0 && getHeaderBannerRatioForAdgenaration() > 0;
}
bool AppConfigUtils::isEnableFooterBannerOnlyAdmob() {
    return getFooterBannerRatioForAdgenaration() == 0 && getFooterBannerRatioForAdmob() > 0;
}
bool AppConfigUtils::isEnableFooterBannerOnlyAdgenaration() {
    return getFooterBannerRatioForAdmob() == 0 && getFooterBannerRatioForAdgenaration() > 0;
}
bool AppConfigUtils::isEnableStoryEndInterstitalOnlyAdmob() {
    return getStoryEndInterstitalRatioForAdgenaration() == 0 && getStoryEndInterstitalRatioForAdmob() > 0;
}
bool AppConfigUtils::isEnableStoryEndInterstitalOnlyAdgenaration() {
    return getStoryEndInterstitalRatioForAdmob() == 0 && getStoryEndInterstitalRatioForAdgenaration() > 0;
}
bool AppConfigUtils::isEnableRectangleAdOnlyAdmob() {
    return getRectangleAdRatioForAdgenaration() == 0 && getRectangleAdRatioForAppLovin() == 0 &&
           getRectangleAdRatioForAdmob() > 0;
}
bool AppConfigUtils::isEnableRectangleAdOnlyAdgenaration() {
    return getRectangleAdRatioForAdmob() == 0 && getRectangleAdRatioForAppLovin() == 0 &&
           getRectangleAdRatioForAdgenaration() > 0;
}
bool AppConfigUtils::isEnableRectangleAdOnlyAppLovin() {
    return getRectangleAdRatioForAdmob() == 0 && getRectangleAdRatioForAdgenaration() == 0 &&
           getRectangleAdRatioForAppLovin() > 0;
}

int AppConfigUtils::getShowHeaderBannerAD() {
    return drawAdmobOrAdgeneration(getHeaderBannerRatioForAdmob(), getHeaderBannerRatioForAdgenaration());
}

int AppConfigUtils::getShowFooterBannerAD() {
    return drawAdmobOrAdgeneration(getFooterBannerRatioForAdmob(), getFooterBannerRatioForAdgenaration());
}

int AppConfigUtils::getShowStoryEndInterstitalAD() {
    return drawAdmobOrAdgeneration(getStoryEndInterstitalRatioForAdmob(), getStoryEndInterstitalRatioForAdgenaration());
}

int AppConfigUtils::getShowRectangleAd() {
    if (isEnableRectangleAdOnlyAdmob()) return 0;
    if (isEnableRectangleAdOnlyAdgenaration()) return 1;
    if (isEnableRectangleAdOnlyAppLovin()) return 3;
    // AppLovin takes no part in a draw.
    return drawAdmobOrAdgeneration(getRectangleAdRatioForAdmob(), getRectangleAdRatioForAdgenaration());
}

int AppConfigUtils::getLatestVersion() { return config()->getInt("latest_version", nullptr); }

int AppConfigUtils::getMovieMode() { return config()->getInt("ad", "movie", "movie_mode", nullptr); }
double AppConfigUtils::getMovieAdGetWaitTime() { return config()->getDouble("ad", "movie", "get_wait_time", nullptr); }
double AppConfigUtils::getMovieAdGetWaitTimePiece(int network) { return movieDouble("get_wait_time_piece", network); }
double AppConfigUtils::getMovieAdGetWaitTimeSide(int network) { return movieDouble("get_wait_time_side", network); }
int AppConfigUtils::getAdRewardedVideoRetryTimerExpires() {
    const double ms = config()->getDouble("ad", "movie", "retry_wait_time", nullptr) * 1000;
    // A value no int holds would make the conversion undefined: it reads as the default.
    if (!(ms > INT_MIN && ms < INT_MAX)) return 0;
    return static_cast<int>(ms);
}
int AppConfigUtils::getMaioPriorityForPiece() {
    return config()->getInt("ad", "movie", "piece_setting", "maio_priority", nullptr);
}
int AppConfigUtils::getMaioPriorityForSide() {
    return config()->getInt("ad", "movie", "side_setting", "maio_priority", nullptr);
}
