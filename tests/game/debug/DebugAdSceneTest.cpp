// The advert debug screen: the state labels from the stand-in's profile and their text rule,
// their refresh about once a second while the screen runs, the Chartboost and rectangle
// buttons' calls, and the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Debug/DebugAdScene.h"
#include "Classes/Debug/DebugScene.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "tests/game/debug/DebugFixture.h"

using namespace zorvi;

namespace debug_test {
namespace {

// Checks the advert debug screen by loading a profile, running the screen and reading its labels,
// the log and the recorded Java calls. The profile feeds the states, the screen turns them into
// texts and builds the labels anew about once a second, and its button handlers are called
// directly with a node whose tag picks the action. Recorded calls and log lines pile up, so tests
// empty them just before the step they measure.
class DebugAdSceneTest : public DebugFixture {
protected:
    // The order is movie, interstitial, story end, the same as in the expected lists.
    std::vector<std::string> labels(DebugAdScene* screen) {
        return {labelText(screen, DebugAdScene::MOVIE_STATE_TAG), labelText(screen, DebugAdScene::INTERSTITIAL_STATE_TAG),
                labelText(screen, DebugAdScene::STORY_END_STATE_TAG)};
    }
};

// 0, 1 and -1 have texts of their own; any other state here repeats the text before it, and the
// first starts from an empty one. States 7, 0, 5 give "", then "再生可能", then "再生可能" again.
TEST(DebugAdStateTexts, AnUnknownStateReusesTheTextBefore) {
    struct Case {
        int states[3];
        const char* texts[3];
    };
    const Case cases[] = {
        {{0, 1, -1}, {"再生可能", "取得中", "エラー"}},
        {{7, 0, 5}, {"", "再生可能", "再生可能"}},
        {{1, 9, -2}, {"取得中", "取得中", "取得中"}},
        {{-1, 2, 0}, {"エラー", "エラー", "再生可能"}},
    };
    for (const Case& c : cases) {
        // The texts are new for each case, so nothing carries over from the case before.
        std::string texts[3];
        DebugAdScene::stateTexts(c.states, texts);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[i], c.texts[i]) << c.states[0] << " " << c.states[1] << " " << c.states[2];
    }
}

TEST_F(DebugAdSceneTest, LabelsShowTheProfileStatesAndRefreshAboutOnceASecond) {
    ASSERT_TRUE(loadProfileText(
        R"({"adverts": {"chartboost": {"state": 0}, "cb_interstitial_state": 1, "cb_story_end_state": -1}})"));
    DebugAdScene* screen = run<DebugAdScene>(DebugAdScene::scene());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), DebugAdScene::TAG);
    // The first frame of the screen built them.
    EXPECT_EQ(labels(screen), (std::vector<std::string>{"再生可能", "取得中", "エラー"}));
    // One such line stands for one build of the labels, so its count tells how often they were
    // rebuilt.
    EXPECT_EQ(log_.count("CommonBridge::getCBMovieState::"), 1);

    ASSERT_TRUE(loadProfileText(
        R"({"adverts": {"chartboost": {"state": 1}, "cb_interstitial_state": 0, "cb_story_end_state": 0}})"));
    // Half a second is too short for a refresh, so the old state is still on view although the
    // profile has changed.
    frames(30);
    EXPECT_EQ(labels(screen)[0], "再生可能");
    // 3.5 s of frames: rebuilt after each of the next three seconds.
    frames(180);
    // One build at the start and three more at about 1, 2 and 3 seconds make 4; the 30 and 180
    // frames together last 3.5 s.
    EXPECT_EQ(log_.count("CommonBridge::getCBMovieState::"), 4);
    EXPECT_EQ(labels(screen), (std::vector<std::string>{"取得中", "再生可能", "再生可能"}));
}

TEST_F(DebugAdSceneTest, ButtonsCallTheirJavaMethods) {
    DebugAdScene* screen = run<DebugAdScene>(DebugAdScene::scene());
    ASSERT_NE(screen, nullptr);
    struct Case {
        int tag;
        const char* call;  // null: none
    };
    // Tag 4 is left out because it puts the game to sleep and has a test of its own. Tag 7 has no
    // action and must make no call.
    const Case cases[] = {{1, "cacheCBMovie"},       {2, "cacheCBInterstitial"}, {3, "cacheCBStoryEndInterstitial"},
                          {5, "showCBInterstitial"}, {6, "showCBStoryEndInterstitial"}, {7, nullptr}};
    for (const Case& c : cases) {
        RefPtr<Node> item(Node::create());
        item->setTag(c.tag);
        // Reading the calls empties the record, so the next read holds this button's call alone.
        javaCalls();
        log_.clear();
        screen->onBtnChartboost(item.get());
        // The tag is logged for 7 as well, so the handler ran and chose to do nothing.
        EXPECT_TRUE(log_.contains("onBtnChartboost: tag: " + std::to_string(c.tag)));
        EXPECT_EQ(javaCalls(), c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{}) << c.tag;
    }

    screen->showRect(nullptr);
    std::vector<std::string> calls = javaCalls();
    ASSERT_EQ(calls.size(), 2u);
    // Just the start of the line is compared, since the call is logged with more text after its
    // name. It must come before the show call.
    EXPECT_EQ(calls[0].rfind("initAdmobNativeAd", 0), 0u);
    EXPECT_EQ(calls[1], "showAdmobNativeAd");
    screen->hideRect(nullptr);
    EXPECT_EQ(javaCalls(), std::vector<std::string>{"hideAdmobNativeAd"});
}

TEST_F(DebugAdSceneTest, TheRewardMovieSleepsTheGameWhileItShows) {
    DebugAdScene* screen = run<DebugAdScene>(DebugAdScene::scene());
    ASSERT_NE(screen, nullptr);
    // Music has to be playing first, or the pause below would prove nothing.
    AudioManager::getInstance()->playBGM(E_BGM_TOP_SCENE);
    ASSERT_TRUE(zorvi::testing::nullAudio()->isBackgroundMusicPlaying());
    RefPtr<Node> item(Node::create());
    item->setTag(4);
    javaCalls();
    screen->onBtnChartboost(item.get());
    EXPECT_EQ(javaCalls(), std::vector<std::string>{"showCBMovie 0"});
    EXPECT_TRUE(zorvi::testing::nullAudio()->isBackgroundMusicPaused());
    // The game stops as soon as the movie call is made, without a frame in between.
    EXPECT_FALSE(Director::getInstance()->isAnimationRunning());
    // The stand-in's outside screen ends and the game wakes again.
    EXPECT_TRUE(framesUntil([] { return Director::getInstance()->isAnimationRunning(); }));
}

TEST_F(DebugAdSceneTest, BackReturnsToTheDebugScreenAndStopsTheRefresh) {
    DebugAdScene* screen = run<DebugAdScene>(DebugAdScene::scene());
    ASSERT_NE(screen, nullptr);
    // The reference keeps the screen alive after it leaves. A silent log then means that leaving
    // stopped the refresh, not that the object was destroyed.
    RefPtr<DebugAdScene> keep(screen);
    screen->onBtnBack(nullptr);
    float duration = 0;
    Node* next = fadeTarget(duration);
    EXPECT_NE(dynamic_cast<DebugScene*>(next), nullptr);
    EXPECT_EQ(next ? next->getTag() : 0, DebugScene::TAG);
    EXPECT_FLOAT_EQ(duration, 0.5f);
    // 40 frames are about 0.67 s, enough for the 0.5 s fade to finish and the old screen to exit.
    frames(40);
    EXPECT_TRUE(log_.contains("DebugAdScene::onExit"));
    log_.clear();
    // 70 frames are about 1.17 s, longer than the refresh interval, so a refresh still running
    // would be logged.
    frames(70);
    EXPECT_EQ(log_.count("CommonBridge::getCBMovieState::"), 0);
}

}  // namespace
}  // namespace debug_test
