/*
 * Carries calls between the game and the Android activity in both directions. Outgoing wrappers
 * look up a static Java method by name and signature, convert the arguments and return its answer
 * or a fallback; the helpers at the top hold the common shapes. Incoming result handlers pass a
 * reward movie's outcome to the owner of its request code and report the network to AdManager so
 * that its wait can apply. Smaad and Chartboost movies also put the game to sleep when shown, and
 * their handlers must wake it again.
 */
#include "Classes/foundation/CommonBridge.h"

#include <jni.h>

#include <cctype>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/jni/JniStaticCall.h"

using namespace zorvi;

// Goes true in showSleepingMovie and back to false in wakeFromSleepingMovie, so it covers only
// Smaad and Chartboost movies.
std::atomic<bool> CommonBridge::isPlayAdMovie{false};
std::atomic<bool> CommonBridge::isStopBGM{false};
std::atomic<bool> CommonBridge::isBackground{false};
// A single slot: a second onStartedGame replaces a handler still waiting, and onInitializedSDK
// empties it.
void (*CommonBridge::handler_)() = nullptr;

namespace {

constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";
constexpr const char* kFileUtil = "jp/co/quorvel/game/FileUtil";
constexpr const char* kDebugUtil = "jp/co/quorvel/game/DebugUtil";
constexpr const char* kPermissionActivity = "jp/co/quorvel/game/PermissionActivity";

// The built-in AdMob unit identifiers. They belong to the advert account; these are
// placeholders until it gives the real ones.
constexpr const char* kAdmobStoryEndInterstitialUnit = "ca-app-pub-0000000000000000/1000000001";
constexpr const char* kAdmobRewardVideoUnit = "ca-app-pub-0000000000000000/1000000002";
constexpr const char* kAdmobRewardVideoUnitHuawei = "ca-app-pub-0000000000000000/1000000003";

void callVoid(const char* className, const char* name) {
    JniStaticCall method(className, name, "()V");
    method.callVoid();
}

// Most wrappers' log line is "CommonBridge::" and the Java method's name.
void callVoidLogged(const char* className, const char* name) {
    log("CommonBridge::%s", name);
    callVoid(className, name);
}

void callWithText(const char* className, const char* name, const char* text) {
    JniStaticCall method(className, name, "(Ljava/lang/String;)V");
    // This test comes before method.env(), which the string conversion needs. The wrappers that
    // pass text follow the same order.
    if (!method) return;
    JniString arg(method.env(), text);
    method.callVoid(arg.get());
}

void callWithTextLogged(const char* name, const std::string& text) {
    log("CommonBridge::%s", name);
    callWithText(kMainActivity, name, text.c_str());
}

void callWithCode(const char* name, int code) {
    JniStaticCall method(kMainActivity, name, "(I)V");
    method.callVoid(static_cast<jint>(code));
}

// The fallback is the answer when Java gives none. -1 keeps that case apart from state 0, which
// isReadyMaio, for one, reads as ready; callers that want a plain number pass 0 instead.
int callInt(const char* className, const char* name, int fallback = -1) {
    JniStaticCall method(className, name, "()I");
    return method.callInt(fallback);
}

int callIntWithCode(const char* name, int code) {
    JniStaticCall method(kMainActivity, name, "(I)I");
    return method.callInt(-1, static_cast<jint>(code));
}

bool callBool(const char* name) {
    JniStaticCall method(kMainActivity, name, "()Z");
    return method.callBool();
}

bool callBoolWithCode(const char* name, int code) {
    JniStaticCall method(kMainActivity, name, "(I)Z");
    return method.callBool(static_cast<jint>(code));
}

std::string callString(const char* className, const char* name) {
    JniStaticCall method(className, name, "()Ljava/lang/String;");
    return method.callString();
}

// A method that answers true when it is missing: the byte the Java side gave, else true.
jboolean callBoolOrTrue(const char* name) {
    JniStaticCall method(kMainActivity, name, "()Z");
    return method.callBoolRaw(JNI_TRUE);
}

// Smaad and Chartboost: the game sleeps while their movie is on screen.
void showSleepingMovie(const char* name, int code) {
    log("CommonBridge::%s: req_code=%d", name, code);
    JniStaticCall method(kMainActivity, name, "(I)V");
    // Without the Java method no movie would start and no finish would be reported, so the game
    // must not be put to sleep: nothing would wake it.
    if (!method) return;
    AudioManager::getInstance()->pauseBGM();
    Director::getInstance()->stopAnimation();
    // Music, animation and flag are all set before the Java call, so a result that arrives at once
    // finds the complete sleeping state to undo.
    CommonBridge::isPlayAdMovie = true;
    method.callVoid(static_cast<jint>(code));
}

// The end of a sleeping movie. A foreground that came while it played runs now in place of
// the plain restart.
void wakeFromSleepingMovie() {
    // The flag is cleared before the deferred foreground runs, so that code no longer sees a movie
    // in progress. When it reports true, the restart below is skipped.
    CommonBridge::isPlayAdMovie = false;
    if (GameApplication::resumeDeferredForeground()) return;
    Director::getInstance()->startAnimation();
    AudioManager::getInstance()->resumeBGM();
}

bool isKnownRequestCode(int code) { return code == E_AD_REQ_PIECE || code == E_AD_REQ_SIDE; }

// A result goes to the owner of its request code; any other code goes nowhere.
void forwardByCode(bool shown, int code) {
    // The code comes from Java as a plain int: 1 goes to the side story, 0 to AdManager, and a
    // value such as 7 is dropped.
    if (code == E_AD_REQ_SIDE) {
        SideStoryMovieAdController::onReceiveMovieFinished(shown);
    } else if (code == E_AD_REQ_PIECE) {
        AdManager::onReceiveMovieFinished(shown);
    }
}

void restWait(int code, _e_ad_movie_type_ network) {
    // The range test has to come before the cast, so that AdManager never receives an enum value
    // outside the two request codes.
    if (isKnownRequestCode(code)) AdManager::onReceiveCloseEndCard(static_cast<_e_ad_req_code>(code), network);
}

// Used where the network's wait is to apply to the heart-piece and the side-story movies alike, or
// where the Java callback brings no request code.
void restBothWaits(_e_ad_movie_type_ network) {
    restWait(E_AD_REQ_PIECE, network);
    restWait(E_AD_REQ_SIDE, network);
}

void logResult(const char* name, bool shown, int code) {
    log("CommonBridge::%s() req_code=%d isShown=%d", name, code, shown ? 1 : 0);
}

}  // namespace

CommonBridge::CommonBridge() { Node::init(); }

CommonBridge::~CommonBridge() { log("CommonBridge::~CommonBridge"); }

bool CommonBridge::init() { return Node::init(); }

void CommonBridge::onExit() { Node::onExit(); }

// --- application and platform ----------------------------------------------------------------

void CommonBridge::showAidExit() { callVoidLogged(kMainActivity, "showAidExit"); }

void CommonBridge::onStartedGame(void (*handler)()) {
    JniStaticCall method(kMainActivity, "onStartedGame", "()V");
    if (!method) return;
    // Stored before the Java call, because onInitializedSDK may answer while that call is still
    // running. When the method is missing nothing is stored, and the handler will not run.
    handler_ = handler;
    method.callVoid();
}

void CommonBridge::onInitializedSDK() {
    // The slot is emptied before the handler runs. A second report then does nothing, and a
    // handler that calls onStartedGame again does not have its new registration wiped out.
    void (*handler)() = handler_;
    handler_ = nullptr;
    if (handler) handler();
}

int CommonBridge::getVersionCode() {
    log("CommonBridge::getVersionCode start");
    // 0 rather than the usual -1 is returned when the Java method cannot be called.
    const int code = callInt(kMainActivity, "getVersionCode", 0);
    log("CommonBridge::getVersionCode end(%d)", code);
    return code;
}

std::string CommonBridge::getDeviceLanguage() { return callString(kMainActivity, "getDeviceLanguage"); }

std::string CommonBridge::getDeviceManufacturer() { return callString(kMainActivity, "getDeviceManufacturer"); }

void CommonBridge::showSelectLangListView() {
    log("CommonBridge::showSelectLangListView");
    callWithCode("showSelectLangListView", LanguageManager::getSelectedLanguage());
}

void CommonBridge::playOpeningMovie(bool enableSkip, float volume) {
    log("CommonBridge::playOpeningMovie isEnableSkip=%d", enableSkip ? 1 : 0);
    // The signature takes the skip flag as an int, hence 1 or 0 instead of a jboolean. The
    // selected language is read at the time of the call.
    JniStaticCall method(kMainActivity, "playOpeningMovie", "(IFI)V");
    method.callVoid(static_cast<jint>(enableSkip ? 1 : 0), static_cast<jfloat>(volume),
                    static_cast<jint>(LanguageManager::getSelectedLanguage()));
}

void CommonBridge::stopOpeningMovie() { callVoidLogged(kMainActivity, "stopOpeningMovie"); }

void CommonBridge::pauseOpeningMovie() {}

void CommonBridge::resumeOpeningMovie() {}

void CommonBridge::RequestLocalPush(int seconds, const char* message, const char* label) {
    log("CommonBridge::RequestLocalPush() time=%d", seconds);
    JniStaticCall method(kMainActivity, "RequestLocalPush", "(ILjava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    JniString text(method.env(), message);
    JniString id(method.env(), label);
    method.callVoid(static_cast<jint>(seconds), text.get(), id.get());
}

void CommonBridge::CancelLocalPush(const char* label) {
    // A null label is logged as an empty text, since passing null to %s is undefined; the call
    // below still receives the original pointer.
    log("CommonBridge::CancelLocalPush() label=%s", label ? label : "");
    callWithText(kMainActivity, "CancelLocalPush", label);
}

// --- files, identity and permission ------------------------------------------------------------

std::string CommonBridge::getExternalStorageDirectory() {
    log("getExternalStorageDirectory::start");
    std::string path = callString(kFileUtil, "getExternalStorageDirectory");
    log("getExternalStorageDirectory::fin:%s", path.c_str());
    return path;
}

void CommonBridge::mkdirs(const char* path) {
    log("mkdirs::start");
    callWithText(kFileUtil, "mkdirs", path);
    log("mkdirs::fin");
}

void CommonBridge::updateGallery(const char* file, const char* /*folder*/) {
    log("mkdirs::start");
    callWithText(kFileUtil, "updateGallery", file);
    log("updateGallery::fin");
}

std::string CommonBridge::createUUID() {
    log("createUUID::start");
    // Unlike the directory and package wrappers, this one does not write its result to the log.
    std::string uuid = callString(kFileUtil, "createUUID");
    log("createUUID::fin");
    return uuid;
}

std::string CommonBridge::getPackageName() {
    log("getPackageName::start");
    std::string name = callString(kFileUtil, "getPackageName");
    log("getPackageName::fin:%s", name.c_str());
    return name;
}

bool CommonBridge::getStoragePermission() {
    log("getStoragePermission::start");
    // Builds its own call because callBool is tied to the main activity, while this method belongs
    // to the permission activity.
    JniStaticCall method(kPermissionActivity, "getStoragePermission", "()Z");
    return method.callBool();
}

void CommonBridge::showStoragePermissionDiarog() { callVoid(kPermissionActivity, "showStoragePermissionDiarog"); }

// --- debug --------------------------------------------------------------------------------------

void CommonBridge::startTouchEvent() { callVoidLogged(kDebugUtil, "startTouchEvent"); }

void CommonBridge::stopTouchEvent() { callVoidLogged(kDebugUtil, "stopTouchEvent"); }

std::string CommonBridge::getIdInfoString() { return callString(kDebugUtil, "getIdInfoString"); }

// --- banners and rectangles ------------------------------------------------------------------

void CommonBridge::showAdmobHeader() {
    // The unit identifier is read from the configuration on each show, so a changed value takes
    // effect at the next call. With the key missing it is empty, and the Java method is called all
    // the same.
    callWithTextLogged("showAdmobHeader", AppConfigUtils::getIdAdmobOrAdxHeaderBanner());
}

void CommonBridge::hideAdmobHeader() { callVoidLogged(kMainActivity, "hideAdmobHeader"); }

void CommonBridge::showAdmobFooter() {
    callWithTextLogged("showAdmobFooter", AppConfigUtils::getIdAdmobOrAdxFooterBanner());
}

void CommonBridge::hideAdmobFooter() { callVoidLogged(kMainActivity, "hideAdmobFooter"); }

void CommonBridge::showAdgenerationHeader() { callVoidLogged(kMainActivity, "showAdgenerationHeader"); }

void CommonBridge::hideAdgenerationHeader() { callVoidLogged(kMainActivity, "hideAdgenerationHeader"); }

void CommonBridge::showAdgenerationFooter() { callVoidLogged(kMainActivity, "showAdgenerationFooter"); }

void CommonBridge::hideAdgenerationFooter() { callVoidLogged(kMainActivity, "hideAdgenerationFooter"); }

void CommonBridge::initAdgRect(const char* locationId, int kind) {
    JniStaticCall method(kMainActivity, "initAdgRect", "(Ljava/lang/String;I)V");
    if (!method) return;
    JniString location(method.env(), locationId);
    method.callVoid(location.get(), static_cast<jint>(kind));
}

void CommonBridge::showAdgRect(bool show, const char* locationId, int kind) {
    JniStaticCall method(kMainActivity, "showAdgRect", "(ZLjava/lang/String;I)V");
    if (!method) return;
    JniString location(method.env(), locationId);
    // The argument order must follow the signature: Z, String, I. The varargs call has no type
    // check, so a swapped pair would compile and reach Java as garbage.
    method.callVoid(toJniBoolean(show), location.get(), static_cast<jint>(kind));
}

void CommonBridge::initAdmobRect() {
    // The Java methods behind the three AdMob rectangle wrappers are named ...AdmobNativeAd, so
    // search for that name on the Java side. The temporary string lives until the whole call has
    // ended, which keeps its c_str() valid.
    callWithText(kMainActivity, "initAdmobNativeAd", AppConfigUtils::getIdAdmobOrAdxRectangle().c_str());
}

void CommonBridge::showAdmobRect() { callVoid(kMainActivity, "showAdmobNativeAd"); }

void CommonBridge::hideAdmobRect() { callVoid(kMainActivity, "hideAdmobNativeAd"); }

void CommonBridge::initAppLovinRect() { callVoid(kMainActivity, "initAppLovinRect"); }

void CommonBridge::showAppLovinRect(bool show) {
    JniStaticCall method(kMainActivity, "showAppLovinRect", "(Z)V");
    method.callVoid(toJniBoolean(show));
}

// --- interstitials -----------------------------------------------------------------------------

void CommonBridge::initAdmobInterstatial() {
    // This unit is the built-in constant, not a configured one as for the banners and the
    // rectangle, so the remote configuration cannot change it.
    callWithTextLogged("initAdmobInterstatial", kAdmobStoryEndInterstitialUnit);
}

void CommonBridge::showAdmobInterstatial() { callVoidLogged(kMainActivity, "showAdmobInterstatial"); }

bool CommonBridge::isReadyAdmobInterstatial() {
    log("CommonBridge::isReadyAdmobInterstatial start");
    const bool ready = callBool("isReadyAdmobInterstatial");
    log("CommonBridge::isReadyAdmobInterstatial end(%d)", ready ? 1 : 0);
    return ready;
}

void CommonBridge::initAdgenerationInterstatial() { callVoidLogged(kMainActivity, "initAdgenerationInterstatial"); }

void CommonBridge::showAdgenerationInterstatial() { callVoidLogged(kMainActivity, "showAdgenerationInterstatial"); }

void CommonBridge::showCBInterstitial() { callVoidLogged(kMainActivity, "showCBInterstitial"); }

void CommonBridge::cacheCBInterstitial() { callVoidLogged(kMainActivity, "cacheCBInterstitial"); }

// Gives -1 when the Java side cannot be asked, as the other state getters do.
int CommonBridge::getCBInterstitialState() { return callInt(kMainActivity, "getCBInterstitialState"); }

int CommonBridge::getCBStoryEndInterstitialMovieState() {
    return callInt(kMainActivity, "getCBStoryEndInterstitialMovieState");
}

void CommonBridge::showCBStoryEndInterstitial() { callVoidLogged(kMainActivity, "showCBStoryEndInterstitial"); }

void CommonBridge::cacheCBStoryEndInterstitial() { callVoidLogged(kMainActivity, "cacheCBStoryEndInterstitial"); }

void CommonBridge::cacheCBMovie() { callVoidLogged(kMainActivity, "cacheCBMovie"); }

// --- reward movies ---------------------------------------------------------------------------

void CommonBridge::initMovieAd(_e_ad_movie_init target, _e_ad_movie_type_ network, int retryMs) {
    // Stays empty for every network but AdMob; the Java method still gets a string argument, so
    // one signature serves all networks.
    std::string unit;
    if (network == E_AD_MOVIE_ADMOB) {
        std::string maker = getDeviceManufacturer();
        // Upper case makes "Huawei" and "HUAWEI" both match below. The cast to unsigned char is
        // required, because toupper is undefined for a negative char, which a non-ASCII maker name
        // can contain.
        for (char& c : maker) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        unit = maker == "HUAWEI" ? kAdmobRewardVideoUnitHuawei : kAdmobRewardVideoUnit;
        log("Admob ID: %s", unit.c_str());
    }
    log("CommonBridge::initMovieAd: init_target=%d movie_type=%d", static_cast<int>(target), static_cast<int>(network));
    JniStaticCall method(kMainActivity, "initMovieAd", "(IILjava/lang/String;I)V");
    if (!method) return;
    JniString id(method.env(), unit.c_str());
    method.callVoid(static_cast<jint>(target), static_cast<jint>(network), id.get(), static_cast<jint>(retryMs));
}

int CommonBridge::getAdColonyState(_e_ad_req_code code) { return callIntWithCode("getAdColonyState", code); }

bool CommonBridge::isReadyAdColony(_e_ad_req_code code) { return callBoolWithCode("isReadyAdColony", code); }

void CommonBridge::showAdColony(_e_ad_req_code code) {
    log("CommonBridge::showAdColony: req_code=%d", static_cast<int>(code));
    callWithCode("showAdColony", code);
}

int CommonBridge::getMaioState(_e_ad_req_code code) { return callIntWithCode("getMaioState", code); }

bool CommonBridge::isReadyMaio(_e_ad_req_code code) {
    JniStaticCall method(kMainActivity, "getMaioState", "(I)I");
    // A missing method and a state of -1 both end as not ready, so the configuration is consulted
    // only for a state Java really reported.
    if (!method) return false;
    const int state = method.callInt(-1, static_cast<jint>(code));
    // State 0 is ready and 1 is not, whatever the configuration says. The remaining states depend
    // on the priority setting of the request code.
    if (state == 0) return true;
    if (state == 1 || state == -1) return false;
    const int priority =
        code != E_AD_REQ_PIECE ? AppConfigUtils::getMaioPriorityForSide() : AppConfigUtils::getMaioPriorityForPiece();
    // The priority picks which state is held back by the wait: 2 when it is 0, 3 otherwise. With
    // priority 0, state 2 is ready only once AdManager no longer reports a wait for Maio, while
    // state 3 is ready at once; with priority 1 the two change places.
    const bool resting = priority == 0 ? state == 2 : state == 3;
    if (resting) return !AdManager::isWaitMovie(code, E_AD_MOVIE_MAIO);
    return true;
}

void CommonBridge::showMaio(_e_ad_req_code code) {
    log("CommonBridge::showMaio: req_code=%d", static_cast<int>(code));
    callWithCode("showMaio", code);
}

// Takes no request code, so heart-piece and side-story movies get the same answer.
// onVungleAdFinished likewise applies the wait to both codes.
bool CommonBridge::isReadyVungle() { return callBool("isReadyVungle"); }

void CommonBridge::showVungle(_e_ad_req_code code) {
    log("CommonBridge::showVungle");
    callWithCode("showVungle", code);
}

bool CommonBridge::isReadySmaad(_e_ad_req_code code) { return callBoolWithCode("isReadySmaad", code); }

// The game stays asleep after this until onSmaadAdFinished reports false or onSmaadCloseEndCard
// arrives.
void CommonBridge::showSmaad(_e_ad_req_code code) { showSleepingMovie("showSmaad", code); }

int CommonBridge::getCBMovieState(_e_ad_req_code code) {
    const int state = callIntWithCode("getCBMovieState", code);
    log("CommonBridge::getCBMovieState::%d", state);
    return state;
}

bool CommonBridge::isReadyCBMovie(_e_ad_req_code code) { return callBoolWithCode("isReadyCBMovie", code); }

// Sleeps in the same way as showSmaad; onCBAdFinished with false or onCBCloseEndCard ends it.
void CommonBridge::showCBMovie(_e_ad_req_code code) { showSleepingMovie("showCBMovie", code); }

bool CommonBridge::isReadyAdmobRewardVideo() { return callBool("isReadyAdmobRewardVideo"); }

void CommonBridge::showAdmobRewardVideo(_e_ad_req_code code) {
    log("CommonBridge::showAdmobRewardVideo");
    callWithCode("showAdmobRewardVideo", code);
}

bool CommonBridge::isReadyAppLovinRewardVideo() { return false; }

void CommonBridge::showAppLovinRewardVideo(_e_ad_req_code /*code*/) { log("CommonBridge::showAppLovinRewardVideo"); }

// --- result handlers -------------------------------------------------------------------------

void CommonBridge::onAdColonyAdFinished(bool shown, int code) {
    logResult("onAdColonyAdFinished", shown, code);
    // The owner gets the result before AdManager is told to apply the wait. The wait is reported
    // even when shown is false, and only for the request code that was played.
    forwardByCode(shown, code);
    restWait(code, E_AD_MOVIE_ADCOLONY);
}

void CommonBridge::onMaioAdFinished(bool shown, int code) {
    logResult("onMaioAdFinished", shown, code);
    forwardByCode(shown, code);
    restWait(code, E_AD_MOVIE_MAIO);
}

void CommonBridge::onVungleAdFinished(bool shown, int code) {
    logResult("onVungleAdFinished", shown, code);
    // Counted before the result is forwarded, so a receiver that reads the count already sees this
    // movie in it. A movie reported as not shown leaves the count alone.
    if (shown) SideStoryMovieAdController::setVungleMoviePlayCount(SideStoryMovieAdController::getVungleMoviePlayCount() + 1);
    forwardByCode(shown, code);
    restBothWaits(E_AD_MOVIE_VUNGLE);
}

void CommonBridge::onSmaadAdFinished(bool shown, int code) {
    logResult("onSmaadAdFinished", shown, code);
    forwardByCode(shown, code);
    // A movie that was shown may still have its end card on screen, so the game sleeps on until
    // onSmaadCloseEndCard. Without a movie no end card will close, and the game has to wake here.
    if (!shown) wakeFromSleepingMovie();
}

void CommonBridge::onSmaadCloseEndCard() {
    // The callback carries no request code, so the wait goes to both. It is reported before the
    // game wakes, so the wait is in place when animation and music start again.
    restBothWaits(E_AD_MOVIE_SMAAD);
    wakeFromSleepingMovie();
}

void CommonBridge::onCBAdFinished(bool shown, int code) {
    forwardByCode(shown, code);
    // The same split as for Smaad: only a failed showing wakes the game here, and onCBCloseEndCard
    // handles the rest, including the waits.
    if (!shown) wakeFromSleepingMovie();
}

void CommonBridge::onCBCloseEndCard() {
    restBothWaits(E_AD_MOVIE_CHARTBOOST);
    wakeFromSleepingMovie();
}

void CommonBridge::onAdmobRewardVideoFinished(bool shown, int code) {
    AudioManager* audio = AudioManager::getInstance();
    // The track must be read first, because stopBGM resets it to E_BGM_NONE. The stop is needed as
    // well: playBGM ignores a request for the current track, so without it the music would not
    // start afresh. With no current track, both calls leave the game silent.
    const _e_bgm_ music = audio->getBGM();
    audio->stopBGM();
    audio->playBGM(music);
    logResult("onAdmobRewardVideoFinished", shown, code);
    forwardByCode(shown, code);
    restWait(code, E_AD_MOVIE_ADMOB);
}

void CommonBridge::onAppLovinRewardVideoFinished(bool shown, int code) {
    logResult("onAppLovinRewardVideoFinished", shown, code);
    forwardByCode(shown, code);
    // The wait is reported for both request codes here, although the result itself goes only to
    // the owner of the given one.
    restBothWaits(E_AD_MOVIE_APPLOVIN);
}

void CommonBridge::onRewardCompleteFromRewardWebView() {}

void CommonBridge::onCloseFromRewardWebView() {}

void CommonBridge::onReloadFromRewardWebView() {}

void CommonBridge::onGotoDLPageFromRewardWebView() {}

// --- wrappers nothing in the game calls ------------------------------------------------------

void CommonBridge::goURL(const char* url, int kind) {
    log("CommonBridge::goURL");
    JniStaticCall method(kMainActivity, "goURL", "(Ljava/lang/String;I)V");
    if (!method) return;
    JniString text(method.env(), url);
    method.callVoid(text.get(), static_cast<jint>(kind));
}

bool CommonBridge::isTablet() {
    log("CommonBridge::isTablet start");
    // A missing method counts as a tablet. Any byte other than 0 is taken as true, so a 2 from
    // Java would be true here.
    const bool tablet = callBoolOrTrue("isTablet") != JNI_FALSE;
    log("CommonBridge::isTablet end(%d)", tablet ? 1 : 0);
    return tablet;
}

void CommonBridge::showAdWall() { callVoid(kMainActivity, "showAdWall"); }

void CommonBridge::showAppliPromotionWall() { callVoid(kMainActivity, "showAppliPromotionWall"); }

void CommonBridge::showAppliPromotionWallPopup() { callVoid(kMainActivity, "showAppliPromotionWallPopup"); }

bool CommonBridge::isFirstShowAppliPromotionWallOnToday() {
    log("CommonBridge::isFirstShowAppliPromotionWallOnToday start");
    // Stricter than isTablet: only the exact byte JNI_TRUE counts, so a 2 would be false. A
    // missing method still gives true, because the fallback is JNI_TRUE itself.
    const bool first = callBoolOrTrue("isFirstShowAppliPromotionWallOnToday") == JNI_TRUE;
    log("CommonBridge::isFirstShowAppliPromotionWallOnToday end(%d)", first ? 1 : 0);
    return first;
}

void CommonBridge::resetReviewStatus() { callVoid(kMainActivity, "resetReviewStatus"); }

void CommonBridge::sendAppForestResult(const char* a, const char* b, bool flag, const char* c) {
    log("CommonBridge::sendAppForestResult()");
    // The flag stands third in the signature, between the second and third texts, and the call
    // below must keep that order.
    JniStaticCall method(kMainActivity, "sendAppForestResult",
                         "(Ljava/lang/String;Ljava/lang/String;ZLjava/lang/String;)V");
    if (!method) return;
    JniString first(method.env(), a);
    JniString second(method.env(), b);
    JniString third(method.env(), c);
    method.callVoid(first.get(), second.get(), toJniBoolean(flag), third.get());
}

void CommonBridge::sendReword(const char* a, const char* b, const char* c, const char* d) {
    log("CommonBridge::sendReword()");
    JniStaticCall method(kMainActivity, "sendReword",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    JniString first(method.env(), a);
    JniString second(method.env(), b);
    JniString third(method.env(), c);
    JniString fourth(method.env(), d);
    method.callVoid(first.get(), second.get(), third.get(), fourth.get());
}

void CommonBridge::sendCAReward(const char*, const char*, const char*, const char*) {
    log("CommonBridge::sendCAReward()");
}

void CommonBridge::setVisibleAmoadIcon(bool show, int x, int y) {
    JniStaticCall method(kMainActivity, "setVisibleAmoadIcon", "(ZII)V");
    method.callVoid(toJniBoolean(show), static_cast<jint>(x), static_cast<jint>(y));
}

int CommonBridge::getVungleState() { return callInt(kMainActivity, "getVungleState"); }

int CommonBridge::getSmaadState(_e_ad_req_code code) { return callIntWithCode("getSmaadState", code); }

bool CommonBridge::isReadyCBInterstitial() { return callBool("isReadyCBInterstitial"); }

bool CommonBridge::isReadyCBStoryEndInterstitial() { return callBool("isReadyCBStoryEndInterstitial"); }

void CommonBridge::showRakutenRdCenter() { callVoid(kMainActivity, "showRakutenRdCenter"); }

// The fallback is 0, so a failed call reads as a count of none and not as a negative number.
int CommonBridge::getRakutenRdNotGetMissionCount() { return callInt(kMainActivity, "getRakutenRdNotGetMissionCount", 0); }

void CommonBridge::sendRakutenRdMission(const char* mission) {
    callWithText(kMainActivity, "sendRakutenRdMission", mission);
}

bool CommonBridge::isInstallApp(const char* package) {
    // Remains false when the method is missing, so an app that cannot be checked is reported as
    // not installed. The inner block ends the JNI objects before the result is logged.
    bool installed = false;
    {
        JniStaticCall method(kMainActivity, "isInstallApp", "(Ljava/lang/String;)Z");
        if (method) {
            JniString name(method.env(), package);
            installed = method.callBool(name.get());
        }
    }
    log("CommonBridge::isInstallApp() package=%s isInstalled=%d", package ? package : "", installed ? 1 : 0);
    return installed;
}

void CommonBridge::openInstallApp(const char* package) {
    log("CommonBridge::openInstallApp() package=%s", package ? package : "");
    callWithText(kMainActivity, "openInstallApp", package);
}

void CommonBridge::showRewardWebView(const char* url) {
    log("CommonBridge::showRewardWebView() url=%s", url ? url : "");
    callWithText(kMainActivity, "showRewardWebView", url);
}

void CommonBridge::showRecmWebView(const char* url) {
    JniStaticCall method(kMainActivity, "showRecmWebView", "(Ljava/lang/String;)V");
    if (!method) return;
    // Set only once the method is known to exist, and before Java is called, so code triggered by
    // the web view already finds it true. Nothing in these functions sets it back to false.
    isStopBGM = true;
    JniString text(method.env(), url);
    method.callVoid(text.get());
}

int CommonBridge::getAdmobRewardVideoState() { return callInt(kMainActivity, "getAdmobRewardVideoState"); }

int CommonBridge::getAppLovinRewardVideoState() { return callInt(kMainActivity, "getAppLovinRewardVideoState"); }

void CommonBridge::addWebView(const char* url) { addWebViewJNI(url); }

void CommonBridge::closeWebView() { closeWebViewJNI(); }

void CommonBridge::setCPlusUserInteractionEnabled(bool enabled) {
    // Works on the director's one dispatcher, so turning it off stops touch events for the whole
    // game and not just for one node; each call with false needs a later one with true.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(enabled);
}
