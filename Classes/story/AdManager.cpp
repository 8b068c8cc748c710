/*
 * Picks a network for each advert placement from the configuration, passes the request to the Java
 * bridge, and turns reward-movie results into heart pieces. The result handlers are static and
 * only fill flags and wait counters; update() takes them up in the next frame, so rewards and
 * popups come from the frame loop. A reward movie is picked in two steps: chooseMovie walks a
 * sorted candidate list, then playMovie asks the chosen network once more before showing it.
 */
#include "Classes/story/AdManager.h"

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/story/MovieAdAddTicketPopup.h"
#include "Classes/story/MovieAdFinishPopup.h"
#include "Classes/story/TicketPieceManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// The built-in Ad Generation slots (location identifiers) and the advert kind of each.
// The header, footer and start-up identifiers are placeholders until the real slots exist.
constexpr const char* kAdgHeaderLocationId = "48201";
constexpr const char* kAdgFooterLocationId = "48202";
constexpr const char* kAdgRectangleLocationId = "48203";
constexpr const char* kAdgStartupLocationId = "48204";
constexpr int kAdgKindHeader = 4;
constexpr int kAdgKindFooter = 5;
constexpr int kAdgKindRectangle = 1;
constexpr int kAdgKindStartup = 2;

constexpr const char* kForegroundEvent = "EVENT_WINDOW_FOREGROUND";

constexpr const char* kAdMovieShowKey = "is_ad_movie_show";
constexpr const char* kMoviePlayCountKey = "movie_play_count";

// Both bounds must equal the dimensions of m_movie_wait_counter, and the second also the number of
// rows in kMovieNetworkTable, because isCounted admits every index below them.
constexpr int kRequestCodes = 2;
constexpr int kMovieNetworks = 7;

// Guards the array and table lookups, negative values included: (1, 6) passes, while (2, 0) and
// (0, 7) are refused.
bool isCounted(int code, int network) {
    return code >= 0 && code < kRequestCodes && network >= 0 && network < kMovieNetworks;
}

// Stops at exactly 0, which the "> 0" tests of the waits rely on. With a frame of 0.02 s, 0.50 s
// becomes 0.48 s and 0.01 s becomes 0.
float countDown(float left, float dt) { return left > dt ? left - dt : 0.0f; }

// A banner place (header or footer): its configuration and the bridge calls of its two
// networks.
struct BannerPlace {
    // The tables below fill these fields by position, and many share one signature, so two swapped
    // entries would still compile. showBanner reads the result of draw as 1 for Ad Generation and
    // 0 for AdMob.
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
    // draw() is called once per show because a second call could name the other network. Hiding
    // comes before showing, so the place does not keep an earlier banner under the new one when
    // the draw changes. Any other value leaves the place as it is.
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

// The network drawn by showBanner is not remembered, so the weights decide: with 70 and 30 both
// hide calls are made, with 100 and 0 only the AdMob one.
void hideBanner(const BannerPlace& place) {
    if (place.admobWeight() > 0) place.hideAdmob();
    if (place.adgenerationWeight() > 0) place.hideAdgeneration();
}

// A reward-movie network's readiness and show wrapper for a request code, and the line logged
// when it turns out not ready at show time.
struct MovieNetwork {
    bool (*ready)(_e_ad_req_code);
    void (*show)(_e_ad_req_code);
    const char* cannotPlay;
};

// playMovie uses the movie type as the index, so the rows must stay in the order of
// _e_ad_movie_type_. The lambdas adapt readiness calls that take no request code; those networks
// give one answer for both codes.
const MovieNetwork kMovieNetworkTable[kMovieNetworks] = {
    {CommonBridge::isReadyAdColony, CommonBridge::showAdColony, "Can't play AdColony!!"},
    {CommonBridge::isReadyMaio, CommonBridge::showMaio, "Can't play Maio!!"},
    {[](_e_ad_req_code) { return CommonBridge::isReadyVungle(); }, CommonBridge::showVungle, "Can't play Vungle!!"},
    {CommonBridge::isReadySmaad, CommonBridge::showSmaad, "Can't play Smaad!!"},
    {CommonBridge::isReadyCBMovie, CommonBridge::showCBMovie, "Can't play Chartboost!!"},
    {[](_e_ad_req_code) { return CommonBridge::isReadyAdmobRewardVideo(); }, CommonBridge::showAdmobRewardVideo,
     "Can't play Admob Reward Video!!"},
    {[](_e_ad_req_code) { return CommonBridge::isReadyAppLovinRewardVideo(); }, CommonBridge::showAppLovinRewardVideo,
     "Can't play AppLovin Reward Video!!"},
};

// The format must hold exactly two %f conversions, width first and height second.
void logWithWindowSize(const char* format) {
    const Size window = Director::getInstance()->getWinSize();
    log(format, static_cast<double>(window.width), static_cast<double>(window.height));
}

}  // namespace

// The comparison is strict, as std::sort requires: two equal values are ordered neither way.
bool compare_to_down(const ad_movie_ecpm_info& a, const ad_movie_ecpm_info& b) { return a.ecpm > b.ecpm; }

bool compare_to_up(const ad_movie_ecpm_info& a, const ad_movie_ecpm_info& b) { return a.ecpm < b.ecpm; }

std::atomic<bool> AdManager::isMovieFinished{false};
std::atomic<bool> AdManager::isMovieFinishedSuccess{false};
float AdManager::m_movie_wait_counter[2][7] = {};
float AdManager::m_get_movie_wait_counter = 0;

AdManager* AdManager::getInstance() {
    // The static initialiser runs once. A failed init() is only logged and the object is still
    // handed out, without its schedule and observer.
    static AdManager* instance = [] {
        auto* manager = new AdManager();
        if (!manager->init()) log("AdManager::getInstance: the node did not initialise");
        return manager;  // keeps its first reference for the whole process
    }();
    return instance;
}

// May run again on the same object, so each step either overwrites a value or removes the old
// registration before adding a new one.
bool AdManager::init() {
    if (!Node::init()) return false;
    isExternalScreenOpen = false;
    isMovieFinished = false;
    isMovieFinishedSuccess = false;
    m_moviePlayCount = SettingsStore::getInstance()->getIntegerForKey(kMoviePlayCountKey, 0);
    loadAdMovieShow();
    // This also starts the post-movie wait, so isGetWaitMovie() can answer true right after
    // start-up although no movie has played.
    resetAllMovieWaitTime();
    isOnWindowForeground = false;
    isReadyImobileTextPopup = false;
    // The node enters no scene that would start it, so it is marked running by hand. Unscheduling
    // first keeps a repeated init() from registering the update twice; the observer is handled the
    // same way below.
    setRunning(true);
    unscheduleUpdate();
    scheduleUpdate();
    NotificationCenter* center = NotificationCenter::getInstance();
    center->removeObserver(this, kForegroundEvent);
    center->addObserver(this, &AdManager::onWindowForeground, kForegroundEvent);
    return true;
}

void AdManager::onWindowForeground(Ref*) {
    log("******* AdManager::onWindowForeground");
    // Only notes the event; update() changes the other flags, so several events between two frames
    // count as one.
    isOnWindowForeground = true;
}

void AdManager::update(float dt) {
    if (isOnWindowForeground) {
        log("******* AdManager::updateHandler( %f )******* isReadyImobileTextPopup=%d isOnWindowForeground=%d",
            static_cast<double>(dt), isReadyImobileTextPopup ? 1 : 0, isOnWindowForeground ? 1 : 0);
        isExternalScreenOpen = false;
        isReadyImobileTextPopup = false;
        isOnWindowForeground = false;
    }
    procMovieFinished();
    updateMovieWaitTime(dt);
}

void AdManager::procMovieFinished() {
    // The exchange takes and clears the result in one step, so one result gives at most one
    // reward. Its acquire pairs with the release in publishMovieResult and makes the matching
    // success value visible to the relaxed load below. A failed result is used up here too,
    // without popup or count.
    if (!isMovieFinished.exchange(false, std::memory_order_acquire)) return;
    if (!isMovieFinishedSuccess.load(std::memory_order_relaxed)) return;
    log("AdManager::procMovieFinished() isMovieFinishedSuccess=%d", 1);

    TicketPieceManager* pieces = TicketPieceManager::getInstance();
    // The answer picks the popup: above 0 it is shown as the number of tickets gained, otherwise
    // the finish popup shows the piece total, read after the new piece was added.
    const int hearts = pieces->addPiece(1);
    if (hearts > 0) {
        if (MovieAdAddTicketPopup* popup = MovieAdAddTicketPopup::create()) {
            popup->setAddTicketNum(hearts);
            popup->show();
        }
    } else if (MovieAdFinishPopup* popup = MovieAdFinishPopup::create()) {
        popup->setAddPieceNum(pieces->getPieceNum());
        popup->setAddTicketNum(0);
        popup->show();
    }
    // Stands outside the popup branches, so the movie counts even when no popup could be created.
    updateMoviePlayCount();
}

bool AdManager::publishMovieResult(std::atomic<bool>& finished, std::atomic<bool>& success, bool shown) {
    // A waiting success is kept, so a late failure cannot cancel a reward not yet granted. A
    // waiting failure may be replaced: a failure followed by a success leaves finished and success
    // both true, and a further failure is then refused.
    if (finished.load(std::memory_order_acquire) && success.load(std::memory_order_relaxed)) return false;
    success.store(shown, std::memory_order_relaxed);
    // Must stay after the success store: a reader that sees this flag through an acquire then also
    // sees the value that belongs to it.
    finished.store(true, std::memory_order_release);
    return true;
}

void AdManager::onReceiveMovieFinished(bool shown) {
    // A refused result leaves the post-movie wait running as it was.
    if (!publishMovieResult(isMovieFinished, isMovieFinishedSuccess, shown)) return;
    log("AdManager::onReceiveMovieFinished() isSuccess=%d", shown ? 1 : 0);
    setGetWaitMovieTime();
}

void AdManager::onReceiveCloseEndCard(_e_ad_req_code code, _e_ad_movie_type_ network) {
    // An out-of-range pair would write outside the array, so it is ignored.
    if (!isCounted(code, network)) return;
    m_movie_wait_counter[code][network] =
        static_cast<float>(code == E_AD_REQ_SIDE ? AppConfigUtils::getMovieAdGetWaitTimeSide(network)
                                                 : AppConfigUtils::getMovieAdGetWaitTimePiece(network));
}

bool AdManager::isWaitMovie(_e_ad_req_code code, _e_ad_movie_type_ network) {
    // The range test stands first and guards the array access; an unknown pair counts as not
    // resting.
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

// Takes dt from every counter, so it must run once per frame; a second call would make the waits
// pass twice as fast.
void AdManager::updateMovieWaitTime(float dt) {
    for (auto& counters : m_movie_wait_counter)
        for (float& counter : counters) counter = countDown(counter, dt);
    m_get_movie_wait_counter = countDown(m_get_movie_wait_counter, dt);
}

// Unlike getNowMoviePlayCount() and isEnableMovieView(), which use the cached number, this
// refreshes the cache; a missing key gives 0.
int AdManager::getMoviePlayCount() {
    m_moviePlayCount = SettingsStore::getInstance()->getIntegerForKey(kMoviePlayCountKey, 0);
    return m_moviePlayCount;
}

// Cache and store change together, so isEnableMovieView() sees the new count without reading the
// store.
void AdManager::setMoviePlayCount(int count) {
    m_moviePlayCount = count;
    SettingsStore::getInstance()->setIntegerForKey(kMoviePlayCountKey, count);
}

void AdManager::resetMoviePlayCount() { setMoviePlayCount(0); }

void AdManager::updateMoviePlayCount() {
    // Counts on from the stored value, not the cached one: with 4 in the store and 2 in the cache,
    // both end at 5.
    const int before = getMoviePlayCount();
    log("  movie_play_count: %d -> %d", before, before + 1);
    setMoviePlayCount(before + 1);
}

// With a limit of 5, counts 0 to 4 allow another movie and 5 does not; a limit of 0 allows none.
bool AdManager::isEnableMovieView() const { return m_moviePlayCount < AppConfigUtils::getMaxMoviePlayCount(); }

// Takes the first fit, so the caller must pass the list already sorted. The returned pointer
// points into that vector and is valid only while the vector lives unchanged.
const ad_movie_ecpm_info* AdManager::chooseMovie(const std::vector<ad_movie_ecpm_info>& movies) {
    for (const ad_movie_ecpm_info& movie : movies) {
        if (!movie.isReady) continue;
        // Vungle at its limit is passed over, not treated as the end: with 3 plays and a limit of
        // 3, the next ready network is taken.
        if (movie.type == E_AD_MOVIE_VUNGLE &&
            SideStoryMovieAdController::getVungleMoviePlayCount() >= AppConfigUtils::getVungleLimitForSide())
            continue;
        return &movie;
    }
    return nullptr;
}

bool AdManager::playMovie(_e_ad_req_code code, const ad_movie_ecpm_info& chosen, bool* raiseBeforeShow) {
    // The type serves as a table index below, so it must be checked first.
    if (!isCounted(code, chosen.type)) return false;
    const MovieNetwork& network = kMovieNetworkTable[chosen.type];
    // Readiness may have changed since the candidate list was built, so it is asked again just
    // before the show. On a refusal no other network is tried and the caller's flag stays
    // untouched.
    if (!network.ready(code)) {
        log("%s", network.cannotPlay);
        return false;
    }
    // Raised ahead of the bridge call, so the flag is already up when the outside screen takes
    // over.
    if (raiseBeforeShow) *raiseBeforeShow = true;
    network.show(code);
    return true;
}

void AdManager::showMovieAd() {
    log("AdManager::showMovieAd()");
    // The debug mode bypasses both the movie mode and the candidate list and deals with AdColony
    // alone.
    if (DebugUtil::isAdColonyPlayMode()) {
        if (CommonBridge::isReadyAdColony(E_AD_REQ_PIECE)) CommonBridge::showAdColony(E_AD_REQ_PIECE);
        return;
    }
    if (AppConfigUtils::getMovieMode() != 0) return;
    std::vector<ad_movie_ecpm_info> movies;
    AppConfigUtils::createAndSortEcpmAdMovies(E_AD_REQ_PIECE, movies);
    // The result points into the local list, which therefore has to outlive the playMovie call. An
    // empty list gives null, and nothing is shown.
    const ad_movie_ecpm_info* chosen = chooseMovie(movies);
    if (chosen) playMovie(E_AD_REQ_PIECE, *chosen, &isExternalScreenOpen);
}

int AdManager::getMovieAdState() { return movieAdState(E_AD_REQ_PIECE); }

int AdManager::movieAdState(_e_ad_req_code code) {
    if (DebugUtil::isAdColonyPlayMode()) {
        if (CommonBridge::isReadyAdColony(code)) return 0;
        // In this mode a state other than 1 answers -1, whereas the normal path below answers 1
        // whenever no candidate can play.
        return CommonBridge::getAdColonyState(code) == 1 ? 1 : -1;
    }
    if (AppConfigUtils::getMovieMode() != 0) return -1;
    std::vector<ad_movie_ecpm_info> movies;
    AppConfigUtils::createAndSortEcpmAdMovies(code, movies);
    // A better network that is not ready yet but rests after its last movie is waited for.
    for (const ad_movie_ecpm_info& movie : movies) {
        // Only networks ahead of the first ready one can hold the answer at 1. If the first is
        // usable but resting and the second is ready, the answer is 1; once the first one's wait
        // reaches 0 the loop passes it, and the second gives 0.
        if (movie.isReady) break;
        if (movie.isUsable && isWaitMovie(code, static_cast<_e_ad_movie_type_>(movie.type))) return 1;
    }
    // An empty list, or one whose only ready entry is Vungle at its limit, also answers 1, not -1.
    return chooseMovie(movies) ? 0 : 1;
}

void AdManager::receiveAdMessage(const char* message, const char* id) {
    // %s needs a valid string, so null is printed as empty text.
    log("AdManager::receiveAdMessage()**::retmsg::%s:retid::%s", message ? message : "", id ? id : "");
}

// Goes through the header's table, so the banner shown may come from either network, as with the
// three methods that follow.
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

void AdManager::initRectangle() {
    logWithWindowSize("AdManager::initRectangle()**::size::%f::%f");
    // Each weight is tested on its own, so one call can prepare several networks; showRectangle
    // picks among them later.
    if (AppConfigUtils::getHeaderBannerRatioForAdgenaration() > 0)
        CommonBridge::initAdgRect(kAdgHeaderLocationId, kAdgKindHeader);
    if (AppConfigUtils::getFooterBannerRatioForAdgenaration() > 0)
        CommonBridge::initAdgRect(kAdgFooterLocationId, kAdgKindFooter);
    if (AppConfigUtils::getRectangleAdRatioForAdgenaration() > 0)
        CommonBridge::initAdgRect(kAdgRectangleLocationId, kAdgKindRectangle);
    if (AppConfigUtils::getRectangleAdRatioForAdmob() > 0) CommonBridge::initAdmobRect();
    if (AppConfigUtils::getRectangleAdRatioForAppLovin() > 0) {
        log("initAppLovinRect");
        CommonBridge::initAppLovinRect();
    }
}

void AdManager::showRectangle(bool show) { showRectangle(show, kAdgRectangleLocationId, kAdgKindRectangle); }

void AdManager::showRectangle(bool show, const char* locationId, int kind) {
    log("showRectangle isShow:%d", show ? 1 : 0);
    // The value is stored so that the log line and the switch below speak of the same draw.
    const int type = AppConfigUtils::getShowRectangleAd();
    log("showRectangle: ad_type = %d", type);
    switch (type) {
        case 3:
            CommonBridge::showAppLovinRect(show);
            break;
        case 1:
            // Only this branch uses the slot and kind passed in.
            CommonBridge::showAdgRect(show, locationId, kind);
            break;
        case 0:
            // AdMob has separate calls for showing and hiding, where the other two networks take
            // the flag itself.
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

void AdManager::showTextPopup(bool show) { log("AdManager::showTextPopup(%d)", show ? 1 : 0); }

void AdManager::setVisibleImobileTextPopup(bool visible) {
    // Keeps a balance: two requests to show and one to hide leave 1. A hide that comes first takes
    // it below 0.
    m_textPopupRequests += visible ? 1 : -1;
    log("AdManager::setVisibleImobileTextPopup(%d)", visible ? 1 : 0);
}

void AdManager::initAdmobInterstatial(bool) {
    log("AdManager::initAdmobInterstatial()");
    // Both networks may be prepared, because the choice between them is made only at show time.
    if (AppConfigUtils::getStoryEndInterstitalRatioForAdmob() > 0) CommonBridge::initAdmobInterstatial();
    if (AppConfigUtils::getStoryEndInterstitalRatioForAdgenaration() > 0) CommonBridge::initAdgenerationInterstatial();
}

// The flag goes up only with a screen to come back from: raised with nothing shown, it would
// block every heart purchase until the player left the game.
void AdManager::showAdmobInterstatial() {
    log("AdManager::showAdmobInterstatial()");
    if (showStoryEndInterstitial()) isExternalScreenOpen = true;
}

bool AdManager::isReadyAdmobInterstatial() {
    // Ad Generation is judged by configuration alone, while AdMob must also report ready. With
    // weight on both and AdMob not ready the answer is true; with weight on AdMob only it is
    // false.
    if (AppConfigUtils::isEnableStoryEndInterstitalOnlyAdmob()) return CommonBridge::isReadyAdmobInterstatial();
    if (AppConfigUtils::isEnableStoryEndInterstitalOnlyAdgenaration()) return true;
    if (AppConfigUtils::getStoryEndInterstitalRatioForAdmob() > 0 && CommonBridge::isReadyAdmobInterstatial())
        return true;
    return AppConfigUtils::getStoryEndInterstitalRatioForAdgenaration() > 0;
}

void AdManager::initADGInterstatial() {
    logWithWindowSize("AdManager::initADGInterstatial()**::size::%f::%f");
    if (AppConfigUtils::getStartupInterstitalRatioForAdgenaration() > 0)
        CommonBridge::initAdgRect(kAdgStartupLocationId, kAdgKindStartup);
    if (AppConfigUtils::getStartupInterstitalRatioForChartboost() > 0) CommonBridge::cacheCBInterstitial();
}

void AdManager::showADGInterstatial() {
    log("AdManager::showADGInterstatial()");
    // Checked before the draw, so no network is chosen until the setting is there; a missing key
    // reads as 0.
    if (SettingsStore::getInstance()->getIntegerForKey("install_state", 0) == 0) return;
    switch (AppConfigUtils::getShowStartupInterstitalAD()) {
        case 2:
            CommonBridge::showCBInterstitial();
            break;
        case 1:
            CommonBridge::showAdgRect(true, kAdgStartupLocationId, kAdgKindStartup);
            break;
        default:
            break;
    }
}

void AdManager::showAdWall() {
    log("AdManager::showAdWall()");
    // The answer is ignored, so the busy flag stays as it was, unlike in showAdmobInterstatial.
    showStoryEndInterstitial();
}

bool AdManager::showStoryEndInterstitial() {
    // True means that a show call was made, not that an advert appeared. AdMob that is not ready
    // gives false, without falling back to Ad Generation.
    switch (AppConfigUtils::getShowStoryEndInterstitalAD()) {
        case 1:
            CommonBridge::showAdgenerationInterstatial();
            return true;
        case 0:
            if (!CommonBridge::isReadyAdmobInterstatial()) return false;
            CommonBridge::showAdmobInterstatial();
            return true;
        default:
            return false;
    }
}

// Writes cache and store together, so isAdMovieShow() needs no store access and the value survives
// a restart.
void AdManager::setAdMovieShow(bool shown) {
    m_isAdMovieShow = shown;
    SettingsStore::getInstance()->setBoolForKey(kAdMovieShowKey, shown);
}

void AdManager::loadAdMovieShow() { m_isAdMovieShow = SettingsStore::getInstance()->getBoolForKey(kAdMovieShowKey, false); }
