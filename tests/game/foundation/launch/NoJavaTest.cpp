// Without a Java side every bridge call answers its fallback; the launch still runs, and every
// launch then looks like a fresh install. Also the configuration reads, the advert network
// choice and the per-language consent keys, which need no Java.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/VersionUpManager.h"
#include "Classes/home/SplashScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/story/AdManager.h"
#include "LaunchFixture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;
using namespace launch_test;

namespace {

using NoJavaTest = LaunchTest;

// Runs the launch, the configuration reader and a few settings-backed helpers on a fixture where
// no Java side answers. A launch resets the Director, builds a GameApplication and steps one frame
// before the log, the settings and the running scene are read. Configuration goes in as text
// through loadText and comes out by key path through AppConfig, or as a network choice through
// AppConfigUtils. AppConfig, AdManager, SettingsStore and Director are shared singletons, so a
// test has to load or clear what it reads, because an earlier step may have left a value there.
TEST_F(NoJavaTest, BridgeCallsAnswerTheirFallbacks) {
    EXPECT_EQ(CommonBridge::getVersionCode(), 0);
    EXPECT_EQ(CommonBridge::getDeviceLanguage(), "");
    EXPECT_EQ(CommonBridge::createUUID(), "");
    // Nothing to reach: each does nothing, and says what it was asked in the log.
    LogCapture log;
    CommonBridge::showSelectLangListView();
    CommonBridge::RequestLocalPush(10, "text", "push_app_return");
    CommonBridge::CancelLocalPush(nullptr);
    CommonBridge::showAdmobHeader();
    CommonBridge::hideAdmobFooter();
    CommonBridge::showAdgRect(true, nullptr, 1);
    CommonBridge::showAdmobRect();
    CommonBridge::showAppLovinRect(true);
    // The log is the only trace of these calls that is checked here. The second text stops at
    // "label=", so a null label must get as far as the message, but how it is printed stays open.
    EXPECT_TRUE(log.contains("CommonBridge::RequestLocalPush() time=10"));
    EXPECT_TRUE(log.contains("CommonBridge::CancelLocalPush() label="));
    EXPECT_TRUE(log.contains("CommonBridge::showAdmobHeader"));
}

TEST_F(NoJavaTest, EveryLaunchLooksLikeAFreshInstall) {
    // The second round starts from the settings the first launch left behind and must still be
    // taken for a new install.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Director::getInstance()->reset();
        // What the player saw since is forgotten again at the next launch.
        SettingsStore::getInstance()->setIntegerForKey("is_tap_chara_select", 1);
        SettingsStore::getInstance()->setBoolForKey("is_main_story_started", true);
        // A fresh capture for each round, opened before the launch, so the second round cannot
        // pass on messages from the first.
        LogCapture log;
        GameApplication app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // One frame is stepped first, so a scene that only takes its place in the loop is counted
        // too.
        Director::getInstance()->mainLoop(1.0f / 60);

        // The right-hand 0 is the getVersionCode fallback and the left-hand 0 stands for no stored
        // version. Since 0 is not above 0, no rise is seen, and "old_version" stays absent for the
        // next launch to find the same state.
        EXPECT_TRUE(log.contains("version 0 -> 0"));
        EXPECT_TRUE(log.contains("Init reset for New User."));
        SettingsStore* store = SettingsStore::getInstance();
        EXPECT_FALSE(store->hasKey("old_version"));
        // The defaults here and in the next check are the opposite of what is expected: -1 against
        // 0, and true against false. A key that was merely deleted would fail, so the reset must
        // have written the values.
        EXPECT_EQ(store->getIntegerForKey("is_tap_chara_select", -1), 0);
        EXPECT_FALSE(store->getBoolForKey("is_main_story_started", true));
        EXPECT_EQ(store->getIntegerForKey("already_reset_old_transfer_id", 0), 1);
        // No version rose, so the review prompt keeps its answers.
        EXPECT_FALSE(store->hasKey("review_later_counter"));
        ASSERT_NE(Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_NE(Director::getInstance()->getRunningScene()->getChildByTag(SplashScene::TAG), nullptr);
    }
    EXPECT_FALSE(VersionUpManager::checkVersionUp());
}

TEST_F(NoJavaTest, ConfigurationTextIsTrimmedAndParsedOrRefusedWhole) {
    struct Case {
        const char* body;
        _e_AppConfigResult_ result;
        const char* stored;  // "conf_json" afterwards, null when not written
        int maxPlay;         // ad/movie/max_play_movie_count
    };
    // Quotes, semicolons and white space are trimmed from both ends only: the second row loses its
    // outer quotes, the ";" and the CR LF, while the quotes inside the object stay. What is left
    // must be an object or an array, so "42" is refused although it is a JSON value, and the last
    // row is refused because trimming leaves nothing. The array row loads, but has no keys to
    // read, hence 0.
    const Case cases[] = {
        {"{}", E_APP_CONFIG_RESULT_SUCCESS, "{}", 0},
        {"\"{\"ad\": {\"movie\": {\"max_play_movie_count\": 5}}}\";\r\n", E_APP_CONFIG_RESULT_SUCCESS,
         "{\"ad\": {\"movie\": {\"max_play_movie_count\": 5}}}", 5},
        {"  [1, 2]  ", E_APP_CONFIG_RESULT_SUCCESS, "[1, 2]", 0},
        {"{\"ad\": ", E_APP_CONFIG_RESULT_INVALID_DATA, nullptr, 0},
        {"42", E_APP_CONFIG_RESULT_INVALID_DATA, nullptr, 0},
        {"'\"; \t", E_APP_CONFIG_RESULT_INVALID_DATA, nullptr, 0},
    };
    AppConfig* config = AppConfig::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A document that a refused text must not leave behind.
        ASSERT_EQ(config->loadText(R"({"ad": {"movie": {"max_play_movie_count": 9}}})"), E_APP_CONFIG_RESULT_SUCCESS);
        // The load just above has itself written "conf_json". Without this delete the key would
        // still be there after a refused text and the absence check would fail.
        SettingsStore::getInstance()->deleteValueForKey("conf_json");

        EXPECT_EQ(config->loadText(c.body), c.result);
        // After a refused text this reads 0 and not the 9 loaded before, so a failed load also
        // drops the previous document.
        EXPECT_EQ(config->getInt("ad", "movie", "max_play_movie_count", nullptr), c.maxPlay);
        if (c.stored) {
            EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("conf_json", "<absent>"), c.stored);
        } else {
            EXPECT_FALSE(SettingsStore::getInstance()->hasKey("conf_json"));
        }
    }
}

TEST_F(NoJavaTest, DeeplyNestedConfigurationIsReadWithoutDeepRecursion) {
    // Far deeper than a recursive parser's stack allows.
    const std::size_t depth = 1000000;
    AppConfig* config = AppConfig::getInstance();
    const std::string open(depth, '[');
    // Balanced brackets make a valid array, so the load succeeds, and the key read gives 0 because
    // the root is no object. The same text without its closing half is refused, and the small
    // document afterwards shows that the reader still works.
    EXPECT_EQ(config->loadText(open + std::string(depth, ']')), E_APP_CONFIG_RESULT_SUCCESS);
    EXPECT_EQ(config->getInt("latest_version", nullptr), 0);
    EXPECT_EQ(config->loadText(open), E_APP_CONFIG_RESULT_INVALID_DATA);
    EXPECT_EQ(config->loadText(R"({"latest_version": 4})"), E_APP_CONFIG_RESULT_SUCCESS);
    EXPECT_EQ(config->getInt("latest_version", nullptr), 4);
}

TEST_F(NoJavaTest, KeyPathReadsTakeOnlyTheirOwnType) {
    AppConfig* config = AppConfig::getInstance();
    ASSERT_EQ(config->loadText(R"({"i": 5, "f": 5.0, "e": 5e0, "big": 2147483648, "neg": -7,
                                   "s": "text", "n": "5", "t": true, "o": {"x": {"y": 1}}, "a": [1]})"),
              E_APP_CONFIG_RESULT_SUCCESS);
    // The key path is a list of names that ends at the nullptr. A value that is missing or of
    // another type gives 0, 0.0, false or a null string.
    EXPECT_EQ(config->getInt("i", nullptr), 5);
    // 5.0 is a whole number, but it is written with a fraction and so counts as a double. The
    // reads convert in neither direction: getDouble on "i" gives 0.0 as well.
    EXPECT_EQ(config->getInt("f", nullptr), 0);
    // 2147483648 is one above the largest 32-bit int, 2147483647. It reads as 0 and is not wrapped
    // to a negative number.
    EXPECT_EQ(config->getInt("big", nullptr), 0);
    EXPECT_EQ(config->getInt("neg", nullptr), -7);
    EXPECT_EQ(config->getInt("n", nullptr), 0);
    EXPECT_DOUBLE_EQ(config->getDouble("f", nullptr), 5.0);
    EXPECT_DOUBLE_EQ(config->getDouble("e", nullptr), 5.0);
    EXPECT_DOUBLE_EQ(config->getDouble("i", nullptr), 0.0);
    EXPECT_STREQ(config->getString("s", nullptr), "text");
    EXPECT_EQ(config->getString("i", nullptr), nullptr);
    EXPECT_TRUE(config->getBool("t", nullptr));
    EXPECT_FALSE(config->getBool("i", nullptr));
    EXPECT_EQ(config->getInt("o", "x", "y", nullptr), 1);
    EXPECT_EQ(config->getInt("o", "missing", "y", nullptr), 0);
    EXPECT_EQ(config->getInt("i", "x", nullptr), 0);  // through a number
    EXPECT_EQ(config->getInt("a", "0", nullptr), 0);  // through an array

    ASSERT_EQ(config->loadText("[{\"latest_version\": 3}]"), E_APP_CONFIG_RESULT_SUCCESS);
    EXPECT_EQ(config->getInt("latest_version", nullptr), 0);  // the root is no object
}

TEST_F(NoJavaTest, PlacementsWithOneConfiguredNetworkNeedNoDraw) {
    struct Case {
        const char* config;
        // The network each getter should answer: 0 for admob, 1 for adgeneration, 3 for applovin,
        // -1 for none.
        int header, footer, rectangle;
    };
    // A single positive weight decides the placement, so admob 3 gives 0 whatever the size of the
    // weight. A negative weight spoils the pair: -2 beside 1 gives -1, not adgeneration. In the
    // rectangle, applovin is taken only when it stands alone; beside admob 2 or adgeneration 1 its
    // 5 does not count. The last row holds doubles and a string, which integer reads do not
    // accept, so nothing is configured.
    const Case cases[] = {
        {"{}", -1, -1, -1},
        {R"({"ad": {"header_banner": {"admob": 3}, "footer_banner": {"adgeneration": 1}}})", 0, 1, -1},
        {R"({"ad": {"header_banner": {"admob": 0, "adgeneration": 0}, "footer_banner": {"admob": -2, "adgeneration": 1}}})",
         -1, -1, -1},
        {R"({"ad": {"rectangle_ad": {"applovin": 5}}})", -1, -1, 3},
        {R"({"ad": {"rectangle_ad": {"admob": 2, "applovin": 5}}})", -1, -1, 0},
        {R"({"ad": {"rectangle_ad": {"adgeneration": 1, "applovin": 5}}})", -1, -1, 1},
        {R"({"ad": {"rectangle_ad": {"adgeneration": 4}}})", -1, -1, 1},
        {R"({"ad": {"rectangle_ad": {"admob": 0.0, "adgeneration": "1", "applovin": 5.0}}})", -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        // Each load replaces the row before it, so a placement that a row leaves out gives -1 and
        // not the previous row's network.
        AppConfig::getInstance()->loadText(c.config);
        EXPECT_EQ(AppConfigUtils::getShowHeaderBannerAD(), c.header);
        EXPECT_EQ(AppConfigUtils::getShowFooterBannerAD(), c.footer);
        EXPECT_EQ(AppConfigUtils::getShowRectangleAd(), c.rectangle);
    }
    EXPECT_EQ(AppConfigUtils::getLatestVersion(), 0);
    EXPECT_EQ(AppConfigUtils::getIdAdmobOrAdxRectangle(), "");
}

TEST_F(NoJavaTest, AdMovieShownIsCachedAndStored) {
    AdManager* manager = AdManager::getInstance();
    manager->setAdMovieShow(true);
    EXPECT_TRUE(manager->isAdMovieShow());
    // The flag is stored as the text "true", which is why a string read can check it.
    EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("is_ad_movie_show", ""), "true");
    // The cache is what the getter answers; loading reads the store again.
    SettingsStore::getInstance()->setBoolForKey("is_ad_movie_show", false);
    EXPECT_TRUE(manager->isAdMovieShow());
    manager->loadAdMovieShow();
    EXPECT_FALSE(manager->isAdMovieShow());
}

TEST_F(NoJavaTest, PrivacyConsentIsKeptPerDisplayLanguage) {
    struct Case {
        int language;
        const char* key;
    };
    const Case cases[] = {{E_LANG_ENGLISH, "last_privacy_policy_version_en"},
                          {E_LANG_FRENCH, "last_privacy_policy_version_fr"},
                          {E_LANG_GERMAN, "last_privacy_policy_version_de"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LanguageManager::setSelectedLanguage(c.language);
        // The default is 1 for each language in turn, although the language before it has already
        // stored values under its own key.
        EXPECT_EQ(TermsOfServicePopup::getLastPrivacyPolicyVersion(), 1);  // nothing stored
        // With nothing stored the popup is due even for version 0, so the default 1 above does not
        // count as consent.
        EXPECT_TRUE(TermsOfServicePopup::isShowTermsOfServicePopup(0));
        TermsOfServicePopup::setLastPrivacyPolicyVersion(3);
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey(c.key, -1), 3);
        EXPECT_EQ(TermsOfServicePopup::getLastPrivacyPolicyVersion(), 3);
        // Once a version is stored, the popup is due only for a higher one: 3 against 3 is not
        // shown, 4 against 3 is.
        EXPECT_FALSE(TermsOfServicePopup::isShowTermsOfServicePopup(3));
        EXPECT_TRUE(TermsOfServicePopup::isShowTermsOfServicePopup(4));
        // A stored 0 counts as no consent: the popup is due for version 0 although 0 is not above
        // 0.
        TermsOfServicePopup::setLastPrivacyPolicyVersion(0);
        EXPECT_TRUE(TermsOfServicePopup::isShowTermsOfServicePopup(0));
    }
    // The selected language is shared static state, so it is put back for the tests that follow.
    LanguageManager::resetSelectedLanguage();
}

}  // namespace
