#pragma once
// The game's door to the Java side: one static wrapper per static Java method the game calls,
// and the process-wide flags that the application object and the Java entry points share.
//
// Every wrapper is synchronous: it looks the method up through JniHelper, calls it on the
// calling thread and returns; nothing keeps a Java reference between calls. A missing class or
// method is no error the player sees: the wrapper answers its fallback (nothing, false, -1
// unless stated otherwise, an empty text). An exception the Java side throws is cleared and
// logged, and the call then answers its fallback too.
//
// The flags are written by Java threads (the entry points) and read on the rendering thread;
// each is a single atomic value.
#include <atomic>
#include <string>

#include "engine/scene/Node.h"

// Declared as a node, as the Java glue of the engine expects, but never instantiated.
class CommonBridge : public zorvi::Node {
public:
    CommonBridge();
    ~CommonBridge() override;
    bool init() override;
    void onExit() override;

    // A full-screen movie advert that stops the frame loop is on screen.
    static std::atomic<bool> isPlayAdMovie;
    // The Java side asked for the music to stay off.
    static std::atomic<bool> isStopBGM;
    // The application is in the background.
    static std::atomic<bool> isBackground;

    // --- application and platform (MainActivity) ----------------------------------------------
    // The application's version code; 0 when the method is missing.
    static int getVersionCode();
    // The device's language as the platform reports it ("en", "fr_CA", ...); "" when missing.
    static std::string getDeviceLanguage();
    // Shows the Java side's language list, passing the current language code; the choice comes
    // back through the entry point `onSelectedLanguage`.
    static void showSelectLangListView();
    // Schedules a local notification `seconds` from now under `label`.
    static void RequestLocalPush(int seconds, const char* message, const char* label);
    // Cancels the pending notification of `label`.
    static void CancelLocalPush(const char* label);

    // --- files and identity (FileUtil) --------------------------------------------------------
    // A new random UUID text on every call; "" when missing.
    static std::string createUUID();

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
    // Shows (true) or hides an Ad Generation slot: location identifier and advert kind.
    static void showAdgRect(bool show, const char* locationId, int kind);
    static void showAdmobRect();
    static void hideAdmobRect();
    static void showAppLovinRect(bool show);

    // --- interstitials (MainActivity) ---------------------------------------------------------
    static void showAdmobInterstatial();
    // The AdMob story-end interstitial is loaded and can be shown; false when missing.
    static bool isReadyAdmobInterstatial();
    static void showAdgenerationInterstatial();

    // --- debug (DebugUtil) --------------------------------------------------------------------
    // The Java side's automatic touches for event-story scripts.
    static void startTouchEvent();
    static void stopTouchEvent();
};
