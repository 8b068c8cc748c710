// The native entry points and the advert result intake without a Java VM (the entries leave
// their environment unused): called from a plain thread while the rendering thread runs frames,
// as the Java side's thread would call them. Also what the results do to the advert facade,
// the side-story controller and the frame loop.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BridgeFixture.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/NativeEntries.h"
#include "Classes/home/ReviewManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/jni/JniLifecycle.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;
using namespace bridge_test;

namespace {

// Every reward-movie network rests 30 s after a title movie and 20 s after a side-story one;
// the post-movie wait is 5 s.
constexpr const char* kWaits = R"({"ad": {"movie": {
    "get_wait_time": 5.0,
    "get_wait_time_piece": {"adcolony": 30.0, "maio": 30.0, "vungle": 30.0, "smaad": 30.0, "chartboost": 30.0,
                            "admob": 30.0, "applovin": 30.0},
    "get_wait_time_side": {"adcolony": 20.0, "maio": 20.0, "vungle": 20.0, "smaad": 20.0, "chartboost": 20.0,
                           "admob": 20.0, "applovin": 20.0}}}})";

// Log lines with the thread that wrote them.
class ThreadLog {
public:
    // Installs a sink that captures this object, so the object must stay in place until the
    // destructor puts the former sink back. The lock is needed because the entry thread and the
    // rendering thread log at the same time.
    ThreadLog() {
        previous_ = setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            // The id is read inside the sink, so it names the thread that made the log call, not
            // the one that reads the list later.
            lines_.emplace_back(line, std::this_thread::get_id());
        });
    }
    ~ThreadLog() { setLogSink(previous_); }

    // The lines that begin with `prefix`, in order, with their threads.
    std::vector<std::pair<std::string, std::thread::id>> starting(const std::string& prefix) const {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::pair<std::string, std::thread::id>> out;
        // Searching backwards from position 0 can match only at the start, so a prefix that occurs
        // later in a line does not count.
        for (const auto& line : lines_)
            if (line.first.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

private:
    // Mutable so that the const reader can lock it too.
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, std::thread::id>> lines_;
    LogSink previous_;
};

// Gives each test both advert singletons, a running scene and the waits of kWaits. Tests that call
// an entry run a frame before they look at handed-over work; tests that call a handler or the
// facade directly need none.
class EntriesTest : public launch_test::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        AdManager::getInstance();
        SideStoryMovieAdController::getInstance();
        scene_.start();
        AppConfig::getInstance()->loadText(kWaits);
    }
    void TearDown() override {
        // The scene is stopped before the base class tears down, the reverse of the order in
        // SetUp.
        scene_.stop();
        LaunchTest::TearDown();
    }

    // The first index is the request code (0 for the title, 1 for a side story), the second the
    // network; the value is the seconds of rest still left.
    static float wait(int code, _e_ad_movie_type_ network) { return AdManager::m_movie_wait_counter[code][network]; }

    BridgeScene scene_;
};

// Twenty rounds of eight entries run on a second thread while this one plays the rendering thread.
// The expected numbers all follow from that: 160 entry lines, 40 result handlers, 20 back keys and
// last values taken from round 19.
TEST_F(EntriesTest, EntriesFromAnotherThreadRunTheirHandlersOnTheRenderingThreadInOrder) {
    ThreadLog log;
    const std::thread::id renderThread = std::this_thread::get_id();
    // Atomic because one thread writes it while the other spins on it.
    std::atomic<bool> done{false};
    std::thread java([&done] {
        for (int round = 0; round < 20; ++round) {
            Java_jp_co_quorvel_game_MainActivity_onAdColonyAdFinished(nullptr, nullptr, JNI_FALSE, round);
            Java_jp_co_quorvel_game_MainActivity_onMaioAdFinished(nullptr, nullptr, JNI_FALSE, round);
            Java_jp_co_quorvel_game_MainActivity_addTicket(nullptr, nullptr, 1);
            Java_jp_co_quorvel_game_MainActivity_onSelectedLanguage(nullptr, nullptr, round);
            // Offsets run from 60 to 79, so the value left at the end shows whether the last call
            // won.
            Java_jp_co_quorvel_game_MainActivity_setTimezoneOffset(nullptr, nullptr, 60 + round);
            Java_jp_co_quorvel_game_MainActivity_keyBackEvent(nullptr, nullptr);
            // Odd rounds turn the music on. The last round is 19, so the run has to end with music
            // playing.
            Java_jp_co_quorvel_game_MainActivity_enableBGMSound(nullptr, nullptr, round % 2 ? JNI_TRUE : JNI_FALSE);
            Java_jp_co_quorvel_game_MainActivity_openingMovieEnd(nullptr, nullptr);
            // Offers the processor to the other thread between rounds, which makes it likelier
            // that frames fall among the entries instead of after them all.
            std::this_thread::yield();
        }
        // Set only after the last entry has returned, so once the polling loop ends no further
        // entry can arrive.
        done = true;
    });
    int backKeys = 0;
    RefPtr<Node> observer(Node::create());
    // The callback captures a local counter by reference and checks its own thread on each call.
    // It must be removed before that counter goes out of scope.
    NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&backKeys, renderThread](Ref*) {
            EXPECT_EQ(std::this_thread::get_id(), renderThread);
            ++backKeys;
        },
        "EVENT_KEY_BACK");
    int selections = 0;
    // What the polling screens would do each frame: the flag first, then the value it announces.
    const auto frameAndPoll = [&selections] {
        BridgeScene::frame();
        // The exchange reads and clears the flag in one step, so a selection made between a
        // separate read and write could not be lost. Acquire order keeps the read of the language
        // from moving ahead of the flag. Several selections between two frames collapse into one,
        // which is why the count below is only checked to be at least 1.
        if (LangSelectScene::req_update_lang.exchange(false, std::memory_order_acquire)) {
            EXPECT_GE(LangSelectScene::selected_lang.load(), 0);
            ++selections;
        }
    };
    while (!done) frameAndPoll();
    // Joined before the first ASSERT, because a failed ASSERT leaves the function and destroying a
    // thread that is still joinable ends the process.
    java.join();
    // The thread may have finished before the first frame: one more frame sees its last entries.
    frameAndPoll();
    NotificationCenter::getInstance()->removeAllObservers(observer.get());

    // Every handler ran on the rendering thread, in the order the entries came.
    const auto handlers = log.starting("CommonBridge::on");
    // Two result handlers in each of 20 rounds. Unlike language selections, results are not
    // merged: every call has to produce its own line.
    ASSERT_EQ(handlers.size(), 40u);
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        // Each round gives two neighbouring lines, AdColony first. Index 7, for example, is round
        // 7 / 2 = 3 and odd, so it must be the Maio line with req_code=3.
        const int round = static_cast<int>(i / 2);
        const std::string name = i % 2 ? "onMaioAdFinished" : "onAdColonyAdFinished";
        EXPECT_EQ(handlers[i].first, "CommonBridge::" + name + "() req_code=" + std::to_string(round) + " isShown=0");
        EXPECT_EQ(handlers[i].second, renderThread);
    }
    // Each entry logged at once on its own thread.
    const auto entries = log.starting("Java_jp_co_quorvel_game_MainActivity_");
    // Eight entries in each of 20 rounds; a ninth entry in the loop would change this number as
    // well.
    ASSERT_EQ(entries.size(), 160u);
    for (const auto& entry : entries) EXPECT_NE(entry.second, renderThread) << entry.first;
    EXPECT_EQ(backKeys, 20);
    EXPECT_GE(selections, 1);
    EXPECT_EQ(LangSelectScene::selected_lang.load(), 19);
    // 60 + 19, the offset of the last round.
    EXPECT_EQ(NtpManager::timezone_diff.load(), 79);
    EXPECT_TRUE(OpeningScene::isMovieEnd.load());
    // Twenty calls of one ticket each, counted from a store without the key. A lost update between
    // the threads would leave fewer.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("ticket_num", 0), 20);
    // The last music entry turned it on.
    EXPECT_FALSE(CommonBridge::isStopBGM);
    EXPECT_TRUE(BridgeScene::musicPlays());
}

// Stopping the animation must not stop the queue of handed-over work, or an entry meant to wake or
// end a sleeping game would never run.
TEST_F(EntriesTest, HandedOverEntriesRunWhileTheFrameLoopIsStopped) {
    Director::getInstance()->stopAnimation();
    Java_jp_co_quorvel_game_MainActivity_enableBGMSound(nullptr, nullptr, JNI_FALSE);
    Java_jp_co_quorvel_game_MainActivity_gameEnd(nullptr, nullptr);
    EXPECT_FALSE(Director::getInstance()->isEnded());  // not before the rendering thread runs it
    BridgeScene::frame();
    EXPECT_TRUE(Director::getInstance()->isEnded());
    EXPECT_TRUE(CommonBridge::isStopBGM);
}

// A jboolean is an unsigned byte, and a plain conversion to bool would take 2 and 255 as true. The
// entries have to compare with 1 instead.
TEST_F(EntriesTest, BooleanBytesCountAsTrueOnlyWhenOne) {
    struct Case {
        jboolean byte;
        bool on;
    };
    // After the 0 case the music is already off, so a 2 or 255 read as true would switch it back
    // on and be noticed.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{255, false}}) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        Java_jp_co_quorvel_game_MainActivity_enableBGMSound(nullptr, nullptr, c.byte);
        BridgeScene::frame();
        EXPECT_EQ(CommonBridge::isStopBGM, !c.on);
        EXPECT_EQ(BridgeScene::musicPlays(), c.on);
        EXPECT_EQ(launch_test::audio()->isBackgroundMusicPaused(), !c.on);

        // Clears the result of the previous case. A waiting success is not replaced by a failure,
        // so without this line the success of byte 1 would still stand when byte 0 is tested.
        AdManager::isMovieFinished = false;
        Java_jp_co_quorvel_game_MainActivity_onAdColonyAdFinished(nullptr, nullptr, c.byte, 0);
        BridgeScene::frame();
        EXPECT_TRUE(AdManager::isMovieFinished);
        EXPECT_EQ(AdManager::isMovieFinishedSuccess, c.on);
    }
}

TEST_F(EntriesTest, AddTicketWritesTheOwnedHeartsAtOnce) {
    SettingsStore* store = SettingsStore::getInstance();
    store->setIntegerForKey("ticket_num", 3);
    // Loaded again after the store was written directly, so that the manager starts from 3 as
    // well.
    TicketManager::getInstance()->load();
    const struct {
        int count;
        int after;
    } cases[] = {{0, 3}, {2, 5}, {-4, 1}, {-5, 0}};
    // The cases build on each other: 3 + 0 = 3, 3 + 2 = 5, 5 - 4 = 1, and 1 - 5 would be -4 but
    // stops at 0. Changing their order changes the expected values.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Java_jp_co_quorvel_game_MainActivity_addTicket(nullptr, nullptr, c.count);
        // No frame runs between the entry and this read, so the write cannot be left to the queue.
        // The default text tells a missing key from a stored 0.
        EXPECT_EQ(store->getStringForKey("ticket_num", "absent"), std::to_string(c.after));
    }
}

TEST_F(EntriesTest, QuietEntriesChangeNothing) {
    // A copy of the whole store, so that a write to any key shows up in the comparison, not just
    // to the keys known here.
    const launch_test::Settings before = launch_test::storeContents();
    LogCapture log;
    Java_jp_co_quorvel_game_MainActivity_onRewardCompleteFromRewardWebView(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_onCloseFromRewardWebView(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_onReloadFromRewardWebView(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_onGotoDLPageFromRewardWebView(nullptr, nullptr);
    // Nothing pending: no start handler runs.
    Java_jp_co_quorvel_game_MainActivity_onInitializedSDK(nullptr, nullptr);
    BridgeScene::frame();
    EXPECT_EQ(launch_test::changes(before, launch_test::storeContents()), launch_test::Settings{});
    EXPECT_FALSE(AdManager::isMovieFinished);
    EXPECT_FALSE(CommonBridge::isStopBGM);
    EXPECT_TRUE(BridgeScene::musicPlays());
    EXPECT_TRUE(log.contains("Java_jp_co_quorvel_game_MainActivity_onCloseFromRewardWebView"));
}

// One row of the routing table: a handler, the request code it is given, who must receive the
// result and which counters must start.
struct ResultCase {
    const char* name;
    // A plain function pointer. The end-card handlers take no arguments, so captureless lambdas
    // with this signature wrap them and ignore both values.
    void (*handler)(bool, int);
    int code;
    bool forwardsToTitle;  // AdManager's result flags
    bool forwardsToSide;   // the side-story controller's
    // Pairs of request code and network; every counter not listed has to stay at 0.
    std::vector<std::pair<int, _e_ad_movie_type_>> rested;
};

TEST_F(EntriesTest, ResultsGoToTheOwnerOfTheirRequestCodeAndRestTheirNetwork) {
    // Who receives a result and what rests are separate questions. AdColony with code 5 does
    // neither, while AppLovin with code 3 reaches no owner and still rests both codes.
    const ResultCase cases[] = {
        {"AdColony, title", CommonBridge::onAdColonyAdFinished, 0, true, false, {{0, E_AD_MOVIE_ADCOLONY}}},
        {"AdColony, side story", CommonBridge::onAdColonyAdFinished, 1, false, true, {{1, E_AD_MOVIE_ADCOLONY}}},
        {"AdColony, other code", CommonBridge::onAdColonyAdFinished, 5, false, false, {}},
        {"Maio, title", CommonBridge::onMaioAdFinished, 0, true, false, {{0, E_AD_MOVIE_MAIO}}},
        {"Maio, other code", CommonBridge::onMaioAdFinished, -1, false, false, {}},
        {"Vungle, title: both codes rest", CommonBridge::onVungleAdFinished, 0, true, false,
         {{0, E_AD_MOVIE_VUNGLE}, {1, E_AD_MOVIE_VUNGLE}}},
        {"Smaad: the end card rests it", CommonBridge::onSmaadAdFinished, 1, false, true, {}},
        {"Chartboost: the end card rests it", CommonBridge::onCBAdFinished, 0, true, false, {}},
        {"AdMob, side story", CommonBridge::onAdmobRewardVideoFinished, 1, false, true, {{1, E_AD_MOVIE_ADMOB}}},
        {"AdMob, other code", CommonBridge::onAdmobRewardVideoFinished, 2, false, false, {}},
        {"AppLovin, other code: both codes rest", CommonBridge::onAppLovinRewardVideoFinished, 3, false, false,
         {{0, E_AD_MOVIE_APPLOVIN}, {1, E_AD_MOVIE_APPLOVIN}}},
        {"Smaad end card", [](bool, int) { CommonBridge::onSmaadCloseEndCard(); }, 0, false, false,
         {{0, E_AD_MOVIE_SMAAD}, {1, E_AD_MOVIE_SMAAD}}},
        {"Chartboost end card", [](bool, int) { CommonBridge::onCBCloseEndCard(); }, 0, false, false,
         {{0, E_AD_MOVIE_CHARTBOOST}, {1, E_AD_MOVIE_CHARTBOOST}}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also drops the configuration, so the waits have to be loaded again afterwards
        // or every counter would restart at 0.
        resetBridgeState();
        AppConfig::getInstance()->loadText(kWaits);
        // Called with a movie that was not shown: resting the network does not depend on success.
        c.handler(false, c.code);
        EXPECT_EQ(AdManager::isMovieFinished, c.forwardsToTitle);
        EXPECT_EQ(SideStoryMovieAdController::isMovieFinished, c.forwardsToSide);
        // Only a title result restarts the post-movie wait here; the side story's poll does.
        EXPECT_FLOAT_EQ(AdManager::m_get_movie_wait_counter, c.forwardsToTitle ? 5.0f : 0.0f);
        // All 14 counters are read, not only the expected ones, so resting the wrong network or
        // the wrong code fails too.
        for (int code = 0; code < 2; ++code) {
            for (int network = 0; network < 7; ++network) {
                bool expected = false;
                for (const auto& r : c.rested) expected |= r.first == code && r.second == network;
                // The length depends on the code, not on who got the result. A Vungle title result
                // gives 30 for code 0 and 20 for code 1.
                EXPECT_FLOAT_EQ(wait(code, static_cast<_e_ad_movie_type_>(network)),
                                expected ? (code == 0 ? 30.0f : 20.0f) : 0.0f)
                    << "code " << code << " network " << network;
            }
        }
    }
}

TEST_F(EntriesTest, AShownVungleMovieCountsForTheSideStoriesWhateverItsCode) {
    // From 2, the shown movie with code 0 gives 3, the one not shown adds nothing, and the shown
    // one with code 7 gives 4 although that code has no owner.
    SideStoryMovieAdController::setVungleMoviePlayCount(2);
    CommonBridge::onVungleAdFinished(true, 0);
    EXPECT_EQ(SideStoryMovieAdController::getVungleMoviePlayCount(), 3);
    CommonBridge::onVungleAdFinished(false, 1);
    CommonBridge::onVungleAdFinished(true, 7);
    EXPECT_EQ(SideStoryMovieAdController::getVungleMoviePlayCount(), 4);
}

TEST_F(EntriesTest, AnAdmobResultRestartsTheMusicFromItsBeginning) {
    // Drops what the scene's start recorded, so that the stop and the play are the first two calls
    // in the list.
    launch_test::audio()->clearRecordedCalls();
    CommonBridge::onAdmobRewardVideoFinished(true, 9);
    const std::vector<std::string> calls = launch_test::audio()->getRecordedCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].rfind("stopBackgroundMusic", 0), 0u) << calls[0];
    EXPECT_EQ(calls[1].rfind("playBackgroundMusic", 0), 0u) << calls[1];
    EXPECT_TRUE(BridgeScene::musicPlays());
    // Code 9 belongs to neither owner, so the music restarts without any result being stored.
    EXPECT_FALSE(AdManager::isMovieFinished);
}

TEST_F(EntriesTest, ATitleResultWaitsUntilTakenAndOnlyASuccessHoldsItsPlace) {
    struct Case {
        const char* name;
        std::vector<bool> results;
        bool success;
    };
    const Case cases[] = {
        {"one success", {true}, true},
        {"a second success is ignored", {true, true}, true},
        {"a failure while a success waits is ignored", {true, false}, true},
        {"a success after a failure replaces it", {false, true}, true},
        {"a failure after a failure", {false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetBridgeState();
        AppConfig::getInstance()->loadText(kWaits);
        LogCapture log;
        // Nothing takes the result between the calls, so the second one meets the first still
        // waiting.
        for (bool shown : c.results) AdManager::onReceiveMovieFinished(shown);
        EXPECT_TRUE(AdManager::isMovieFinished);
        EXPECT_EQ(AdManager::isMovieFinishedSuccess, c.success);
        // A failure restarts the post-movie wait too.
        EXPECT_TRUE(AdManager::isGetWaitMovie());
        int logged = 0;
        for (const std::string& line : log.lines()) logged += line.rfind("AdManager::onReceiveMovieFinished()", 0) == 0;
        // An ignored result returns before it logs. A success followed by anything therefore
        // leaves one line, while a failure followed by a success leaves two.
        EXPECT_EQ(logged, c.results[0] && c.results.size() == 2 ? 1 : static_cast<int>(c.results.size()));

        // The side-story controller keeps the same rule; its poll takes the result.
        resetBridgeState();
        for (bool shown : c.results) SideStoryMovieAdController::onReceiveMovieFinished(shown);
        EXPECT_EQ(SideStoryMovieAdController::isMovieFinishedSuccess, c.success);
        // The poll clears the finished flag, which makes room for the next result.
        SideStoryMovieAdController::getInstance()->procMovieFinished();
        EXPECT_FALSE(SideStoryMovieAdController::isMovieFinished);
        EXPECT_FLOAT_EQ(AdManager::m_get_movie_wait_counter, 0.0f);  // no configuration now
    }
}

TEST_F(EntriesTest, WaitCountersCountDownToZeroAndRestartFromTheConfiguration) {
    AdManager::m_movie_wait_counter[0][E_AD_MOVIE_MAIO] = 0.3f;
    AdManager::m_movie_wait_counter[1][E_AD_MOVIE_SMAAD] = 2.0f;
    AdManager::m_get_movie_wait_counter = 0.2f;
    // One step of half a second: 0.3 and 0.2 would fall below zero and stop at 0, and 2.0 becomes
    // 1.5.
    AdManager::updateMovieWaitTime(0.5f);
    EXPECT_FLOAT_EQ(wait(0, E_AD_MOVIE_MAIO), 0.0f);
    EXPECT_FLOAT_EQ(wait(1, E_AD_MOVIE_SMAAD), 1.5f);
    EXPECT_FLOAT_EQ(AdManager::m_get_movie_wait_counter, 0.0f);
    EXPECT_FALSE(AdManager::isWaitMovie(E_AD_REQ_PIECE, E_AD_MOVIE_MAIO));
    EXPECT_TRUE(AdManager::isWaitMovie(E_AD_REQ_SIDE, E_AD_MOVIE_SMAAD));
    EXPECT_FALSE(AdManager::isGetWaitMovie());

    // The counter is set, not added to.
    AdManager::onReceiveCloseEndCard(E_AD_REQ_SIDE, E_AD_MOVIE_SMAAD);
    // Adding would have given 21.5.
    EXPECT_FLOAT_EQ(wait(1, E_AD_MOVIE_SMAAD), 20.0f);

    AdManager::resetAllMovieWaitTime();
    EXPECT_FALSE(AdManager::isWaitMovie(E_AD_REQ_SIDE, E_AD_MOVIE_SMAAD));
    // The reset clears the rest of each network but restarts the post-movie wait, which had just
    // run out, from the configured 5 seconds.
    EXPECT_FLOAT_EQ(AdManager::m_get_movie_wait_counter, 5.0f);
    AdManager::setGetWaitMovieTime();
    EXPECT_TRUE(AdManager::isGetWaitMovie());
}

TEST_F(EntriesTest, MovieSettingsReadTheirDefaultsUnlessWrittenAsTheirType) {
    struct Case {
        const char* movie;  // the ad/movie object
        int mode;
        // The configuration holds seconds and the getter returns milliseconds, so 2.5 is read as
        // 2500.
        int retryMs;
        double pieceWaitMaio;
        int maioPriorityPiece;
    };
    const Case cases[] = {
        {"{}", 0, 0, 0.0, 0},
        {R"({"movie_mode": 1, "retry_wait_time": 2.5, "get_wait_time_piece": {"maio": 12.5},
             "piece_setting": {"maio_priority": 2}})", 1, 2500, 12.5, 2},
        // An integer where a double belongs, and the reverse, read as absent.
        {R"({"movie_mode": 1.0, "retry_wait_time": 2, "get_wait_time_piece": {"maio": 12}})", 0, 0, 0.0, 0},
        // More milliseconds than an int holds: the default, not an undefined conversion.
        {R"({"retry_wait_time": 1e12})", 0, 0, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        // The two closing braces end the ad object and the document. ASSERT is used because a
        // refused text would make the checks below meaningless.
        ASSERT_EQ(AppConfig::getInstance()->loadText(std::string(R"({"ad": {"movie": )") + c.movie + "}}"),
                  E_APP_CONFIG_RESULT_SUCCESS);
        EXPECT_EQ(AppConfigUtils::getMovieMode(), c.mode);
        EXPECT_EQ(AppConfigUtils::getAdRewardedVideoRetryTimerExpires(), c.retryMs);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getMovieAdGetWaitTimePiece(E_AD_MOVIE_MAIO), c.pieceWaitMaio);
        EXPECT_DOUBLE_EQ(AppConfigUtils::getMovieAdGetWaitTimePiece(7), 0.0);  // no such network
        EXPECT_EQ(AppConfigUtils::getMaioPriorityForPiece(), c.maioPriorityPiece);
        // The rows set a priority for pieces only; the 2 given there must not leak into the side
        // stories.
        EXPECT_EQ(AppConfigUtils::getMaioPriorityForSide(), 0);
    }
}

TEST_F(EntriesTest, DailyCountsStartOver) {
    SettingsStore* store = SettingsStore::getInstance();
    // Both counts start above zero, and the reads below use -1 as default, so a 0 can come only
    // from a reset that was stored.
    store->setIntegerForKey("movie_play_count", 4);
    store->setIntegerForKey("side_story_movie_play_count", 2);
    AdManager::getInstance()->resetMoviePlayCount();
    SideStoryMovieAdController::getInstance()->resetMoviePlayCount();
    EXPECT_EQ(AdManager::getInstance()->getNowMoviePlayCount(), 0);
    EXPECT_EQ(store->getIntegerForKey("movie_play_count", -1), 0);
    EXPECT_EQ(SideStoryMovieAdController::getInstance()->getNowMoviePlayCount(), 0);
    EXPECT_EQ(store->getIntegerForKey("side_story_movie_play_count", -1), 0);

    // The review prompt's postponement counter goes up by one per day, from 3 when absent.
    ReviewManager::updateReviewLaterCounter();
    // The missing key counts as 3, and 3 + 1 = 4 is written.
    EXPECT_EQ(store->getIntegerForKey("review_later_counter", -1), 4);
    // A stored 0 is a real value, not a missing one: the next call gives 1 and not 4.
    store->setIntegerForKey("review_later_counter", 0);
    ReviewManager::updateReviewLaterCounter();
    EXPECT_EQ(store->getIntegerForKey("review_later_counter", -1), 1);
}

TEST_F(EntriesTest, TheSideStoryBalloonNeverShowsWhileEveryChapterIsOpen) {
    SideStoryMovieAdController* controller = SideStoryMovieAdController::getInstance();
    LogCapture log;
    // Asking for the balloon is overruled by the check for open chapters, and the overruled value
    // is also what gets stored.
    controller->setSideAdMovieFukidashiShow(true);
    EXPECT_FALSE(controller->isSideAdMovieFukidashiShow());
    EXPECT_TRUE(log.contains("*** Side Story All Unlocked!!"));
    EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("is_side_ad_movie_fukidashi_show", ""), "false");
    // With the key gone, loading starts from its default. The false read back afterwards was
    // therefore written by the load itself and is not left over from the setter.
    SettingsStore::getInstance()->deleteValueForKey("is_side_ad_movie_fukidashi_show");
    controller->loadSideAdMovieFukidashiShow();  // default true: the same test
    EXPECT_FALSE(controller->isSideAdMovieFukidashiShow());
    EXPECT_EQ(SettingsStore::getInstance()->getStringForKey("is_side_ad_movie_fukidashi_show", ""), "false");
}

// The Java side's order of one Smaad movie watched to the end: background, result, then the
// return and the end card in either order.
struct SleepCase {
    const char* name;
    bool endCardFirst;
};

// A shown result does not wake the game; the end card does. The foreground work needs both the
// return and the end card, so it runs on whichever comes second, and once only.
TEST_F(EntriesTest, ASleepingMovieKeepsTheGameAsleepUntilItsEndCardThenTheForegroundRuns) {
    for (const SleepCase c : {SleepCase{"return, then end card", false}, SleepCase{"end card, then return", true}}) {
        SCOPED_TRACE(c.name);
        // Restarted for each order, since the foreground posts are expected to count from 0 in
        // both passes.
        scene_.stop();
        scene_.start();
        // The daily refill's clock re-syncs on the foreground that the end card lets through.
        RefPtr<RecoveryTimeManager> refill(RecoveryTimeManager::create());
        ASSERT_TRUE(refill);
        AppConfig::getInstance()->loadText(kWaits);
        // What showSmaad does before it calls the Java side.
        AudioManager::getInstance()->pauseBGM();
        Director::getInstance()->stopAnimation();
        CommonBridge::isPlayAdMovie = true;

        Java_jp_co_quorvel_game_MainActivity_nativeOnPause(nullptr, nullptr);
        // The pause and the result are both queued before one frame, which then runs them in this
        // order.
        Java_jp_co_quorvel_game_MainActivity_onSmaadAdFinished(nullptr, nullptr, JNI_TRUE, 0);
        BridgeScene::frame();
        EXPECT_TRUE(CommonBridge::isBackground);
        EXPECT_TRUE(AdManager::isMovieFinishedSuccess);
        EXPECT_FALSE(BridgeScene::animating()) << "asleep after a shown result";
        EXPECT_FALSE(BridgeScene::musicPlays());

        if (c.endCardFirst) {
            Java_jp_co_quorvel_game_MainActivity_onSmaadCloseEndCard(nullptr, nullptr);
            BridgeScene::frame();
            EXPECT_FALSE(CommonBridge::isPlayAdMovie);
            EXPECT_TRUE(BridgeScene::animating());
            EXPECT_TRUE(BridgeScene::musicPlays());
            // The end card has woken the game, but no return has come yet, so there is no
            // foreground work to let through.
            EXPECT_EQ(scene_.foregroundPosts(), 0);
            Java_jp_co_quorvel_game_MainActivity_nativeOnResume(nullptr, nullptr);
            BridgeScene::frame();
        } else {
            Java_jp_co_quorvel_game_MainActivity_nativeOnResume(nullptr, nullptr);
            BridgeScene::frame();
            // The return is noted at once, even though its foreground work is held back while the
            // movie flag is set.
            EXPECT_FALSE(CommonBridge::isBackground);
            EXPECT_FALSE(BridgeScene::animating()) << "the return waits for the end card";
            EXPECT_EQ(scene_.foregroundPosts(), 0);
            EXPECT_FALSE(refill->isResyncRequested());
            Java_jp_co_quorvel_game_MainActivity_onSmaadCloseEndCard(nullptr, nullptr);
            BridgeScene::frame();
        }
        EXPECT_FALSE(CommonBridge::isPlayAdMovie);
        EXPECT_TRUE(BridgeScene::animating());
        EXPECT_TRUE(BridgeScene::musicPlays());
        EXPECT_EQ(scene_.foregroundPosts(), 1);
        EXPECT_TRUE(refill->isResyncRequested());
        // The Smaad result itself starts no rest; these 30 seconds come from the end card.
        EXPECT_FLOAT_EQ(wait(0, E_AD_MOVIE_SMAAD), 30.0f);

        // A later end card without a waiting return only wakes.
        CommonBridge::onCBCloseEndCard();
        // The waiting return was used up by the first end card, so the count stays at 1.
        EXPECT_EQ(scene_.foregroundPosts(), 1);
        // The re-sync is due within a second of frames.
        for (int i = 0; i < 62; ++i) BridgeScene::frame();
        // At 60 frames a second the 62 frames above last about 1.03 s, just past the second the
        // re-sync may take.
        EXPECT_FALSE(refill->isResyncRequested());
        refill->stop();
    }
}

// The first return is held back by the movie flag, and the second pause cancels it. If it were
// kept, the end card would run the foreground work while the game is in the background.
TEST_F(EntriesTest, AReturnThatWaitedIsDroppedWhenTheGameLeavesAgain) {
    CommonBridge::isPlayAdMovie = true;
    Java_jp_co_quorvel_game_MainActivity_nativeOnPause(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_nativeOnResume(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_nativeOnPause(nullptr, nullptr);
    Java_jp_co_quorvel_game_MainActivity_onCBCloseEndCard(nullptr, nullptr);
    // All four entries run in this one frame, in the order they were called.
    BridgeScene::frame();
    EXPECT_TRUE(CommonBridge::isBackground);
    EXPECT_EQ(scene_.foregroundPosts(), 0);
    Java_jp_co_quorvel_game_MainActivity_nativeOnResume(nullptr, nullptr);
    BridgeScene::frame();
    // One post and not two: the cancelled return is not made up for later.
    EXPECT_EQ(scene_.foregroundPosts(), 1);
    EXPECT_TRUE(BridgeScene::animating());
}

TEST_F(EntriesTest, ANotShownSleepingMovieWakesTheGameAtOnce) {
    // Only Smaad and Chartboost put the game to sleep until an end card. When their movie was not
    // shown, the handler has to do the waking itself.
    for (auto handler : {CommonBridge::onSmaadAdFinished, CommonBridge::onCBAdFinished}) {
        scene_.stop();
        scene_.start();
        AudioManager::getInstance()->pauseBGM();
        Director::getInstance()->stopAnimation();
        CommonBridge::isPlayAdMovie = true;
        // Called directly on this thread, so the checks follow without a frame.
        handler(false, 0);
        EXPECT_FALSE(CommonBridge::isPlayAdMovie);
        EXPECT_TRUE(BridgeScene::animating());
        EXPECT_TRUE(BridgeScene::musicPlays());
        // The game never went to the background here, so waking must not post a foreground event.
        EXPECT_EQ(scene_.foregroundPosts(), 0);
    }
}

TEST_F(EntriesTest, TheAdvertPlugInsMessageCreatesTheFacadeOnTheRenderingThreadAndIsLogged) {
    LogCapture log;
    // Both strings are null, and the message logged later shows them as empty text after its two
    // labels.
    Java_jp_co_quorvel_game_AdgPlugin_receiveAdMessage(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(log.contains("AdManager::receiveAdMessage()"));
    BridgeScene::frame();
    EXPECT_TRUE(log.contains("AdManager::receiveAdMessage()**::retmsg:::retid::"));
}

}  // namespace
