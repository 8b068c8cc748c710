// The common prologue: its episodes in one layer, the prologue-end popup a frame after the
// last one, the skip button and its question, and the way back to the album in a replay.
#include <gtest/gtest.h>

#include "Classes/Album/AlbumScene.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/story/PrologueEndPopup.h"
#include "Classes/story/PrologueSkipPopup.h"
#include "Classes/story/StoryScene.h"
#include "engine/scene/Menu.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

constexpr int kAlbumChara = 2;

class PrologueTest : public StorySceneFixture {
protected:
    void SetUp() override {
        StorySceneFixture::SetUp();
        // Each prologue episode ends on a touch, as the real ones do.
        for (int episode = 1; episode <= 3; ++episode) {
            writeScene("prologue/main/1/" + std::to_string(episode), 1, "label1",
                       runs("episode" + std::to_string(episode)) + endsOnTouch());
        }
        writePicture(RecordedStoryLayer::SKIP_BUTTON_PICTURE, 120, 60);
    }

    StoryScene* playPrologue(bool album) {
        return play<StoryScene>(StoryScene::scene(4, "main", 1, 1, 1, 1, 100, album, kAlbumChara));
    }
    static void touchStory() { tap(Vec2(320, 500)); }

    // The skip button's menu, and the button's centre in window points.
    static Menu* skipMenu(StoryScene* layer) {
        Menu* skip = nullptr;
        for (Node* child : layer->getChildren()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) skip = menu;
        }
        return skip;
    }
    static Vec2 skipCentre(StoryScene* layer) {
        const Node* button = skipMenu(layer)->getChildren().front();
        return button->convertToWorldSpace(
            Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    }
    static PrologueSkipPopup* skipQuestion() {
        PrologueSkipPopup* question = nullptr;
        director()->getRunningScene()->visitInDrawOrder([&](Node* node) {
            if (auto* popup = dynamic_cast<PrologueSkipPopup*>(node)) question = popup;
        });
        return question;
    }
};

TEST_F(PrologueTest, ThreeEpisodesInOneLayerThenThePopupOneFrameLater) {
    StoryScene* layer = playPrologue(false);
    ASSERT_NE(layer, nullptr);
    touchStory();
    touchStory();
    EXPECT_EQ(ran(), "episode1 episode2 episode3 ");  // one engine for the three episodes
    EXPECT_EQ(layer->getStoryNum(), 3);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(StoryScriptLayer::TAG), layer);
    EXPECT_FALSE(layer->isPrologueEndRequested());

    touchStory();
    EXPECT_TRUE(layer->isPrologueEndRequested());
    EXPECT_EQ(countInRunningScene<PrologueEndPopup>(), 0);
    frame();
    EXPECT_FALSE(layer->isPrologueEndRequested());
    ASSERT_EQ(countInRunningScene<PrologueEndPopup>(), 1);
    for (Node* child : director()->getRunningScene()->getChildren()) {
        if (auto* popup = dynamic_cast<PrologueEndPopup*>(child)) {
            EXPECT_EQ(popup->getZOrder(), StoryScene::PROLOGUE_END_POPUP_Z);
            EXPECT_EQ(popup->getMode(), 1);
            EXPECT_EQ(popup->getEventId(), -1);
        }
    }
    // The prologue records nothing and costs nothing.
    EXPECT_EQ(settingInt("story_prologue_1_1_1"), -1);
    EXPECT_EQ(settingInt("story_play_count_today"), -1);
    EXPECT_EQ(settingText("story_progress_4"), "(unset)");
}

TEST_F(PrologueTest, TheSkipButtonAsksAndItsAnswersAreKept) {
    setWindow(1080, 1920);
    writeSetup("480");
    StoryScene* layer = playPrologue(false);
    ASSERT_NE(layer, nullptr);

    Menu* skip = skipMenu(layer);
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getZOrder(), RecordedStoryLayer::SKIP_BUTTON_Z);
    const Vec2 centre = skipCentre(layer);
    const Size size = skip->getChildren().front()->getContentSize();
    EXPECT_NEAR(centre.x, 1080 - size.width / 2 - 5 * 2.25f, 1e-3);
    EXPECT_NEAR(centre.y, 1920 - size.height / 2 - 105 * 2.25f, 1e-3);

    tap(centre);
    ASSERT_EQ(countInRunningScene<PrologueSkipPopup>(), 1);
    PrologueSkipPopup* question = skipQuestion();
    EXPECT_FALSE(question->isFromAlbum());

    // Cancel: play goes on, with the content scale factor of 480 units.
    question->onClickCancel(nullptr);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 480.0f / 1080);
    EXPECT_FALSE(layer->isPrologueEndRequested());

    // OK ends the prologue as its last episode would.
    tap(centre);
    question = skipQuestion();
    question->onClickOk(nullptr);
    EXPECT_TRUE(layer->isPrologueEndRequested());
    frame();
    EXPECT_EQ(countInRunningScene<PrologueEndPopup>(), 1);
}

TEST_F(PrologueTest, AfterTheSkipTheEndPopupTakesTheTouchesAndIsNeverDoubled) {
    StoryScene* layer = playPrologue(false);
    ASSERT_NE(layer, nullptr);
    tap(skipCentre(layer));
    ASSERT_NE(skipQuestion(), nullptr);
    skipQuestion()->onClickOk(nullptr);
    frame();
    ASSERT_EQ(countInRunningScene<PrologueEndPopup>(), 1);
    frames(20);  // the message's pop-in

    // Below the popup: the story's touch handler and the skip button take nothing.
    touchStory();
    EXPECT_EQ(ran(), "episode1 ");
    EXPECT_EQ(layer->getStoryNum(), 1);
    tap(skipCentre(layer));
    EXPECT_EQ(skipQuestion(), nullptr);

    // The prologue playing on to its last episode (as timed script calls would) asks again.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(engine()->executeString("EndScript('label1', 0, '')"), 0);
    EXPECT_EQ(ran(), "episode1 episode2 episode3 ");
    frame();
    EXPECT_EQ(countInRunningScene<PrologueEndPopup>(), 1);
}

TEST_F(PrologueTest, AReplayGoesBackToTheAlbumAfterTheLastEpisodeOrTheSkip) {
    struct Case {
        const char* what;
        bool skip;
    };
    for (const Case& c : {Case{"after the last episode", false}, Case{"after the skip", true}}) {
        SCOPED_TRACE(c.what);
        director()->reset();
        settings()->setStringForKey("album_story_flag", "replayed");
        settings()->setIntegerForKey("album_old_tab", 1);
        settings()->setBoolForKey("is_ad_movie_show", false);
        StoryScene* layer = playPrologue(true);
        ASSERT_NE(layer, nullptr);
        if (c.skip) {
            layer->onClickOk();
        } else {
            for (int i = 0; i < 3; ++i) touchStory();
        }
        EXPECT_EQ(settingText("album_story_flag"), "");
        EXPECT_EQ(settingInt("album_old_tab"), 0);
        EXPECT_TRUE(settings()->getBoolForKey("is_ad_movie_show", false));
        auto* album = dynamic_cast<AlbumScene*>(layerAfterFade());
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(album->getCharaId(), kAlbumChara);
        EXPECT_EQ(countInRunningScene<PrologueEndPopup>(), 0);
    }
}

}  // namespace
