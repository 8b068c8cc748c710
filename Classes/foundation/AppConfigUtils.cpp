/*
 * Turns raw configuration values into decisions for advertising, reward movies and the shop. Small
 * helpers read the "ad" branch by key path, and the public getters name single values on top of
 * them. The banner, interstitial and rectangle choices feed those weights into a random draw that
 * can be replaced through setRandomSource. For reward movies, each network's configured values are
 * joined with its live state from CommonBridge and sorted by value. Nothing is cached here, so
 * each call sees the configuration document as it stands at that moment.
 */
#include "Classes/foundation/AppConfigUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/base/Log.h"

namespace {

// Sizes the two word tables and the request order below. A further network needs an entry in each
// of them and a case in isReady.
constexpr int kMovieNetworkCount = 7;

AppConfigUtils::RandomSource randomSource = nullptr;

// The draws expect numbers from zero up, as std::rand gives. A negative number would leave a
// negative remainder and shift the result towards the first choice.
int nextRandom() { return randomSource ? randomSource() : std::rand(); }

AppConfig* config() { return AppConfig::getInstance(); }

// A missing or non-integer weight reads as 0, which the choices below take as "this network is
// switched off".
int adRatio(const char* place, const char* network) { return config()->getInt("ad", place, network, nullptr); }

// A std::string must not be built from a null pointer, which is what getString gives for a missing
// text. The copy also stays valid when a later answer replaces the document.
std::string orEmpty(const char* text) { return text ? text : ""; }

std::string adText(const char* key) { return orEmpty(config()->getString("ad", key, nullptr)); }

// A draw of the first (`first`) or second (`second`) network by their weights. The sum is
// taken in 64 bits: two large configured weights must not overflow.
int drawBetween(int firstWeight, int secondWeight, int first, int second) {
    // With weights 30 and 70 the sum is 100: remainders 0-29 give the first network and 30-99 the
    // second. The sum must be above zero, or the remainder would divide by zero; both callers
    // check that first.
    const long long sum = static_cast<long long>(firstWeight) + secondWeight;
    return nextRandom() % sum < firstWeight ? first : second;
}

// A weighted draw between AdMob (0) and Ad Generation (1); -1 when neither has weight.
int drawAdmobOrAdgeneration(int admob, int adgeneration) {
    // A lone positive weight is answered without using up a random number. The sum test then also
    // catches negative weights: 3 and -5 give -1 rather than a draw.
    if (adgeneration == 0 && admob > 0) return 0;
    if (admob == 0 && adgeneration > 0) return 1;
    if (static_cast<long long>(admob) + adgeneration <= 0) return -1;
    return drawBetween(admob, adgeneration, 0, 1);
}

// The configuration's key word of each reward-movie network, by _e_ad_movie_type_.
const char* movieKeyWord(int network) {
    // The words are parts of configuration key paths, so they must match its spelling exactly.
    // Null for a number outside the table lets callers treat an unknown network as having no
    // settings.
    static const char* const words[kMovieNetworkCount] = {"adcolony", "maio",  "vungle",  "smaad",
                                                          "chartboost", "admob", "applovin"};
    return network >= 0 && network < kMovieNetworkCount ? words[network] : nullptr;
}

const char* movieDisplayName(int network) {
    // There is no range check here: the number must be 0-6, which the fixed order in
    // createAndSortEcpmAdMovies provides.
    static const char* const names[kMovieNetworkCount] = {"Adcolony", "Maio",  "Vungle",  "Smaad",
                                                          "Chartboost", "Admob", "AppLovin"};
    return names[network];
}

// These values must be written with a fraction or an exponent: 5.0 reads as 5, while a plain 5
// reads as 0.0 and makes the network look unset.
double movieDouble(const char* table, int network) {
    const char* word = movieKeyWord(network);
    return word ? config()->getDouble("ad", "movie", table, word, nullptr) : 0.0;
}

int movieInt(const char* key) { return config()->getInt("ad", "movie", key, nullptr); }

// Maio, AdColony, Smaad and Chartboost are asked per request code; Vungle, AdMob and AppLovin give
// one answer for both. An unknown network counts as not ready.
bool isReady(int network, _e_ad_req_code code) {
    switch (network) {
        case E_AD_MOVIE_VUNGLE: return CommonBridge::isReadyVungle();
        case E_AD_MOVIE_MAIO: return CommonBridge::isReadyMaio(code);
        case E_AD_MOVIE_ADCOLONY: return CommonBridge::isReadyAdColony(code);
        case E_AD_MOVIE_SMAAD: return CommonBridge::isReadySmaad(code);
        case E_AD_MOVIE_CHARTBOOST: return CommonBridge::isReadyCBMovie(code);
        case E_AD_MOVIE_ADMOB: return CommonBridge::isReadyAdmobRewardVideo();
        case E_AD_MOVIE_APPLOVIN: return CommonBridge::isReadyAppLovinRewardVideo();
        default: return false;
    }
}

// A decimal field of the shop date; 0 when it is not a number an int holds.
int dateField(const std::string& field) {
    // from_chars leaves the value untouched when it fails, so the starting 0 is the error answer.
    // It reads "08" as 8 and stops at the first non-digit, so "12x" gives 12, while a leading
    // space gives 0.
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    return value;
}

}  // namespace

// Null goes back to std::rand.
void AppConfigUtils::setRandomSource(RandomSource source) { randomSource = source; }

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
int AppConfigUtils::getStartupInterstitalRatioForAdgenaration() {
    return adRatio("startup_interstitial", "adgeneration");
}
int AppConfigUtils::getStartupInterstitalRatioForChartboost() { return adRatio("startup_interstitial", "chartboost"); }
int AppConfigUtils::getRectangleAdRatioForAdmob() { return adRatio("rectangle_ad", "admob"); }
int AppConfigUtils::getRectangleAdRatioForAdgenaration() { return adRatio("rectangle_ad", "adgeneration"); }
int AppConfigUtils::getRectangleAdRatioForAppLovin() { return adRatio("rectangle_ad", "applovin"); }

// The other weight must be exactly 0: with 0 and 100 the answer is true, but a negative other
// weight makes it false.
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
bool AppConfigUtils::isEnableStartupInterstitalOnlyAdgenaration() {
    return getStartupInterstitalRatioForChartboost() == 0 && getStartupInterstitalRatioForAdgenaration() > 0;
}
bool AppConfigUtils::isEnableStartupInterstitalOnlyChartboost() {
    return getStartupInterstitalRatioForAdgenaration() == 0 && getStartupInterstitalRatioForChartboost() > 0;
}
// With three networks, both of the others must be 0 before one counts as alone.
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

// AppLovin is chosen when it alone has weight. With AdMob 50, Ad Generation 0 and AppLovin 50 no
// network is alone, so the draw sees 50 and 0 and answers 0, AdMob.
int AppConfigUtils::getShowRectangleAd() {
    if (isEnableRectangleAdOnlyAdmob()) return 0;
    if (isEnableRectangleAdOnlyAdgenaration()) return 1;
    if (isEnableRectangleAdOnlyAppLovin()) return 3;
    // AppLovin takes no part in a draw.
    return drawAdmobOrAdgeneration(getRectangleAdRatioForAdmob(), getRectangleAdRatioForAdgenaration());
}

// Answers 1 for Ad Generation, as the other choices do, and 2 for Chartboost, so 0 does not occur
// here. Weights 40 and 60 give 1 for remainders 0-39 and 2 for 40-99.
int AppConfigUtils::getShowStartupInterstitalAD() {
    const int adgeneration = getStartupInterstitalRatioForAdgenaration();
    const int chartboost = getStartupInterstitalRatioForChartboost();
    if (chartboost == 0 && adgeneration > 0) return 1;
    if (adgeneration == 0 && chartboost > 0) return 2;
    if (static_cast<long long>(adgeneration) + chartboost <= 0) return -1;
    return drawBetween(adgeneration, chartboost, 1, 2);
}

// Picks an index with a chance proportional to its weight, or -1 for no weights or a sum not above
// zero. With {20, 0, 30} the sum is 50; a remainder of 25 goes to 5, stays 5 at the zero weight,
// then drops to -25 and gives index 2. A remainder of 19 gives index 0.
int AppConfigUtils::selectIndex(const int* weights, int count) {
    if (!weights || count <= 0) return -1;
    long long sum = 0;
    for (int i = 0; i < count; ++i) sum += weights[i];
    if (sum <= 0) return -1;
    long long r = nextRandom() % sum;
    for (int i = 0; i < count; ++i) {
        r -= weights[i];
        // The test is strictly below zero, so an entry of weight 0 is not picked: it leaves the
        // non-negative remainder unchanged.
        if (r < 0) return i;
    }
    return -1;
}

int AppConfigUtils::getLatestVersion() { return config()->getInt("latest_version", nullptr); }

int AppConfigUtils::getMovieMode() { return movieInt("movie_mode"); }
double AppConfigUtils::getMovieAdGetWaitTime() { return config()->getDouble("ad", "movie", "get_wait_time", nullptr); }
double AppConfigUtils::getMovieAdGetWaitTimePiece(int network) { return movieDouble("get_wait_time_piece", network); }
double AppConfigUtils::getMovieAdGetWaitTimeSide(int network) { return movieDouble("get_wait_time_side", network); }
// The configured value is multiplied by 1000 and cut to a whole number, so 2.5 becomes 2500. A
// missing value gives 0.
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
int AppConfigUtils::getMaxMoviePlayCount() { return movieInt("max_play_movie_count"); }
int AppConfigUtils::getSideStoryMaxMoviePlayCount() { return movieInt("side_max_play_movie_count"); }
int AppConfigUtils::getVungleLimitForSide() {
    return config()->getInt("ad", "movie", "side_setting", "vungle_limit", nullptr);
}
double AppConfigUtils::getEcpmTicketPiece(int network) { return movieDouble("ecpm_piece", network); }
double AppConfigUtils::getEcpmSideStoryTicket(int network) { return movieDouble("ecpm_side", network); }

// Value in either kind of request is enough: 4.5 for pieces and 0.0 for the side story still
// enables the network. The key word check rejects unknown numbers before any value is read.
bool AppConfigUtils::isEnableMovieAd(int network) {
    if (!movieKeyWord(network)) return false;
    return getEcpmTicketPiece(network) + getEcpmSideStoryTicket(network) > 0;
}

// Appends one entry per network to the list and then sorts the whole list, so entries already in
// it are kept and sorted too. Pass an empty list to get just this request's networks. A code other
// than the two handled ones leaves the list untouched.
void AppConfigUtils::createAndSortEcpmAdMovies(int code, std::vector<ad_movie_ecpm_info>& movies) {
    const char* ecpmKey = nullptr;
    const char* waitKey = nullptr;
    int maioPriority = 0;
    if (code == E_AD_REQ_PIECE) {
        ecpmKey = "ecpm_piece";
        waitKey = "get_wait_time_piece";
        maioPriority = getMaioPriorityForPiece();
    } else if (code == E_AD_REQ_SIDE) {
        ecpmKey = "ecpm_side";
        waitKey = "get_wait_time_side";
        maioPriority = getMaioPriorityForSide();
    } else {
        return;
    }
    const auto request = static_cast<_e_ad_req_code>(code);

    // This order decides ties, because the sort below is stable. If Maio has 3.0 and Vungle and
    // AdColony 1.5 each, the result starts Maio, Vungle, AdColony; with no values configured, this
    // order comes out unchanged.
    static const int order[kMovieNetworkCount] = {E_AD_MOVIE_VUNGLE,     E_AD_MOVIE_MAIO,  E_AD_MOVIE_ADCOLONY,
                                                  E_AD_MOVIE_SMAAD,      E_AD_MOVIE_CHARTBOOST,
                                                  E_AD_MOVIE_ADMOB,      E_AD_MOVIE_APPLOVIN};
    for (int network : order) {
        ad_movie_ecpm_info info;
        // Networks without value or not ready are entered as well, so a reader of the list has to
        // look at the value and the flags and not just take the first entry.
        info.ecpm = movieDouble(ecpmKey, network);
        info.type = network;
        info.isReady = isReady(network, request);
        info.wait = movieDouble(waitKey, network);
        info.name = movieDisplayName(network);
        if (network == E_AD_MOVIE_MAIO) {
            // The priority picks which of Maio's two resting states still lets it play.
            const int state = CommonBridge::getMaioState(request);
            // State 1 is usable under either priority. Priority 0, also the answer when the
            // setting is missing, adds state 2; any other priority adds state 3 instead.
            info.isUsable = state == 1 || state == (maioPriority == 0 ? 2 : 3);
        }
        movies.push_back(info);
    }
    std::stable_sort(movies.begin(), movies.end(),
                     [](const ad_movie_ecpm_info& a, const ad_movie_ecpm_info& b) { return a.ecpm > b.ecpm; });
}

int AppConfigUtils::getMaxPieceNum() { return config()->getInt("piece", "max_piece_num", nullptr); }

std::string AppConfigUtils::getLocalPushMessageForNotJoinEvent() {
    return orEmpty(config()->getString("local_push", "msg_for_not_join_event", nullptr));
}

std::string AppConfigUtils::getShopOutputIdLimit() { return orEmpty(config()->getString("shop_output_id_limit", nullptr)); }

// True up to and including the configured last day, given as year/month/day. A text that cannot be
// read as such a date turns the feature off, so a missing setting cannot switch it on by accident.
bool AppConfigUtils::isEnableShopOutputId() {
    // Parts after the third are ignored.
    const std::vector<std::string> parts = split(getShopOutputIdLimit(), '/');
    if (parts.size() < 3) {
        zorvi::log("isEnableShopOutputId: Error config param format[1]. ret=false");
        return false;
    }
    const int year = dateField(parts[0]);
    const int month = dateField(parts[1]);
    const int day = dateField(parts[2]);
    // Zero is what dateField gives for an unreadable field, so a literal 0 is refused along with
    // it. Month and day are not checked against the calendar.
    if (year == 0 || month == 0 || day == 0) {
        zorvi::log("isEnableShopOutputId: Error config param format[2]. ret=false");
        return false;
    }
    // std::tm counts years from 1900 and months from 0, so both are shifted to match the
    // configured numbers; the day of the month already starts at 1.
    const std::tm today = TimeManager::getInstance()->getTime();
    const int todayYear = today.tm_year + 1900;
    const int todayMonth = today.tm_mon + 1;
    // The largest differing unit decides. In the same year, today in month 3 passes a limit in
    // month 4 whatever the days are; the days count when year and month are equal.
    if (todayYear != year) return todayYear < year;
    if (todayMonth != month) return todayMonth < month;
    return today.tm_mday <= day;
}
