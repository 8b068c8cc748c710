// The advert facade's per-frame update without a Java side: the granted heart piece and its
// popup, the daily count, the busy flag lowered by the first frame after the foreground, the
// waits; and the reward movie with no network to ask.
#include <string>
#include <vector>

#include "AdvertsFixture.h"
#include "Classes/foundation/DebugUtil.h"
#include "Classes/story/MovieAdAddTicketPopup.h"
#include "Classes/story/MovieAdFinishPopup.h"
#include "Classes/story/TicketPieceManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;
using adverts_test::AdvertsFixture;

namespace {

// Advert results, waits and foreground notices are set up directly, and frame() then lets the
// facade's update act on them, so most effects appear a frame after their cause. A finished movie
// is first only noted by a static callback; the update then turns it into a heart piece or a whole
// heart, a popup and one more on the daily count. The managers are singletons that keep values in
// memory beside the settings store, so the tests reset them and check both copies.
SettingsStore* store() { return SettingsStore::getInstance(); }

}  // namespace

class AdManagerTest : public AdvertsFixture {};

TEST_F(AdManagerTest, TheFirstFrameAfterAResultGrantsAPieceOpensItsPopupAndCounts) {
    struct Case {
        const char* name;
        bool shown;
        int piecesBefore;
        int piecesAfter, heartsAfter, countAfter;
        const char* popup;  // the picture the popup shows, null: none
    };
    // Three pieces make a heart. Starting from 1, the new piece gives 2 and no heart; starting
    // from 2, it completes the set, so the pieces return to 0 and one heart is added.
    const Case cases[] = {
        {"a piece short of a set", true, 1, 2, 0, 1, "zorviforeign_heart_piece_get_2.png"},
        {"the piece that completes a set", true, 2, 0, 1, 1, "zorviforeign_heart_get.png"},
        {"not watched to the end", false, 2, 2, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene keeps the popup of the previous case out of this one's popup count.
        restartScene();
        store()->setIntegerForKey("ticket_num", 0);
        // The manager holds its own copy of the heart count, so the 0 written to the store takes
        // effect only once it is loaded.
        TicketManager::getInstance()->load();
        TicketPieceManager::getInstance()->setPieceNum(c.piecesBefore);
        AdManager::getInstance()->resetMoviePlayCount();
        // Cleared after the resets, so that the lines counted below come from this case's result
        // alone.
        log_.clear();

        // This only notes the result. The piece, the popup and the count wait for the next frame.
        AdManager::onReceiveMovieFinished(c.shown);
        frame();  // the update runs though the facade is in no scene
        EXPECT_FALSE(AdManager::isMovieFinished);
        frames(20);  // the popup's pop-in
        EXPECT_EQ(store()->getIntegerForKey("ticket_piece_num", -1), c.piecesAfter);
        EXPECT_EQ(TicketManager::getInstance()->getTicketNum(), c.heartsAfter);
        EXPECT_EQ(store()->getIntegerForKey("movie_play_count", -1), c.countAfter);
        EXPECT_EQ(AdManager::getInstance()->getNowMoviePlayCount(), c.countAfter);
        // The expected count is also the expected number of log lines: one for a watched movie,
        // none for an unfinished one.
        EXPECT_EQ(countLines("  movie_play_count: 0 -> 1"), c.countAfter);

        const auto finished = popupsOnScene<MovieAdFinishPopup>();
        const auto hearted = popupsOnScene<MovieAdAddTicketPopup>();
        // Either popup class will do, but there must be exactly one popup in total, or none when
        // the movie was not watched to the end.
        EXPECT_EQ(finished.size() + hearted.size(), c.popup ? 1u : 0u);
        if (!hearted.empty()) {
            EXPECT_EQ(hearted.front()->getAddTicketNum(), c.heartsAfter);
        }
        if (c.popup) {
            BasePopup* popup = finished.empty() ? static_cast<BasePopup*>(hearted.front()) : finished.front();
            EXPECT_NE(pictureNode(popup->getFrame(), c.popup), nullptr);
        }
        // Taken once: the next frame grants nothing more.
        frame();
        EXPECT_EQ(store()->getIntegerForKey("movie_play_count", -1), c.countAfter);
    }
}

TEST_F(AdManagerTest, TheFrameAfterTheForegroundLowersTheBusyFlagAndEveryFrameCountsTheWaitsDown) {
    AdManager* ads = AdManager::getInstance();
    ads->isExternalScreenOpen = true;
    // A frame alone must not lower the flag while the external screen is still open; it takes the
    // foreground notice as well.
    frame();
    EXPECT_TRUE(ads->isExternalScreenOpen);

    NotificationCenter::getInstance()->postNotification("EVENT_WINDOW_FOREGROUND");
    EXPECT_TRUE(ads->isExternalScreenOpen);  // not before the next frame
    EXPECT_EQ(countLines("******* AdManager::onWindowForeground"), 1);
    frame();
    EXPECT_FALSE(ads->isExternalScreenOpen);
    // The notice is used up together with the busy flag, so one return to the foreground is
    // handled once.
    EXPECT_FALSE(ads->isOnWindowForeground);
    // Two frames have run by now, yet there is one line: the update logs the frame that handles
    // the notice, not the idle one before it.
    EXPECT_EQ(countLines("******* AdManager::updateHandler("), 1);

    AdManager::m_movie_wait_counter[0][E_AD_MOVIE_SMAAD] = 0.3f;
    AdManager::m_movie_wait_counter[1][E_AD_MOVIE_VUNGLE] = 2.0f;
    AdManager::m_get_movie_wait_counter = 1.0f;
    // Half a second comes off each wait: 2.0 becomes 1.5 and 1.0 becomes 0.5, while 0.3 stops at 0
    // and does not go negative.
    frame(0.5f);
    EXPECT_FLOAT_EQ(AdManager::m_movie_wait_counter[0][E_AD_MOVIE_SMAAD], 0.0f);
    EXPECT_FLOAT_EQ(AdManager::m_movie_wait_counter[1][E_AD_MOVIE_VUNGLE], 1.5f);
    EXPECT_FLOAT_EQ(AdManager::m_get_movie_wait_counter, 0.5f);
}

TEST_F(AdManagerTest, TheDailyCountIsCachedAgainstTheConfiguredLimit) {
    AdManager* ads = AdManager::getInstance();
    ads->setMoviePlayCount(2);
    EXPECT_EQ(store()->getIntegerForKey("movie_play_count", -1), 2);
    EXPECT_TRUE(ads->isEnableMovieView());  // limit 3

    // Written behind the facade's back, so the cached 2 and the stored 3 now differ.
    store()->setIntegerForKey("movie_play_count", 3);
    EXPECT_EQ(ads->getNowMoviePlayCount(), 2);  // the cache until read
    EXPECT_TRUE(ads->isEnableMovieView());
    // This getter reads the store and refreshes the cache. The count is then 3 against a limit of
    // 3, which no longer allows a movie.
    EXPECT_EQ(ads->getMoviePlayCount(), 3);
    EXPECT_FALSE(ads->isEnableMovieView());

    ads->updateMoviePlayCount();
    // Counting goes on past the limit: 3 becomes 4 with no cap.
    EXPECT_EQ(ads->getNowMoviePlayCount(), 4);
    ads->resetMoviePlayCount();
    EXPECT_EQ(store()->getIntegerForKey("movie_play_count", -1), 0);
    EXPECT_TRUE(ads->isEnableMovieView());

    AppConfig::getInstance()->loadText("");
    // The count is 0 here, but 0 is not below a limit of 0.
    EXPECT_FALSE(ads->isEnableMovieView());  // no configuration: a limit of 0
}

// Without a Java side no network is ready: nothing plays and the busy flag stays down.
TEST_F(AdManagerTest, WithNoNetworkToAskTheMovieStateSaysLoadingOrOff) {
    struct Case {
        const char* name;
        const char* config;
        bool adColonyMode;
        int state;
    };
    // State 1 is the loading answer while movies are on; the other two cases give -1, one through
    // the configuration and one through the debug switch.
    const Case cases[] = {
        {"movies on", adverts_test::kConfig, false, 1},
        {"movie_mode 1", R"({"ad": {"movie": {"movie_mode": 1}}})", false, -1},
        {"AdColony mode, its state unknown", adverts_test::kConfig, true, -1},
    };
    AdManager* ads = AdManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig::getInstance()->loadText(c.config);
        DebugUtil::setAdColonyPlayMode(c.adColonyMode);
        EXPECT_EQ(ads->getMovieAdState(), c.state);
        ads->showMovieAd();
        // A flag raised without a movie would have no return to the foreground to lower it again.
        EXPECT_FALSE(ads->isExternalScreenOpen);
    }
    // The switch is static, so it is put back for the tests that follow.
    DebugUtil::setAdColonyPlayMode(false);
}
