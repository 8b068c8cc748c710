// The launch, background and foreground handlers against the Java stand-in, with the version
// code of a device profile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/VersionUpManager.h"
#include "Classes/home/SplashScene.h"
#include "Classes/story/AdManager.h"
#include "tests/support/jvm/JavaRecords.h"
#include "LaunchFixture.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using namespace launch_test;
using namespace zorvi::testing;

namespace {

// The tests set the stage through a device profile, seeded settings and a configuration text, run
// a handler or wrapper, then compare what the settings store and the Java call records hold.
// JvmLaunchTest supplies the shared set-up and launch(), which replaces the application on every
// call. The store, director, audio backend, LanguageManager and CommonBridge flags are
// process-wide, so a test must bring them to a known state itself. The Java records have to be
// cleared right before the action under test, because the recorded calls are mostly compared as
// one exact, ordered list.
constexpr int kVersion = 321;

// The new-user column of the first-run flags.
const Settings kNewUserFlags = {
    {"is_tap_chara_select", "0"},
    {"is_recovery_btn_notify", "0"},
    {"is_already_recovery_btn_notify_view", "0"},
    {"is_recovery_time_notify", "0"},
    {"is_already_recovery_time_notify_view", "0"},
    {"is_already_shop_page_view", "0"},
    {"is_already_movie_ad_btn_tap", "0"},
    {"event_show_notify_popup_after_count", "0"},
    {"is_event_story_is_show_open_popup", "false"},
    {"is_main_story_started", "false"},
    {"is_event_story_started", "false"},
    {"side_story_is_show_ad_desc_popup", "false"},
};

// The old-user column: every first-time notice counts as seen.
const Settings kOldUserFlags = {
    {"is_tap_chara_select", "1"},
    {"is_recovery_btn_notify", "0"},
    {"is_already_recovery_btn_notify_view", "1"},
    {"is_recovery_time_notify", "0"},
    {"is_already_recovery_time_notify_view", "1"},
    {"is_already_shop_page_view", "1"},
    {"is_already_movie_ad_btn_tap", "1"},
    {"event_show_notify_popup_after_count", "0"},
    {"is_event_story_is_show_open_popup", "true"},
    {"is_main_story_started", "true"},
    {"is_event_story_started", "true"},
    {"side_story_is_show_ad_desc_popup", "true"},
};

// Values a version rise writes, on a first launch as well as on an update. The update cases seed
// the opposite values, "true" and "0", so that a reset shows up as a change.
const Settings kReviewReset = {{"is_review_finished", "false"}, {"review_later_counter", "3"}};

// Joins the parts from left to right, and a later part overwrites an earlier one where both hold
// the same key.
Settings merged(std::initializer_list<Settings> parts) {
    Settings all;
    for (const Settings& part : parts)
        for (const auto& [key, value] : part) all[key] = value;
    return all;
}

// Stores every value as text, numbers too: a seeded "400" is read back as 400 by getIntegerForKey.
// Call it after InstallFolder::use(), or the values land in the store that was open before.
void seed(const Settings& values) {
    for (const auto& [key, value] : values) SettingsStore::getInstance()->setStringForKey(key, value);
}

// These texts are the lookup keys for LocalizedString, not necessarily the words shown. The
// reminder uses one of them, and which one is not fixed, so tests accept any.
const char* const kReturnLines[] = {
    "「会いたい…待ってるよ」",
    "「今日って時間ある？」",
    "「久しぶりに会いたい」",
    "「忙しそうで心配だ。愚痴いつでも聞くから気軽に遊びに来いよ」",
    "「最近会えてないな…もう俺のこと嫌いになった？」",
};

// Compares with the localized form in the language selected at the time of the call. A lookup that
// answers "none" would make the text "none" match, which is why the caller rules that text out
// separately.
bool isReturnLine(const std::string& text) {
    for (const char* key : kReturnLines)
        if (text == LanguageManager::LocalizedString(key, "none")) return true;
    return false;
}

// Repeats the folder and reset steps of LaunchTest, because its base is the JVM fixture instead.
// It owns the application, so a test reaches the background and foreground handlers through app_
// after launch().
class JvmLaunchTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        ASSERT_TRUE(install_.use());
        ASSERT_NE(audio(), nullptr);
        resetProcessState();
        // The language singleton outlives the launches of this process; made here, its one
        // device-language question falls before the records a test reads.
        LanguageManager::getInstance();
        // Comes last, so that nothing the set-up steps asked of the Java side counts among the
        // calls a test compares.
        clearJavaRecords(env);
    }
    // Takes things down in reverse order: the application goes while the director, the store and
    // the JVM are still there, and the base fixture goes last. The folder is deleted only
    // afterwards, by the destructor of install_, when the store is already closed.
    void TearDown() override {
        app_.reset();
        resetProcessState();
        SettingsStore::getInstance()->close();
        JvmTest::TearDown();
    }

    // A failed ASSERT here leaves only this helper: the test is marked as failed but its body goes
    // on. The same holds for launch().
    void useVersion(int code) {
        std::string error;
        ASSERT_TRUE(loadProfileText("{\"version_code\": " + std::to_string(code) + "}", &error)) << error;
    }

    // A process start: a fresh director with a window of `window`, a new application and its
    // launch handler, one frame.
    void launch(Size window = Size(640, 1136)) {
        // Destroys the old application first. The assignment of make_unique below would build the
        // new one before releasing the old, so two would exist for a moment.
        app_.reset();
        // The clock's time requests of an earlier launch answer into no later one.
        HttpClient::destroyInstance();
        Director::getInstance()->reset();
        // Has to precede the launch handler, whose content scale depends on the window: the
        // first-launch test passes 320 x 568 and expects a factor of 2.
        Director::getInstance()->setWinSize(window);
        app_ = std::make_unique<GameApplication>();
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        Director::getInstance()->mainLoop(1.0f / 60);
    }

    // Declared before install_, so it would be destroyed after it. Without the reset in TearDown()
    // the folder would vanish while the application still lives.
    std::unique_ptr<GameApplication> app_;
    InstallFolder install_;
};

TEST_F(JvmLaunchTest, FirstLaunchRecordsTheVersionAndTheNewUserFlagsAndRunsTheSplash) {
    useVersion(kVersion);
    launch(Size(320, 568));

    // Compares the whole store, 12 flags, 2 review values and 5 further keys, so a launch that
    // writes one key more also fails.
    EXPECT_EQ(storeContents(), merged({kNewUserFlags, kReviewReset,
                                       {{"old_version", std::to_string(kVersion)},
                                        {"already_reset_old_transfer_id", "1"},
                                        {"last_privacy_policy_version_en", "0"},
                                        {"login_time_count", "0"},
                                        // Every side story is open: no side-story movie balloon.
                                        {"is_side_ad_movie_fukidashi_show", "false"}}}));

    Director* director = Director::getInstance();
    EXPECT_TRUE(director->isViewAttached());
    EXPECT_EQ(director->getProjection(), Director::Projection::TwoD);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    // 320 x 568 is half of launch()'s default 640 x 1136 in both directions, hence 2.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 2.0f);
    ASSERT_NE(director->getRunningScene(), nullptr);
    Node* splash = director->getRunningScene()->getChildByTag(SplashScene::TAG);
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(dynamic_cast<SplashScene*>(splash), nullptr);
    EXPECT_FALSE(CommonBridge::isBackground);

    // The return reminder: one pending, three days away, with one of its lines.
    std::vector<std::string> pending = pendingNotifications(env);
    ASSERT_EQ(pending.size(), 1u);
    // 3 days x 86400 seconds = 259200. The closing space belongs to the prefix, so that the rest
    // of the entry is exactly the reminder's text.
    const std::string prefix = "push_app_return 259200 ";
    ASSERT_EQ(pending[0].compare(0, prefix.size(), prefix), 0) << pending[0];
    const std::string line = pending[0].substr(prefix.size());
    EXPECT_NE(line, "none");
    EXPECT_TRUE(isReturnLine(line)) << line;
    // The cancel comes before the request, which keeps a single reminder pending. No
    // getDeviceLanguage appears, since SetUp() created the LanguageManager before clearing the
    // records.
    EXPECT_EQ(takeJavaCalls(env),
              (std::vector<std::string>{"CancelLocalPush push_app_return",
                                        "RequestLocalPush 259200 push_app_return " + line}));
}

TEST_F(JvmLaunchTest, RelaunchWithTheSameVersionWritesNothingMore) {
    useVersion(kVersion);
    launch();
    const Settings afterFirst = storeContents();
    clearJavaRecords(env);

    launch();
    EXPECT_EQ(changes(afterFirst, storeContents()), Settings{});
    // Asked only after the store was compared, because checkVersionUp() itself writes
    // "old_version" when it answers true.
    EXPECT_FALSE(VersionUpManager::checkVersionUp());
    // Every launch replaces the reminder.
    EXPECT_EQ(pendingNotifications(env).size(), 1u);
}

// One earlier install: `stored` is seeded before the launch, `expectedChanges` is the result of
// changes() after it. A key rewritten with the value it already had does not show there.
struct UpdateCase {
    const char* name;
    Settings stored;
    Settings expectedChanges;
};

// Two independent rules meet here. A stored version below 321 brings the review reset and the new
// "old_version". Missing flags bring the old-user column and lift "continue_login_days" to at
// least 6: absent, 0 and 5 become 6, while 6 and 9 stay.
TEST_F(JvmLaunchTest, LaunchOnAnEarlierInstallChangesOnlyWhatItsCaseSays) {
    const Settings reviewed = {{"is_review_finished", "true"}, {"review_later_counter", "0"}, {"login_time_count", "0"}};
    // This single key is enough to count as flags present: the cases that seed it expect none of
    // the other eleven to be written.
    const Settings hasFlags = {{"is_tap_chara_select", "0"}};
    const Settings upgraded = merged({kReviewReset, {{"old_version", std::to_string(kVersion)}}});
    const UpdateCase cases[] = {
        {"update, flags present", merged({reviewed, hasFlags, {{"old_version", "300"}, {"continue_login_days", "1"}}}),
         upgraded},
        {"update, no flags, 0 login days", merged({reviewed, {{"old_version", "300"}, {"continue_login_days", "0"}}}),
         merged({upgraded, kOldUserFlags, {{"continue_login_days", "6"}}})},
        {"update, no flags, 5 login days", merged({reviewed, {{"old_version", "300"}, {"continue_login_days", "5"}}}),
         merged({upgraded, kOldUserFlags, {{"continue_login_days", "6"}}})},
        {"update, no flags, login days absent", merged({reviewed, {{"old_version", "300"}}}),
         merged({upgraded, kOldUserFlags, {{"continue_login_days", "6"}}})},
        {"update, no flags, 6 login days", merged({reviewed, {{"old_version", "300"}, {"continue_login_days", "6"}}}),
         merged({upgraded, kOldUserFlags})},
        {"update, no flags, 9 login days", merged({reviewed, {{"old_version", "300"}, {"continue_login_days", "9"}}}),
         merged({upgraded, kOldUserFlags})},
        {"same version", merged({reviewed, hasFlags, {{"old_version", std::to_string(kVersion)}}}), {}},
        {"downgrade, flags present", merged({reviewed, hasFlags, {{"old_version", "400"}}}), {}},
        // The flags are set up before the versions are compared: "old_version" never drops.
        {"downgrade, no flags", merged({reviewed, {{"old_version", "400"}, {"continue_login_days", "2"}}}),
         merged({kOldUserFlags, {{"continue_login_days", "6"}}})},
        {"prologue finished", merged({reviewed, hasFlags, {{"old_version", std::to_string(kVersion)}, {"install_state", "1"}}}),
         {{"login_time_count", "1"}}},
    };
    useVersion(kVersion);
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder gives the case an empty store. In a shared one, the flags written by one
        // case would turn the next "no flags" case into one with flags.
        InstallFolder folder;
        ASSERT_TRUE(folder.use());
        seed(c.stored);
        // Read back from the store rather than copied from c.stored, so both sides of changes()
        // come from the same source.
        const Settings before = storeContents();
        launch();
        EXPECT_EQ(changes(before, storeContents()), c.expectedChanges);
    }
}

TEST_F(JvmLaunchTest, CheckVersionUpAnswersWhetherTheVersionRose) {
    struct Case {
        const char* stored;  // "old_version", null for none
        bool versionUp;
    };
    const Case cases[] = {{nullptr, true}, {"300", true}, {"321", false}, {"400", false}};
    useVersion(kVersion);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        InstallFolder folder;
        ASSERT_TRUE(folder.use());
        if (c.stored) seed({{"old_version", c.stored}, {"is_tap_chara_select", "1"}});
        EXPECT_EQ(VersionUpManager::checkVersionUp(), c.versionUp);
        // A rise stores 321; otherwise the old number stays, so 400 is not lowered. The case
        // without a stored version expects true, so the conditional does not reach std::stoi with
        // a null pointer.
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("old_version", 0),
                  c.versionUp ? kVersion : std::stoi(c.stored));
    }
}

TEST_F(JvmLaunchTest, LatestVersionComparesTheConfigurationWithTheInstalledVersion) {
    struct Case {
        const char* config;
        bool isLatest;
    };
    // Only a configured number above the installed 321 means outdated: 320 and 321 answer true,
    // 322 answers false. A value that reads 0 is below any installed version and so counts as
    // latest.
    const Case cases[] = {
        {"", true},  // no configuration: latest_version reads 0
        {"{}", true},
        {"{\"latest_version\": 320}", true},
        {"{\"latest_version\": 321}", true},
        {"{\"latest_version\": 322}", false},
        {"{\"latest_version\": 322.0}", true},  // not written as an integer: reads 0
    };
    useVersion(kVersion);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        AppConfig::getInstance()->loadText(c.config);
        EXPECT_EQ(VersionUpManager::isAppLatestVersion(), c.isLatest);
    }
}

TEST_F(JvmLaunchTest, BackgroundStopsTheFrameLoopAndPausesTheMusic) {
    useVersion(kVersion);
    launch();
    // Starts from silence, so that playBGM() begins the track whatever the launch left playing.
    AudioManager::getInstance()->stopBGM();
    AudioManager::getInstance()->playBGM(E_BGM_TOP_SCENE);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());

    app_->applicationDidEnterBackground();
    EXPECT_TRUE(CommonBridge::isBackground);
    EXPECT_FALSE(Director::getInstance()->isAnimationRunning());
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
}

struct ForegroundCase {
    const char* name;
    bool playAdMovie;
    bool stopBGM;
    bool wakes;        // frame loop, notification and reminder
    bool musicPlays;
};

// The frame loop, notification and reminder return unless a movie is on; the music also needs
// isStopBGM to be false. isBackground is cleared in all four cases, even under a movie.
TEST_F(JvmLaunchTest, ForegroundWakesTheGameUnlessAFullScreenMovieIsOn) {
    const ForegroundCase cases[] = {
        {"plain return", false, false, true, true},
        {"music kept off by the Java side", false, true, true, false},
        {"reward movie on screen", true, false, false, false},
        {"reward movie on screen, music off", true, true, false, false},
    };
    useVersion(kVersion);
    for (const ForegroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        LanguageManager::resetSelectedLanguage();
        AudioManager::getInstance()->stopBGM();
        AudioManager::getInstance()->playBGM(E_BGM_TOP_SCENE);
        app_->applicationDidEnterBackground();
        // Both flags are written for every case, as launch() does not reset them and the previous
        // case's values would still stand.
        CommonBridge::isPlayAdMovie = c.playAdMovie;
        CommonBridge::isStopBGM = c.stopBGM;
        clearJavaRecords(env);

        int posts = 0;
        RefPtr<Node> observer(Node::create());
        NotificationCenter::getInstance()->addObserver(
            observer.get(), [&posts](Ref*) { ++posts; }, "EVENT_WINDOW_FOREGROUND");

        app_->applicationWillEnterForeground();
        EXPECT_FALSE(CommonBridge::isBackground);
        EXPECT_EQ(Director::getInstance()->isAnimationRunning(), c.wakes);
        EXPECT_EQ(posts, c.wakes ? 1 : 0);
        EXPECT_EQ(audio()->isBackgroundMusicPlaying(), c.musicPlays);
        // Music that does not resume must still be paused, not stopped, so that it can go on
        // later.
        EXPECT_EQ(audio()->isBackgroundMusicPaused(), !c.musicPlays);
        // No language is chosen: every return asks the device language again.
        const std::vector<std::string> calls = takeJavaCalls(env);
        // Three calls are the language question, the cancel and the request; under a movie only
        // the question remains. EXPECT does not end the test, so the size is checked again before
        // indexing.
        EXPECT_EQ(calls.size(), c.wakes ? 3u : 1u);
        if (!calls.empty()) {
            EXPECT_EQ(calls[0], "getDeviceLanguage");
        }
        if (c.wakes && calls.size() == 3) {
            EXPECT_EQ(calls[1], "CancelLocalPush push_app_return");
            EXPECT_EQ(calls[2].rfind("RequestLocalPush 259200 push_app_return ", 0), 0u);
        }
        // The callback holds a reference to `posts`, which ends with this loop turn, while the
        // notification center lives on. Left registered, it would write to a dead variable at the
        // next case's return.
        NotificationCenter::getInstance()->removeAllObservers(observer.get());
    }
}

TEST_F(JvmLaunchTest, BridgeWrappersReachTheStandInWithTheirArguments) {
    std::string error;
    ASSERT_TRUE(loadProfileText("{\"version_code\": 77, \"device_language\": \"fr_CA\"}", &error)) << error;
    EXPECT_EQ(CommonBridge::getVersionCode(), 77);
    EXPECT_EQ(CommonBridge::getDeviceLanguage(), "fr_CA");
    const std::string uuid = CommonBridge::createUUID();
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_NE(CommonBridge::createUUID(), uuid);

    CommonBridge::showSelectLangListView();
    // The emoji lies outside the basic plane: four bytes in UTF-8, two chars in a Java string. It
    // shows whether the text survives the crossing in full.
    CommonBridge::RequestLocalPush(60, "「会いたい」 😊", "push_test");
    CommonBridge::CancelLocalPush("push_test");
    CommonBridge::showAdgRect(true, "48203", 1);
    CommonBridge::showAdgRect(false, "", 4);
    CommonBridge::showAppLovinRect(false);
    CommonBridge::startTouchEvent();
    CommonBridge::stopTouchEvent();
    // getVersionCode() and createUUID() leave no entry. The push entry puts the id before the
    // text, unlike the call's argument order, and the empty id of the second showAdgRect leaves
    // two spaces in a row.
    EXPECT_EQ(takeJavaCalls(env),
              (std::vector<std::string>{
                  "getDeviceLanguage",
                  "showSelectLangListView " + std::to_string(LanguageManager::getSelectedLanguage()),
                  "RequestLocalPush 60 push_test 「会いたい」 😊",
                  "CancelLocalPush push_test",
                  "showAdgRect true 48203 1",
                  "showAdgRect false  4",
                  "showAppLovinRect false",
                  "startTouchEvent",
                  "stopTouchEvent",
              }));
    EXPECT_TRUE(pendingNotifications(env).empty());
}

struct AdvertCase {
    const char* name;
    const char* config;
    std::function<void(AdManager*)> action;
    std::vector<std::string> calls;
};

// Each configuration used for showing leaves one network to draw from, which makes the expected
// calls certain. The one with both footers is only used for hiding, which addresses every
// configured network without a draw.
TEST_F(JvmLaunchTest, BannerAndRectangleCallsFollowTheConfiguredNetworks) {
    const char* headerAdmob = R"({"ad": {"id_admob_or_adx_header_banner": "hdr-1", "header_banner": {"admob": 1}}})";
    const char* headerAdg = R"({"ad": {"header_banner": {"admob": 0, "adgeneration": 2}}})";
    const char* footerAdmob = R"({"ad": {"id_admob_or_adx_footer_banner": "ftr-1", "footer_banner": {"admob": 1}}})";
    const char* footerBoth = R"({"ad": {"footer_banner": {"admob": 1, "adgeneration": 1}}})";
    // AppLovin has the larger number, 5 against 2, yet AdMob is expected every time: AppLovin gets
    // its turn only when the other two have nothing, as in rectAppLovin.
    const char* rectAdmob = R"({"ad": {"rectangle_ad": {"admob": 2, "applovin": 5}}})";
    const char* rectAdg = R"({"ad": {"rectangle_ad": {"adgeneration": 1}}})";
    const char* rectAppLovin = R"({"ad": {"rectangle_ad": {"admob": 0, "adgeneration": 0, "applovin": 5}}})";
    const AdvertCase cases[] = {
        {"no configuration: header", "", [](AdManager* m) { m->showAdmobHeader(); m->hideAdmobHeader(); }, {}},
        {"no configuration: footer", "", [](AdManager* m) { m->showAdmobFooter(); m->hideAdmobFooter(); }, {}},
        {"no configuration: rectangle", "", [](AdManager* m) { m->showRectangle(true); }, {}},
        {"only AdMob header", headerAdmob, [](AdManager* m) { m->showAdmobHeader(); m->hideAdmobHeader(); },
         {"showAdmobHeader hdr-1", "hideAdmobHeader"}},
        {"only Ad Generation header", headerAdg, [](AdManager* m) { m->showAdmobHeader(); m->hideAdmobHeader(); },
         {"showAdgenerationHeader", "hideAdgenerationHeader"}},
        {"only AdMob footer", footerAdmob, [](AdManager* m) { m->showAdmobFooter(); m->hideAdmobFooter(); },
         {"showAdmobFooter ftr-1", "hideAdmobFooter"}},
        {"both footers: hide hides both", footerBoth, [](AdManager* m) { m->hideAdmobFooter(); },
         {"hideAdmobFooter", "hideAdgenerationFooter"}},
        {"AdMob rectangle (AppLovin takes no part in a draw)", rectAdmob,
         [](AdManager* m) { m->showRectangle(true); m->showRectangle(false); },
         {"showAdmobNativeAd", "hideAdmobNativeAd"}},
        {"Ad Generation rectangle", rectAdg, [](AdManager* m) { m->showRectangle(true); m->showRectangle(false, "1", 2); },
         {"showAdgRect true 48203 1", "showAdgRect false 1 2"}},
        {"only AppLovin rectangle", rectAppLovin, [](AdManager* m) { m->showRectangle(true); },
         {"showAppLovinRect true"}},
        {"the icon advert is ignored", headerAdmob, [](AdManager* m) { m->setVisibleAmoadIcon(true, -1, -1); }, {}},
    };
    for (const AdvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig::getInstance()->loadText(c.config);
        clearJavaRecords(env);
        c.action(AdManager::getInstance());
        EXPECT_EQ(takeJavaCalls(env), c.calls);
    }
}

// Ad Generation is shown although admobReady is false, since that readiness concerns AdMob alone.
// AdMob needs both its configuration entry and a loaded advert.
TEST_F(JvmLaunchTest, StoryEndInterstitialFollowsTheConfigurationAndTheJavaSideReadiness) {
    struct Case {
        const char* name;
        const char* config;
        bool admobReady;
        std::vector<std::string> calls;
    };
    const char* admob = R"({"ad": {"story_end_interstitial": {"admob": 1}}})";
    const Case cases[] = {
        {"no configuration", "", true, {}},
        {"Ad Generation", R"({"ad": {"story_end_interstitial": {"adgeneration": 1}}})", false,
         {"showAdgenerationInterstatial"}},
        {"AdMob, not loaded", admob, false, {}},
        {"AdMob, loaded", admob, true, {"showAdmobInterstatial"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        ASSERT_TRUE(loadProfileText(std::string("{\"admob_interstitial_ready\": ") + (c.admobReady ? "true" : "false") + "}",
                                    &error))
            << error;
        AppConfig::getInstance()->loadText(c.config);
        AdManager* manager = AdManager::getInstance();
        // `busy` picks the entry point: showAdWall() when false, showAdmobInterstatial() when
        // true. Both must make the same Java calls, but only the second may raise
        // isExternalScreenOpen, which is lowered first because the manager is shared between
        // turns.
        for (bool busy : {false, true}) {
            manager->isExternalScreenOpen = false;
            clearJavaRecords(env);
            if (busy) {
                manager->showAdmobInterstatial();
            } else {
                manager->showAdWall();
            }
            // The flag goes up only with an interstitial shown.
            EXPECT_EQ(manager->isExternalScreenOpen, busy && !c.calls.empty());
            EXPECT_EQ(takeJavaCalls(env), c.calls);
        }
    }
}

// With 3 and 1 configured either network may be drawn, so every draw accepts both sequences, but
// no mixture: the other footer is hidden before the chosen one is shown. "showAdmobFooter " ends
// in a space because no banner id is configured.
TEST_F(JvmLaunchTest, AShownFooterBetweenTwoNetworksHidesTheOther) {
    AppConfig::getInstance()->loadText(R"({"ad": {"footer_banner": {"admob": 3, "adgeneration": 1}}})");
    const std::vector<std::string> admob = {"hideAdgenerationFooter", "showAdmobFooter "};
    const std::vector<std::string> adg = {"hideAdmobFooter", "showAdgenerationFooter"};
    for (int draw = 0; draw < 4; ++draw) {
        AdManager::getInstance()->showAdmobFooter();
        const std::vector<std::string> calls = takeJavaCalls(env);
        EXPECT_TRUE(calls == admob || calls == adg) << ::testing::PrintToString(calls);
    }
}

}  // namespace
