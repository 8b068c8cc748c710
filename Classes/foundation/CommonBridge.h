#pragma once
// The game's door to the Java side: one static wrapper per static Java method the game calls,
// the handlers through which advert results and end-card closes come back from the native
// entry points, and the process-wide flags that the application object and the entries share.
//
// Every wrapper is synchronous: it looks the method up through JniHelper, calls it on the
// calling thread and returns; nothing keeps a Java reference between calls. A missing class or
// method is no error the player sees: the wrapper answers its fallback (nothing, false, -1
// unless stated otherwise, an empty text). An exception the Java side throws is cleared and
// logged, and the call then answers its fallback too.
//
// Threads: the wrappers and the result handlers run on the rendering thread (the entry points
// hand the handlers over to it). The flags are atomic, since tests and the host read them from
// elsewhere.
#include <atomic>
#include <string>

#include "Classes/foundation/AppConfigUtils.h"
#include "engine/scene/Node.h"

// The initialisation target of initMovieAd; only 0 is ever passed.
enum _e_ad_movie_init {
    E_AD_MOVIE_INIT_ALL = 0,
};

// Declared as a node, as the Java glue of the engine expects, but never instantiated.
class CommonBridge : public zorvi::Node {
public:
    CommonBridge();
    ~CommonBridge() override;
    bool init() override;
    void onExit() override;

    // A full-screen movie advert that stops the frame loop (Smaad, Chartboost) is on screen.
    static std::atomic<bool> isPlayAdMovie;
    // The Java side asked for the music to stay off.
    static std::atomic<bool> isStopBGM;
    // The application is in the background.
    static std::atomic<bool> isBackground;

    // --- application and platform (MainActivity) ----------------------------------------------
    static void showAidExit();
    // Keeps `handler` (only when the Java method exists) and asks the Java side to start its
    // advert SDKs; the answer, the entry `onInitializedSDK`, runs the handler once.
    static void onStartedGame(void (*handler)());
    // Runs the pending start handler once, then forgets it; nothing when none is pending.
    static void onInitializedSDK();
    // The application's version code; 0 when the method is missing.
    static int getVersionCode();
    // The device's language as the platform reports it ("en", "fr_CA", ...); "" when missing.
    static std::string getDeviceLanguage();
    static std::string getDeviceManufacturer();
    // Shows the Java side's language list, passing the current language code; the choice comes
    // back through the entry point `onSelectedLanguage`.
    static void showSelectLangListView();
    // Skip allowed, the music volume (0-1) and the current language; the end comes back
    // through the entry `openingMovieEnd`.
    static void playOpeningMovie(bool enableSkip, float volume);
    static void stopOpeningMovie();
    // Nothing: the Java player has no pause.
    static void pauseOpeningMovie();
    static void resumeOpeningMovie();
    // Schedules a local notification `seconds` from now under `label`.
    static void RequestLocalPush(int seconds, const char* message, const char* label);
    // Cancels the pending notification of `label`.
    static void CancelLocalPush(const char* label);

    // --- files, identity and permission (FileUtil, PermissionActivity) ------------------------
    static std::string getExternalStorageDirectory();
    static void mkdirs(const char* path);
    // Registers a saved picture with the gallery; `folder` is not passed on.
    static void updateGallery(const char* file, const char* folder);
    // A new random UUID text on every call; "" when missing. The value is never logged: it is
    // the install's identity.
    static std::string createUUID();
    static std::string getPackageName();
    static bool getStoragePermission();
    static void showStoragePermissionDiarog();

    // --- debug (DebugUtil) --------------------------------------------------------------------
    // The Java side's automatic touches for event-story scripts.
    static void startTouchEvent();
    static void stopTouchEvent();
    static std::string getIdInfoString();

    // --- banners and rectangles (MainActivity) ------------------------------------------------
    // The header and footer pass the configured unit identifiers.
    static void showAdmobHeader();
    static void hideAdmobHeader();
    static void showAdmobFooter();
    static void hideAdmobFooter();
    static void showAdgenerationHeader();
    static void hideAdgenerationHeader();
    static void showAdgenerationFooter();
    static void hideAdgenerationFooter();
    // Prepares, shows (true) or hides an Ad Generation slot: location identifier, advert kind.
    static void initAdgRect(const char* locationId, int kind);
    static void showAdgRect(bool show, const char* locationId, int kind);
    // The AdMob rectangle (the Java side's native advert) with the configured unit identifier.
    static void initAdmobRect();
    static void showAdmobRect();
    static void hideAdmobRect();
    static void initAppLovinRect();
    static void showAppLovinRect(bool show);

    // --- interstitials (MainActivity) ---------------------------------------------------------
    // Prepares the story-end interstitial with the built-in AdMob unit identifier.
    static void initAdmobInterstatial();
    static void showAdmobInterstatial();
    // The AdMob story-end interstitial is loaded and can be shown; false when missing.
    static bool isReadyAdmobInterstatial();
    static void initAdgenerationInterstatial();
    static void showAdgenerationInterstatial();
    static void showCBInterstitial();
    static void cacheCBInterstitial();
    static int getCBInterstitialState();
    static int getCBStoryEndInterstitialMovieState();
    static void showCBStoryEndInterstitial();
    static void cacheCBStoryEndInterstitial();
    static void cacheCBMovie();

    // --- reward movies (MainActivity); the request code is passed on --------------------------
    // For AdMob, the reward-video unit identifier of the device's maker (HUAWEI or the rest);
    // every other network gets an empty one. `retryMs`: the SDK's retry time.
    static void initMovieAd(_e_ad_movie_init target, _e_ad_movie_type_ network, int retryMs);
    static int getAdColonyState(_e_ad_req_code code);
    static bool isReadyAdColony(_e_ad_req_code code);
    static void showAdColony(_e_ad_req_code code);
    static int getMaioState(_e_ad_req_code code);
    // From Maio's state: 0 ready; 1 and -1 not; the state that Maio's priority marks as
    // resting (2 under priority 0, 3 otherwise) only while Maio's wait counter for the code is
    // not running; any other state ready.
    static bool isReadyMaio(_e_ad_req_code code);
    static void showMaio(_e_ad_req_code code);
    static bool isReadyVungle();
    static void showVungle(_e_ad_req_code code);
    static bool isReadySmaad(_e_ad_req_code code);
    // Smaad and Chartboost movies put the game to sleep first (music paused, frame loop
    // stopped, isPlayAdMovie set); their not-shown result or end-card close wakes it. With the
    // method missing nothing of this happens.
    static void showSmaad(_e_ad_req_code code);
    static int getCBMovieState(_e_ad_req_code code);
    static bool isReadyCBMovie(_e_ad_req_code code);
    static void showCBMovie(_e_ad_req_code code);
    static bool isReadyAdmobRewardVideo();
    static void showAdmobRewardVideo(_e_ad_req_code code);
    // The AppLovin reward video is switched off: never ready, and showing only logs.
    static bool isReadyAppLovinRewardVideo();
    static void showAppLovinRewardVideo(_e_ad_req_code code);

    // --- result handlers (from the entry points, on the rendering thread) ---------------------
    // Request code 1 goes to the side-story controller, 0 to AdManager, any other to neither.
    static void onAdColonyAdFinished(bool shown, int code);
    static void onMaioAdFinished(bool shown, int code);
    // A shown movie also counts in the side-story Vungle play count, whatever the code.
    static void onVungleAdFinished(bool shown, int code);
    // Not shown: the game wakes at once; shown: it sleeps until the end card is closed.
    static void onSmaadAdFinished(bool shown, int code);
    static void onSmaadCloseEndCard();
    static void onCBAdFinished(bool shown, int code);
    static void onCBCloseEndCard();
    // Restarts the current music from its beginning before anything else.
    static void onAdmobRewardVideoFinished(bool shown, int code);
    static void onAppLovinRewardVideoFinished(bool shown, int code);
    // The reward web view's answers change nothing.
    static void onRewardCompleteFromRewardWebView();
    static void onCloseFromRewardWebView();
    static void onReloadFromRewardWebView();
    static void onGotoDLPageFromRewardWebView();

    // --- wrappers nothing in the game calls ---------------------------------------------------
    static void goURL(const char* url, int kind);
    // True when the method is missing and for any non-zero answer.
    static bool isTablet();
    static void showAdWall();
    static void showAppliPromotionWall();
    static void showAppliPromotionWallPopup();
    // True when the method is missing.
    static bool isFirstShowAppliPromotionWallOnToday();
    static void resetReviewStatus();
    static void sendAppForestResult(const char* a, const char* b, bool flag, const char* c);
    static void sendReword(const char* a, const char* b, const char* c, const char* d);
    // Only logs.
    static void sendCAReward(const char* a, const char* b, const char* c, const char* d);
    static void setVisibleAmoadIcon(bool show, int x, int y);
    static int getVungleState();
    static int getSmaadState(_e_ad_req_code code);
    static bool isReadyCBInterstitial();
    static bool isReadyCBStoryEndInterstitial();
    static void showRakutenRdCenter();
    // 0 when the method is missing.
    static int getRakutenRdNotGetMissionCount();
    static void sendRakutenRdMission(const char* mission);
    static bool isInstallApp(const char* package);
    static void openInstallApp(const char* package);
    static void showRewardWebView(const char* url);
    // Keeps the music off (isStopBGM) while the Java side's web view plays its own.
    static void showRecmWebView(const char* url);
    static int getAdmobRewardVideoState();
    static int getAppLovinRewardVideoState();
    // Through the browser launcher's own lookup.
    static void addWebView(const char* url);
    static void closeWebView();
    // Switches the touch dispatcher's delivery on or off.
    static void setCPlusUserInteractionEnabled(bool enabled);

private:
    static void (*handler_)();
};
