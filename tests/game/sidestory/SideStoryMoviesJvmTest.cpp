// The side-story reward movies against the Java stand-in: the offer state, the network played
// with request code 1, the results the stand-in sends from its Java thread and the poll that
// takes them, and the balloon flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdAddTicketPopup.h"
#include "Classes/SideStory/SideStoryMovieAdConfirmPopup.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryMovieAdFinishPopup.h"
#include "Classes/SideStory/SideStoryTicketPieceManager.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/story/AdManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/sidestory/SideStoryMoviesJvmFixture.h"

using namespace zorvi;
using namespace zorvi::testing;
using namespace bridge_test;
using namespace sidestory_test;

namespace {

// Drives the reward-movie controller against a scripted Java side. A test loads a configuration
// text and an advert profile, asks for a movie, and compares the calls recorded on the Java side
// with those expected. A result report sets a flag, and the poll run by the next frame turns the
// flag and the pending play into a piece, a higher count and a popup. Controller, pieces, wait
// counters and flags are shared by the whole process, so the table tests put them back before a
// row that depends on them.
class SideStoryMoviesJvmTest : public SideStoryMoviesJvmFixture {
protected:
    // A fresh scene and configuration (Maio's eCPM only), no count, no pieces.
    void restartWithMaio() {
        scene_.stop();
        scene_.start();  // clears the configuration
        // Must follow the scene start, which empties the configuration. The controller is then
        // initialised again because its poll is scheduled on the director that was just restarted.
        AppConfig::getInstance()->loadText(sideConfig(R"("maio": 1.0)"));
        controller_->init();
        controller_->resetMoviePlayCount();
        SideStoryTicketPieceManager::getInstance()->reset();
    }
};

// State and play are decided separately. State 0 normally goes with a show call, yet with debug
// mode on and movies off the state is 0 and nothing is shown, while a resting better network gives
// state 1 and Maio still plays.
TEST_F(SideStoryMoviesJvmTest, TheStateFollowsTheDebugModeTheMovieModeAndTheCandidates) {
    constexpr const char* kVungleMaio = R"("vungle": 3.0, "maio": 1.0)";
    struct Case {
        const char* name;
        std::string config;
        // In the profile "ready" is either true or a list of request codes. Side-story movies ask
        // with code 1, so a network ready for [0] alone does not count.
        const char* adverts;
        // Measured against the "vungle_limit" of 2 in sideConfig: one play leaves Vungle usable,
        // two take it out and the choice falls to Maio if that is ready.
        int vunglePlays;
        bool adColonyMode;
        bool adColonyRests;
        // 0 when a movie is on offer, 1 while there is none yet, -1 when movies are off.
        int state;
        Texts shown;  // what play then asks the Java side
    };
    const Case cases[] = {
        {"debug mode, AdColony ready", sideConfig(kVungleMaio), R"({"adcolony": {"ready": [1]}})", 0, true, false, 0,
         {"showAdColony 1"}},
        {"debug mode, loading", sideConfig(kVungleMaio), R"({"adcolony": {"state": 1}})", 0, true, false, 1, {}},
        {"debug mode, off", sideConfig(kVungleMaio), R"({"adcolony": {"state": 2}})", 0, true, false, -1, {}},
        {"debug mode with movies off: play tests the mode first", R"({"ad": {"movie": {"movie_mode": 1}}})",
         R"({"adcolony": {"ready": true}})", 0, true, false, 0, {}},
        {"movies off", R"({"ad": {"movie": {"movie_mode": 1}}})", R"({"maio": {"ready": true}})", 0, false, false, -1,
         {}},
        {"a waiting better network holds the state", sideConfig(R"("adcolony": 30.0, "maio": 20.0)"),
         R"({"maio": {"ready": true}})", 0, false, true, 1, {"showMaio 1"}},
        {"the same without the wait", sideConfig(R"("adcolony": 30.0, "maio": 20.0)"), R"({"maio": {"ready": true}})",
         0, false, false, 0, {"showMaio 1"}},
        {"Vungle below its limit", sideConfig(kVungleMaio), R"({"vungle": {"ready": true}})", 1, false, false, 0,
         {"showVungle 1"}},
        {"Vungle at its limit", sideConfig(kVungleMaio), R"({"vungle": {"ready": true}})", 2, false, false, 1, {}},
        {"Vungle at its limit, Maio next", sideConfig(kVungleMaio),
         R"({"vungle": {"ready": true}, "maio": {"ready": true}})", 2, false, false, 0, {"showMaio 1"}},
        {"no Vungle limit configured", sideConfig(kVungleMaio, ""), R"({"vungle": {"ready": true}})", 0, false, false,
         1, {}},
        {"nothing ready", sideConfig(kVungleMaio), "{}", 0, false, false, 1, {}},
        {"ready only for the title's code", sideConfig(kVungleMaio), R"({"maio": {"ready": [0]}})", 0, false, false, 1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useProfile(c.adverts);
        AppConfig::getInstance()->loadText(c.config);
        SideStoryMovieAdController::setVungleMoviePlayCount(c.vunglePlays);
        DebugUtil::setAdColonyPlayMode(c.adColonyMode);
        // Has to come before the AdColony wait is set, or it would wipe the 10 again. It also
        // removes that wait for the row after, which differs from its neighbour only in this.
        AdManager::resetAllMovieWaitTime();
        if (c.adColonyRests) AdManager::m_movie_wait_counter[E_AD_REQ_SIDE][E_AD_MOVIE_ADCOLONY] = 10;

        EXPECT_EQ(controller_->getMovieAdState(), c.state);
        controller_->showMovieAd(2, kWinter, 1);
        EXPECT_EQ(takeActions(), c.shown);
        // Row one leaves a pending play and row two expects none, though the loop runs no frame
        // between them. A request that finds nothing to show must therefore not leave an older
        // play standing.
        EXPECT_EQ(controller_->getPendingPlay() != nullptr, !c.shown.empty());
    }
    // The counters are static in AdManager and would otherwise outlive this test.
    AdManager::resetAllMovieWaitTime();
}

// The same call is made twice, first with nothing ready and then with Maio ready. The first
// attempt only logs its state, the second puts the popup on the scene.
TEST_F(SideStoryMoviesJvmTest, TheOfferOpensOnlyWhenAMovieCanPlayAndItsPlayStartsOneMovie) {
    AppConfig::getInstance()->loadText(sideConfig(R"("maio": 1.0)"));
    SideStoryTicketPieceManager::getInstance()->setPieceNum(2, kWinter, 1, 1);
    LogCapture log;
    useProfile("{}");
    controller_->showMovieAdConfirmPopup(2, kWinter, 1);
    EXPECT_EQ(log.count("  movie state = 1"), 1);
    EXPECT_EQ(popupsOnScene<SideStoryMovieAdConfirmPopup>(), 0);

    // With the result "none" no outcome comes back by itself, so the play is still pending when it
    // is checked below.
    useProfile(R"({"maio": {"ready": true, "result": "none"}})");
    controller_->showMovieAdConfirmPopup(2, kWinter, 1);
    SideStoryMovieAdConfirmPopup* offer = nullptr;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
        if (auto* o = dynamic_cast<SideStoryMovieAdConfirmPopup*>(child)) offer = o;
    ASSERT_NE(offer, nullptr);
    // A chapter takes three pieces and one is held already: 3 - 1 = 2 are needed.
    EXPECT_EQ(offer->getNeedPieceNum(), 2);
    EXPECT_EQ(offer->getCharaId(), 2);
    EXPECT_EQ(offer->getSideStoryId(), kWinter);
    EXPECT_EQ(offer->getChapter(), 1);
    for (int i = 0; i < 20; ++i) BridgeScene::frame();  // the scale-in
    // Pressing play takes the popup off the scene, which may drop the last reference. Without this
    // one the second press could run on a freed object.
    RefPtr<SideStoryMovieAdConfirmPopup> hold(offer);
    offer->onClickBtnPlay(nullptr);
    offer->onClickBtnPlay(nullptr);
    EXPECT_EQ(takeActions(), Texts{"showMaio 1"});
    ASSERT_NE(controller_->getPendingPlay(), nullptr);
    EXPECT_EQ(controller_->getPendingPlay()->sideStoryId, kWinter);
    EXPECT_EQ(popupsOnScene<SideStoryMovieAdConfirmPopup>(), 0);
}

// A configuration without "side_max_play_movie_count" allows no movie even at count 0. With the
// limit at 3, a count of 2 still passes and 3 does not.
TEST_F(SideStoryMoviesJvmTest, TheDailyLimitComesFromTheConfiguration) {
    AppConfig::getInstance()->loadText(R"({"ad": {"movie": {"movie_mode": 0}}})");
    controller_->setMoviePlayCount(0);
    EXPECT_FALSE(controller_->isEnableMovieView());
    AppConfig::getInstance()->loadText(sideConfig(R"("maio": 1.0)"));
    controller_->setMoviePlayCount(2);
    EXPECT_TRUE(controller_->isEnableMovieView());
    controller_->setMoviePlayCount(3);
    EXPECT_FALSE(controller_->isEnableMovieView());
    // The default of -1 tells a missing key apart from a saved count.
    EXPECT_EQ(store()->getIntegerForKey("side_story_movie_play_count", -1), 3);
    controller_->resetMoviePlayCount();
    EXPECT_EQ(controller_->getNowMoviePlayCount(), 0);
}

// Follows a result through its whole path: the Java thread reports it, a frame polls it, and only
// then do pieces, count and popups change. A movie that was not shown ends the pending play as
// well but earns nothing.
TEST_F(SideStoryMoviesJvmTest, AWatchedMovieSentFromJavaEarnsAPieceAndItsPopup) {
    struct Case {
        const char* name;
        const char* result;
        int piecesBefore;
        // At most one of the two appears. From 0 pieces the movie makes 1 and the finish popup
        // tells what is missing; from 2 it makes 3, which opens the chapter and brings the ticket
        // popup instead.
        int finish, opened;  // popups
        int count;           // today's count after
    };
    const Case cases[] = {
        {"shown, pieces still missing", "shown", 0, 1, 0, 1},
        {"shown, the chapter opens", "shown", 2, 0, 1, 1},
        {"not shown", "not_shown", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWithMaio();
        SideStoryTicketPieceManager* pieces = SideStoryTicketPieceManager::getInstance();
        pieces->setPieceNum(2, kWinter, 1, c.piecesBefore);
        // The second row saves this record as open, and the third expects it closed.
        SideStoryAdConfig::saveSideStoryTicketLockStatus(2, kWinter, 1, false);
        SideStoryAlbumStoryTableView::reqForceReload = false;
        // The 10 ms let the movie's screen close by itself soon, so that its return can be awaited
        // below.
        useProfile(std::string(R"({"maio": {"ready": true, "result": ")") + c.result + "\"}}", 10);

        controller_->showMovieAd(2, kWinter, 1);
        EXPECT_EQ(takeActions(), Texts{"showMaio 1"});
        ASSERT_NE(controller_->getPendingPlay(), nullptr);
        // The result and the return from the movie's screen, which must not land in the next case.
        Texts entries;
        // Waits for both events, since the cleared pending play says nothing about whether the
        // return from the movie's screen has arrived.
        EXPECT_TRUE(BridgeScene::framesUntil([&] {
            takeJavaEntries(env, entries);
            return controller_->getPendingPlay() == nullptr &&
                   std::find(entries.begin(), entries.end(), "nativeOnResume") != entries.end();
        }));
        BridgeScene::frame();

        const bool shown = std::string(c.result) == "shown";
        EXPECT_EQ(pieces->getPieceNum(2, kWinter, 1), c.piecesBefore + (shown ? 1 : 0));
        EXPECT_EQ(SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(2, kWinter, 1), c.opened == 1);
        EXPECT_EQ(popupsOnScene<SideStoryMovieAdFinishPopup>(), c.finish);
        EXPECT_EQ(popupsOnScene<SideStoryMovieAdAddTicketPopup>(), c.opened);
        // The third row expects 0 and not -1, so the key must exist even on a day when no movie
        // was counted.
        EXPECT_EQ(store()->getIntegerForKey("side_story_movie_play_count", -1), c.count);
        EXPECT_EQ(SideStoryAlbumStoryTableView::reqForceReload, shown);
        // The post-movie wait restarts in the poll, watched or not.
        EXPECT_TRUE(AdManager::isGetWaitMovie());
        // The wait is static too and would run on into the next row.
        AdManager::m_get_movie_wait_counter = 0;
    }
}

// Calls the result entry directly, so several reports can be placed between two polls. They merge
// into one flag: a success is not undone by a later failure, nor blocked by an earlier one, and
// one pending play earns one piece at most.
TEST_F(SideStoryMoviesJvmTest, ResultsBeforeOnePollAndWithoutAPendingPlay) {
    useProfile(R"({"maio": {"ready": true, "result": "none"}})");
    SideStoryTicketPieceManager* pieces = SideStoryTicketPieceManager::getInstance();
    struct Case {
        const char* name;
        bool play;
        std::vector<bool> results;
        int pieces;
    };
    const Case cases[] = {
        {"two successes: one piece", true, {true, true}, 1},
        {"a failure, then a success: the success counts", true, {false, true}, 1},
        {"a success, then a failure: the success stays", true, {true, false}, 1},
        {"no pending play: consumed without effect", false, {true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartWithMaio();
        if (c.play) {
            controller_->showMovieAd(2, kWinter, 1);
            ASSERT_NE(controller_->getPendingPlay(), nullptr);
        } else {
            // A play of an earlier offer whose result went to the poll already.
            controller_->showMovieAd(2, kWinter, 1);
            // A failed result ends the play without credit, so pieces and count are still 0 when
            // the stray success arrives.
            SideStoryMovieAdController::onReceiveMovieFinished(false);
            BridgeScene::frame();
            ASSERT_EQ(controller_->getPendingPlay(), nullptr);
        }
        takeActions();
        // No frame runs inside this loop, so a single poll sees all the reports of the row
        // together.
        for (bool shown : c.results) SideStoryMovieAdController::onReceiveMovieFinished(shown);
        // The second frame would show a credit given twice.
        BridgeScene::frame();
        BridgeScene::frame();
        EXPECT_EQ(pieces->getPieceNum(2, kWinter, 1), c.pieces);
        EXPECT_EQ(popupsOnScene<SideStoryMovieAdFinishPopup>(), c.pieces);
        EXPECT_EQ(store()->getIntegerForKey("side_story_movie_play_count", 0), c.pieces);
        // Must be down even if no play was pending; a success left standing could be credited to
        // the next movie. It is read with load() because results normally arrive on the Java
        // thread.
        EXPECT_FALSE(SideStoryMovieAdController::isMovieFinished.load());
    }
}

// With the tables opening all chapters there is nothing left to advertise, so loading a saved true
// and setting true both end in false, in memory and in the store.
TEST_F(SideStoryMoviesJvmTest, TheBalloonFlagAlwaysEndsFalseWhileEverythingIsOpen) {
    LogCapture log;
    store()->setBoolForKey("is_side_ad_movie_fukidashi_show", true);
    controller_->loadSideAdMovieFukidashiShow();
    EXPECT_FALSE(controller_->isSideAdMovieFukidashiShow());
    // The default is true, so a key that was merely removed would fail here as well.
    EXPECT_FALSE(store()->getBoolForKey("is_side_ad_movie_fukidashi_show", true));
    controller_->setSideAdMovieFukidashiShow(true);
    EXPECT_FALSE(controller_->isSideAdMovieFukidashiShow());
    EXPECT_FALSE(store()->getBoolForKey("is_side_ad_movie_fukidashi_show", true));
    // One line from the load and one from the setter.
    EXPECT_EQ(log.count("*** Side Story All Unlocked!!"), 2);
}

}  // namespace
