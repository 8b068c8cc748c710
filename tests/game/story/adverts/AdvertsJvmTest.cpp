// The advert facade against the Java stand-in: which reward movie it plays, what its button
// state says, the slots and interstitials it prepares and shows, as the stand-in records the
// calls; and the busy flag across an interstitial and a sleeping movie's outside screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/MovieAdAddTicketPopup.h"
#include "Classes/story/MovieAdFinishPopup.h"
#include "Classes/story/TicketManager.h"
#include "Classes/story/TicketPieceManager.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using namespace zorvi::testing;
using namespace bridge_test;

namespace {

using Texts = std::vector<std::string>;

SettingsStore* store() { return SettingsStore::getInstance(); }

// Reward movies on, three pieces a heart, the side-story Vungle limit 2, each network's eCPM
// for the title's movie as given (the rest 0; an eCPM is read only when written as a decimal).
std::string movieConfig(const std::string& ecpm, const std::string& more = "") {
    return R"({"piece": {"max_piece_num": 3}, "ad": {)" + more + R"("movie": {"movie_mode": 0,
        "max_play_movie_count": 5, "side_setting": {"vungle_limit": 2},
        "get_wait_time_piece": {"smaad": 30.0}, "ecpm_piece": {)" + ecpm + "}}}}";
}

constexpr const char* kEqualEcpm =
    R"("vungle": 1.0, "maio": 1.0, "adcolony": 1.0, "smaad": 1.0, "chartboost": 1.0, "admob": 1.0, "applovin": 1.0)";

class AdvertsJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        ASSERT_TRUE(install_.use());
        scene_.start();
        AdManager::getInstance()->init();  // its schedule and observer, after the director's reset
        TicketManager::getInstance()->load();
        clearJavaRecords(env);
    }
    void TearDown() override {
        // What the stand-in has due lands in this test. A return it would send later, from an
        // outside screen left open, would land in the next one: each test waits for its returns.
        waitForJavaThread(env);
        BridgeScene::frame();
        EXPECT_FALSE(CommonBridge::isBackground) << "the test left an outside screen open";
        DebugUtil::setAdColonyPlayMode(false);
        scene_.stop();
        SettingsStore::getInstance()->close();
        JvmTest::TearDown();
    }

    void useProfile(const std::string& json) {
        std::string error;
        ASSERT_TRUE(loadProfileText(json, &error)) << error;
        clearJavaRecords(env);
    }

    // The calls the stand-in recorded that are not questions (is..., get...).
    Texts takeActions() {
        Texts out;
        for (const std::string& call : takeJavaCalls(env))
            if (call.rfind("is", 0) != 0 && call.rfind("get", 0) != 0) out.push_back(call);
        return out;
    }

    template <class T>
    static int popupsOnScene() {
        int n = 0;
        for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) n += dynamic_cast<T*>(child) != nullptr;
        return n;
    }

    launch_test::InstallFolder install_;
    BridgeScene scene_;
};

TEST_F(AdvertsJvmTest, TheMoviePlayedIsTheFirstReadyOneByEcpmAndTheStateSaysWhetherOneCanPlay) {
    struct Case {
        const char* name;
        std::string config;
        const char* profile;  // the "adverts" object
        int vunglePlays;      // side-story Vungle movies today
        bool adColonyMode;
        Texts shown;
        int state;
    };
    const Case cases[] = {
        {"equal eCPMs: Vungle first", movieConfig(kEqualEcpm), R"({"vungle": {"ready": true}, "admob": {"ready": true}})",
         0, false, {"showVungle 0"}, 0},
        {"equal eCPMs: Maio before AdColony", movieConfig(kEqualEcpm),
         R"({"maio": {"ready": true}, "adcolony": {"ready": true}})", 0, false, {"showMaio 0"}, 0},
        {"Vungle at its side-story limit is passed over", movieConfig(kEqualEcpm),
         R"({"vungle": {"ready": true}, "chartboost": {"ready": true}})", 2, false, {"showCBMovie 0"}, 0},
        {"the higher eCPM wins", movieConfig(R"("smaad": 1.0, "admob": 4.0)"),
         R"({"smaad": {"ready": true}, "admob": {"ready": true}})", 0, false, {"showAdmobRewardVideo 0"}, 0},
        {"a better network not ready: the next ready one", movieConfig(R"("adcolony": 5.0, "smaad": 2.0)"),
         R"({"adcolony": {"ready": [1]}, "smaad": {"ready": true}})", 0, false, {"showSmaad 0"}, 0},
        {"none ready", movieConfig(kEqualEcpm), "{}", 0, false, {}, 1},
        {"movies off", R"({"ad": {"movie": {"movie_mode": 1}}})", R"({"adcolony": {"ready": true}})", 0, false, {}, -1},
        {"AdColony mode, ready", R"({"ad": {"movie": {"movie_mode": 1}}})", R"({"adcolony": {"ready": true}})", 0, true,
         {"showAdColony 0"}, 0},
        {"AdColony mode, loading", "", R"({"adcolony": {"state": 1}})", 0, true, {}, 1},
        {"AdColony mode, off", "", R"({"adcolony": {"state": 2}})", 0, true, {}, -1},
    };
    AdManager* ads = AdManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useProfile(std::string(R"({"outside_screen_ms": -1, "adverts": )") + c.profile + "}");
        AppConfig::getInstance()->loadText(c.config);
        SideStoryMovieAdController::setVungleMoviePlayCount(c.vunglePlays);
        DebugUtil::setAdColonyPlayMode(c.adColonyMode);
        ads->isExternalScreenOpen = false;

        EXPECT_EQ(ads->getMovieAdState(), c.state);
        ads->showMovieAd();
        EXPECT_EQ(takeActions(), c.shown);
        // The flag is the title movie's own; the debug mode's movie leaves it down.
        EXPECT_EQ(ads->isExternalScreenOpen, !c.shown.empty() && !c.adColonyMode);
    }
}

TEST_F(AdvertsJvmTest, AUsableBetterNetworkThatRestsMakesTheStateWaitEvenWithALowerOneReady) {
    useProfile(R"({"adverts": {"smaad": {"ready": true}}})");
    AppConfig::getInstance()->loadText(movieConfig(R"("adcolony": 5.0, "maio": 4.0, "smaad": 2.0)"));
    AdManager* ads = AdManager::getInstance();
    EXPECT_EQ(ads->getMovieAdState(), 0);

    // Maio (state 1 when not ready: usable) rests after its last movie.
    AdManager::m_movie_wait_counter[E_AD_REQ_PIECE][E_AD_MOVIE_MAIO] = 10;
    EXPECT_EQ(ads->getMovieAdState(), 1);
    // A rest for the side stories' code does not count.
    AdManager::m_movie_wait_counter[E_AD_REQ_PIECE][E_AD_MOVIE_MAIO] = 0;
    AdManager::m_movie_wait_counter[E_AD_REQ_SIDE][E_AD_MOVIE_ADCOLONY] = 10;
    EXPECT_EQ(ads->getMovieAdState(), 0);
    // Maio in a state its priority does not allow is not usable: its rest is not waited for.
    useProfile(R"({"adverts": {"smaad": {"ready": true}, "maio": {"state": 3}}})");
    AdManager::m_movie_wait_counter[E_AD_REQ_PIECE][E_AD_MOVIE_MAIO] = 10;
    EXPECT_EQ(ads->getMovieAdState(), 0);
}

TEST_F(AdvertsJvmTest, SlotsAndInterstitialsArePreparedForTheNetworksWithWeight) {
    struct Case {
        const char* name;
        const char* config;
        std::function<void(AdManager*)> action;
        Texts calls;
    };
    const char* everything = R"({"ad": {"header_banner": {"adgeneration": 1, "admob": 1},
        "footer_banner": {"adgeneration": 1}, "rectangle_ad": {"adgeneration": 1, "admob": 1, "applovin": 1},
        "story_end_interstitial": {"admob": 1, "adgeneration": 1},
        "startup_interstitial": {"adgeneration": 1, "chartboost": 1}}})";
    const Case cases[] = {
        {"rectangles and banner slots", everything, [](AdManager* m) { m->initRectangle(); },
         {"initAdgRect 48201 4", "initAdgRect 48202 5", "initAdgRect 48203 1", "initAdmobNativeAd ",
          "initAppLovinRect"}},
        {"only the AdMob rectangle", R"({"ad": {"rectangle_ad": {"admob": 1}}})", [](AdManager* m) { m->initRectangle(); },
         {"initAdmobNativeAd "}},
        {"story-end interstitials", everything, [](AdManager* m) { m->initAdmobInterstatial(true); },
         {"initAdmobInterstatial ca-app-pub-0000000000000000/1000000001", "initAdgenerationInterstatial"}},
        {"start-up interstitials", everything, [](AdManager* m) { m->initADGInterstatial(); },
         {"initAdgRect 48204 2", "cacheCBInterstitial"}},
        {"nothing configured", "", [](AdManager* m) {
             m->initRectangle();
             m->initAdmobInterstatial(false);
             m->initADGInterstatial();
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig::getInstance()->loadText(c.config);
        clearJavaRecords(env);
        c.action(AdManager::getInstance());
        EXPECT_EQ(takeActions(), c.calls);
    }
}

TEST_F(AdvertsJvmTest, TheStartUpInterstitialShowsOnlyAfterThePrologue) {
    struct Case {
        const char* name;
        int installState;
        const char* config;
        Texts calls;
    };
    const Case cases[] = {
        {"prologue not finished", 0, R"({"ad": {"startup_interstitial": {"chartboost": 1}}})", {}},
        {"Chartboost", 1, R"({"ad": {"startup_interstitial": {"chartboost": 1}}})", {"showCBInterstitial"}},
        {"Ad Generation", 2, R"({"ad": {"startup_interstitial": {"adgeneration": 1}}})", {"showAdgRect true 48204 2"}},
        {"no network", 1, "", {}},
    };
    // No outside screen for the interstitials: the return from one would still be due when
    // this test ends.
    useProfile(R"({"outside_screen_ms": -1})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setIntegerForKey("install_state", c.installState);
        AppConfig::getInstance()->loadText(c.config);
        clearJavaRecords(env);
        AdManager::getInstance()->showADGInterstatial();
        EXPECT_EQ(takeActions(), c.calls);
        EXPECT_FALSE(AdManager::getInstance()->isExternalScreenOpen);
    }
}

// The story-end interstitial with nothing to show leaves the flag down; a shown one raises it
// until the first frame after the game came back from it.
TEST_F(AdvertsJvmTest, TheStoryEndInterstitialHoldsTheBusyFlagOnlyWhileItIsOnScreen) {
    struct Case {
        const char* name;
        const char* config;
        bool shown;
    };
    const Case cases[] = {
        {"AdMob not loaded", R"({"ad": {"story_end_interstitial": {"admob": 1}}})", false},
        {"Ad Generation", R"({"ad": {"story_end_interstitial": {"adgeneration": 1}}})", true},
    };
    AdManager* ads = AdManager::getInstance();
    AdInterstitalViewController* counters = AdInterstitalViewController::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useProfile(R"({"outside_screen_ms": 10})");
        AppConfig::getInstance()->loadText(c.config);
        counters->setMainStoryEndCounter(2);
        counters->showMainStoryEnd();
        EXPECT_EQ(counters->getMainStoryEndCounter(), 0);
        EXPECT_EQ(ads->isExternalScreenOpen, c.shown);
        if (!c.shown) continue;
        Texts entries;
        EXPECT_TRUE(BridgeScene::framesUntil([&] { return takeJavaEntries(env, entries) >= 2; }));
        EXPECT_EQ(entries, (Texts{"nativeOnPause", "nativeOnResume"}));
        BridgeScene::frame();  // the deferred foreground
        BridgeScene::frame();  // the facade's update
        EXPECT_FALSE(ads->isExternalScreenOpen);
    }
}

// Smaad puts the game to sleep; whichever comes first, the end card or the return, the piece
// is granted and the busy flag is down once the game is awake again, so a heart purchase can
// start.
TEST_F(AdvertsJvmTest, ASmaadMovieInEitherEndCardOrderEndsWithThePieceGrantedAndTheBusyFlagDown) {
    for (bool endCardFirst : {false, true}) {
        SCOPED_TRACE(endCardFirst ? "end card before the return" : "return before the end card");
        scene_.stop();
        scene_.start();
        AdManager::getInstance()->init();
        useProfile(std::string(R"({"outside_screen_ms": 10, "adverts": {"smaad": {"ready": true}},)") +
                   R"("end_card_before_foreground": )" + (endCardFirst ? "true" : "false") + "}");
        AppConfig::getInstance()->loadText(movieConfig(R"("smaad": 2.0)"));
        TicketPieceManager::getInstance()->setPieceNum(0);
        AdManager* ads = AdManager::getInstance();
        ads->resetMoviePlayCount();

        ads->showMovieAd();
        EXPECT_TRUE(ads->isExternalScreenOpen);
        EXPECT_EQ(takeActions(), Texts{"showSmaad 0"});
        Texts entries;
        EXPECT_TRUE(BridgeScene::framesUntil([&] { return takeJavaEntries(env, entries) >= 4; }));
        const Texts expected = endCardFirst
                                   ? Texts{"nativeOnPause", "onSmaadAdFinished true 0", "onSmaadCloseEndCard", "nativeOnResume"}
                                   : Texts{"nativeOnPause", "onSmaadAdFinished true 0", "nativeOnResume", "onSmaadCloseEndCard"};
        EXPECT_EQ(entries, expected);
        for (int i = 0; i < 3; ++i) BridgeScene::frame();

        EXPECT_TRUE(BridgeScene::animating());
        EXPECT_FALSE(ads->isExternalScreenOpen);
        EXPECT_EQ(TicketPieceManager::getInstance()->getPieceNum(), 1);
        EXPECT_EQ(store()->getIntegerForKey("movie_play_count", -1), 1);
        EXPECT_EQ(popupsOnScene<MovieAdFinishPopup>(), 1);
        EXPECT_TRUE(AdManager::isWaitMovie(E_AD_REQ_PIECE, E_AD_MOVIE_SMAAD));
    }
}

}  // namespace
