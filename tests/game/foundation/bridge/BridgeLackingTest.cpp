// Every bridge wrapper on Java classes that lack its method (or throw, or answer no string):
// each answers its fallback, leaves no Java exception pending and changes nothing in the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BridgeFixture.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/ServiceManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using namespace bridge_test;

// Gives this test program's JVM a jar whose classes do not answer the bridge properly, and checks
// that the wrappers cope. A JVM takes its class path when it is created, so the choice is made
// here, outside the tests. Getters are compared with their fallbacks; the other calls are made in
// a row, after which the game's flags, music, frame loop and stored settings must be as before.
// After the calls the JNI environment is checked for an exception left pending.
ZORVI_TEST_JVM_CLASS_PATH(ZORVI_LACKING_JAR);

namespace {

class BridgeLackingTest : public test::JvmTest {
protected:
    // The scene needs the JVM and the install folder in place. TearDown also runs after a failed
    // assertion here.
    void SetUp() override {
        JvmTest::SetUp();
        ASSERT_TRUE(install_.use());
        scene_.start();
    }
    // No wait for late answers is needed, as the calls made here start nothing in Java that could
    // answer later.
    void TearDown() override {
        scene_.stop();
        SettingsStore::getInstance()->close();
        JvmTest::TearDown();
    }

    // Declared first so that the folder outlives the scene.
    launch_test::InstallFolder install_;
    BridgeScene scene_;
};

// Goes through the getters by return type. The ones marked "throws" or "no string" do have a
// method in the jar, so they take another path to the same fallback as a method that is absent.
TEST_F(BridgeLackingTest, GettersAnswerTheirFallbacks) {
    // The advert states fall back to -1 because 0 is a real state, the one a ready advert reports.
    // The version code and the mission count have no such clash and fall back to 0.
    const struct {
        const char* name;
        std::function<int()> get;
        int fallback;
    } ints[] = {
        {"getVersionCode", [] { return CommonBridge::getVersionCode(); }, 0},
        {"getAdColonyState (throws)", [] { return CommonBridge::getAdColonyState(E_AD_REQ_PIECE); }, -1},
        {"getMaioState", [] { return CommonBridge::getMaioState(E_AD_REQ_SIDE); }, -1},
        {"getCBMovieState", [] { return CommonBridge::getCBMovieState(E_AD_REQ_PIECE); }, -1},
        {"getCBInterstitialState", [] { return CommonBridge::getCBInterstitialState(); }, -1},
        {"getCBStoryEndInterstitialMovieState", [] { return CommonBridge::getCBStoryEndInterstitialMovieState(); }, -1},
        {"getVungleState", [] { return CommonBridge::getVungleState(); }, -1},
        {"getSmaadState", [] { return CommonBridge::getSmaadState(E_AD_REQ_PIECE); }, -1},
        {"getAdmobRewardVideoState", [] { return CommonBridge::getAdmobRewardVideoState(); }, -1},
        {"getAppLovinRewardVideoState", [] { return CommonBridge::getAppLovinRewardVideoState(); }, -1},
        {"getRakutenRdNotGetMissionCount", [] { return CommonBridge::getRakutenRdNotGetMissionCount(); }, 0},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(c.get(), c.fallback) << c.name;
        // Checked after each getter, so a leftover exception is blamed on the wrapper that caused
        // it and cannot disturb the next.
        EXPECT_FALSE(env->ExceptionCheck()) << c.name;
    }
    // The fallback is mostly false, so an advert that cannot be asked about counts as not ready.
    // The last two rows answer true, which code relying on them has to expect.
    const struct {
        const char* name;
        std::function<bool()> get;
        bool fallback;
    } bools[] = {
        {"isReadyAdColony (throws)", [] { return CommonBridge::isReadyAdColony(E_AD_REQ_PIECE); }, false},
        {"isReadyMaio", [] { return CommonBridge::isReadyMaio(E_AD_REQ_PIECE); }, false},
        {"isReadyVungle", [] { return CommonBridge::isReadyVungle(); }, false},
        {"isReadySmaad", [] { return CommonBridge::isReadySmaad(E_AD_REQ_SIDE); }, false},
        {"isReadyCBMovie", [] { return CommonBridge::isReadyCBMovie(E_AD_REQ_PIECE); }, false},
        {"isReadyAdmobRewardVideo", [] { return CommonBridge::isReadyAdmobRewardVideo(); }, false},
        {"isReadyAppLovinRewardVideo", [] { return CommonBridge::isReadyAppLovinRewardVideo(); }, false},
        {"isReadyAdmobInterstatial", [] { return CommonBridge::isReadyAdmobInterstatial(); }, false},
        {"isReadyCBInterstitial", [] { return CommonBridge::isReadyCBInterstitial(); }, false},
        {"isReadyCBStoryEndInterstitial", [] { return CommonBridge::isReadyCBStoryEndInterstitial(); }, false},
        {"getStoragePermission", [] { return CommonBridge::getStoragePermission(); }, false},
        {"isInstallApp", [] { return CommonBridge::isInstallApp("jp.example"); }, false},
        {"ServiceExist", [] { return ServiceManager::ServiceExist(3); }, false},
        {"isTablet", [] { return CommonBridge::isTablet(); }, true},
        {"isFirstShowAppliPromotionWallOnToday", [] { return CommonBridge::isFirstShowAppliPromotionWallOnToday(); },
         true},
    };
    for (const auto& c : bools) {
        EXPECT_EQ(c.get(), c.fallback) << c.name;
        EXPECT_FALSE(env->ExceptionCheck()) << c.name;
    }
    // There is no fallback column because every text getter answers an empty string. For
    // createUUID this means that a caller can receive an empty identity.
    const struct {
        const char* name;
        std::function<std::string()> get;
    } texts[] = {
        {"getDeviceLanguage", [] { return CommonBridge::getDeviceLanguage(); }},
        {"getDeviceManufacturer (no string)", [] { return CommonBridge::getDeviceManufacturer(); }},
        {"getExternalStorageDirectory", [] { return CommonBridge::getExternalStorageDirectory(); }},
        {"createUUID", [] { return CommonBridge::createUUID(); }},
        {"getPackageName", [] { return CommonBridge::getPackageName(); }},
        {"getIdInfoString", [] { return CommonBridge::getIdInfoString(); }},
    };
    for (const auto& c : texts) {
        EXPECT_EQ(c.get(), "") << c.name;
        EXPECT_FALSE(env->ExceptionCheck()) << c.name;
    }
}

// Makes the calls that return nothing and compares the game's state before and after.
TEST_F(BridgeLackingTest, CallsDoNothingAndChangeNothingInTheGame) {
    // Taken before the first call, so that any setting written by one of them shows up in the
    // comparison at the end.
    const launch_test::Settings before = launch_test::storeContents();
    LogCapture log;
    static bool started;
    // Static because the handler captures nothing; set again here so that a repeated run does not
    // start from an old value.
    started = false;
    CommonBridge::onStartedGame([] { started = true; });
    // With working Java classes these calls do change the game: a shown Smaad or Chartboost movie
    // can put it to sleep, and this web view sets isStopBGM. Here each has to notice that its call
    // failed and leave the state alone.
    CommonBridge::showSmaad(E_AD_REQ_PIECE);
    CommonBridge::showCBMovie(E_AD_REQ_SIDE);
    CommonBridge::showRecmWebView("https://example.org/");
    const std::function<void()> calls[] = {
        [] { CommonBridge::showAidExit(); },
        [] { CommonBridge::showSelectLangListView(); },
        [] { CommonBridge::playOpeningMovie(true, 1.0f); },
        [] { CommonBridge::stopOpeningMovie(); },
        [] { CommonBridge::RequestLocalPush(60, "text", "push_app_return"); },
        [] { CommonBridge::CancelLocalPush("push_app_return"); },
        [] { CommonBridge::mkdirs("a/b"); },
        [] { CommonBridge::updateGallery("a.png", "a"); },
        [] { CommonBridge::showStoragePermissionDiarog(); },
        [] { CommonBridge::startTouchEvent(); },
        [] { CommonBridge::stopTouchEvent(); },
        [] { CommonBridge::showAdmobHeader(); },
        [] { CommonBridge::hideAdgenerationFooter(); },
        [] { CommonBridge::initAdgRect("1", 1); },
        [] { CommonBridge::showAdgRect(true, "1", 1); },
        [] { CommonBridge::initAdmobRect(); },
        [] { CommonBridge::initAppLovinRect(); },
        [] { CommonBridge::initAdmobInterstatial(); },
        [] { CommonBridge::showCBStoryEndInterstitial(); },
        [] { CommonBridge::cacheCBMovie(); },
        [] { CommonBridge::initMovieAd(E_AD_MOVIE_INIT_ALL, E_AD_MOVIE_ADMOB, 2500); },
        [] { CommonBridge::showAdColony(E_AD_REQ_PIECE); },
        [] { CommonBridge::showMaio(E_AD_REQ_PIECE); },
        [] { CommonBridge::showVungle(E_AD_REQ_PIECE); },
        [] { CommonBridge::showAdmobRewardVideo(E_AD_REQ_SIDE); },
        [] { CommonBridge::goURL("https://example.org/", 1); },
        [] { CommonBridge::sendAppForestResult("a", "b", true, "c"); },
        [] { CommonBridge::sendReword("a", "b", "c", "d"); },
        [] { CommonBridge::setVisibleAmoadIcon(true, 1, 2); },
        [] { CommonBridge::sendRakutenRdMission("m"); },
        [] { CommonBridge::openInstallApp("jp.example"); },
        [] { CommonBridge::showRewardWebView("https://example.org/"); },
        [] { ServiceManager::ServiceRequest("t", Rect(0, 0, 1, 1), 1, 1, 1); },
        [] { ServiceManager::ServiceRemove(1); },
        [] { CommonBridge::addWebView("https://example.org/"); },
        [] { CommonBridge::closeWebView(); },
    };
    for (const auto& call : calls) {
        call();
        // Stops at the first exception left behind, since further JNI calls with one pending would
        // tell nothing reliable.
        ASSERT_FALSE(env->ExceptionCheck());
    }
    // Kept out of the list because its log line is checked as well: BrowserLauncher looks its
    // methods up itself and reports a failed lookup.
    BrowserLauncher::launchUrl("https://example.org/");
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(log.contains("BrowserLauncher: Failed to find static method id of launchUrl"));

    // No sleep without the movie, no start handler without the SDKs, the music stays on.
    EXPECT_FALSE(CommonBridge::isPlayAdMovie);
    EXPECT_TRUE(BridgeScene::animating());
    EXPECT_TRUE(BridgeScene::musicPlays());
    // The same showRecmWebView call makes this true when the Java method exists.
    EXPECT_FALSE(CommonBridge::isStopBGM);
    // Plays the SDK's answer by hand, and the frame gives a handed-over handler its chance to run.
    // `started` staying false shows that the failed start left no handler pending.
    CommonBridge::onInitializedSDK();
    BridgeScene::frame();
    EXPECT_FALSE(started);
    // An empty difference means that no call stored anything, the push requests included.
    EXPECT_EQ(launch_test::changes(before, launch_test::storeContents()), launch_test::Settings{});
}

// Tells the two ways a lookup can fail apart by their log lines.
TEST_F(BridgeLackingTest, TheBrowserLaunchersOwnLookupReportsAMissingMethod) {
    // The class of this jar is there, the method is not; this thread has its environment.
    LogCapture log;
    // Called directly, without going through the CommonBridge wrapper.
    closeWebViewJNI();
    EXPECT_TRUE(log.contains("BrowserLauncher: Failed to find static method id of closeWebView"));
    // The failure must be put down to the method and not to a thread that has no JNI environment.
    EXPECT_FALSE(log.contains("Failed to get the environment"));
}

}  // namespace
