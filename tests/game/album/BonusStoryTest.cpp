// The bonus-story table and its choice popup: which positions are bonus points, what each
// button starts and writes, and that neither spends the daily story count.
#include <string>

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/Album/BonusStorySelectModalLayer.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/story/StoryScene.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

TEST(BonusStoryTable, BonusPointsAreOneEpisodeOfEachOddChapter) {
    BonusStoryConfig* config = BonusStoryConfig::getInstance();
    struct Case {
        int chara, chapter, episode;
        bool bonus;
    };
    const Case cases[] = {
        {0, 9, 4, true}, {0, 9, 5, false}, {0, 9, 10, false}, {2, 15, 2, true},
        {1, 5, 9, true}, {3, 19, 8, true}, {3, 19, 9, false}, {4, 1, 10, false}, {-1, 1, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(config->isBonusStory(c.chara, c.chapter, c.episode), c.bonus)
            << c.chara << " " << c.chapter << ":" << c.episode;
    }
    for (int chara = 0; chara <= 4; ++chara) {
        for (int chapter = 1; chapter <= 20; ++chapter) {
            EXPECT_EQ(config->isExistBonusStory(chara, chapter), chara < 4 && chapter % 2 == 1)
                << chara << " " << chapter;
        }
    }
    EXPECT_EQ(config->getTargetSceneNumber(1, 3, 9), 3);
    EXPECT_EQ(config->getTargetSceneNumber(1, 3, 8), 0);
}

class BonusStoryPopupTest : public HomeFixture {
protected:
    BonusStorySelectModalLayer* open(_e_bonus_select_mode mode, int chara, int chapter, int episode) {
        BonusStorySelectModalLayer* popup = BonusStorySelectModalLayer::create(mode, chara, chapter, episode);
        EXPECT_NE(popup, nullptr);
        screen_->addChild(popup, 1000);
        popup->exec();
        frames(20);
        takeEffects();
        return popup;
    }
    // The story scene a button started, once its fade has begun.
    static StoryScene* startedStory() {
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        return dynamic_cast<StoryScene*>(fade.layer);
    }
    static int status(const char* key) { return settings()->getIntegerForKey(key, -1); }
};

// The title's story start at hero 0, chapter 9, episode 4, unopened, with stories left.
TEST_F(BonusStoryPopupTest, BothChoicesOpenTheEpisodeFreeAndStartTheirSceneFile) {
    struct Case {
        const char* button;
        int scene;
    };
    for (const Case& c : {Case{"Bonus/zorviforeign_btn_bonusstory_3.png", 3},
                          Case{"Bonus/zorviforeign_btn_normalstory.png", 1}}) {
        SCOPED_TRACE(c.button);
        settings()->setIntegerForKey("story_teppei_9_1_4", 0);
        settings()->setIntegerForKey("heart_stock_num", 3);
        BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);
        tapNode(buttonShowing(popup->getWindow(), c.button));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        EXPECT_EQ(status("story_teppei_9_1_4"), 1);
        EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), 3);
        StoryScene* story = startedStory();
        ASSERT_NE(story, nullptr);
        EXPECT_EQ(story->getCharaId(), 0);
        EXPECT_EQ(story->getStoryType(), "main");
        EXPECT_EQ(story->getScenarioNum(), 9);
        EXPECT_EQ(story->getScenarioSubNum(), 1);
        EXPECT_EQ(story->getStoryNum(), 4);
        EXPECT_EQ(story->getSceneNum(), c.scene);
        EXPECT_EQ(story->getLovePoint(), 100);
        EXPECT_FALSE(story->isAlbum());
        finishFade();
        restartScreen();
    }
}

TEST_F(BonusStoryPopupTest, AlbumReplaysOfAReadEpisodeWriteNothing) {
    for (const char* button : {"Bonus/zorviforeign_btn_bonusstory_3.png", "Bonus/zorviforeign_btn_normalstory.png"}) {
        SCOPED_TRACE(button);
        settings()->setIntegerForKey("story_rei_15_1_2", 2);
        BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_ALBUM, 2, 15, 2);
        tapNode(buttonShowing(popup->getWindow(), button));
        EXPECT_EQ(status("story_rei_15_1_2"), 2);
        StoryScene* story = startedStory();
        ASSERT_NE(story, nullptr);
        EXPECT_TRUE(story->isAlbum());
        finishFade();
        restartScreen();
    }
}

TEST_F(BonusStoryPopupTest, CloseChangesNothingAndTheScreenBelowStays) {
    settings()->setIntegerForKey("heart_stock_num", 2);
    BonusStorySelectModalLayer* popup = open(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);
    tap(Vec2(20, 20));  // outside the window: swallowed
    EXPECT_EQ(journal_.take(), "");
    tapNode(buttonShowing(popup->getWindow(), "Common/btn_x_close.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(screen_->getChildren().empty());
    EXPECT_EQ(status("story_teppei_9_1_4"), -1);
    EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), 2);
    EXPECT_EQ(startedFade().layer, nullptr);
    tap(Vec2(20, 20));  // the screen takes touches again
    EXPECT_NE(journal_.take(), "");
}

TEST_F(BonusStoryPopupTest, TheWindowFillsWhenItsScaleInEnds) {
    BonusStorySelectModalLayer* popup = BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, 0, 9, 4);
    ASSERT_NE(popup, nullptr);
    screen_->addChild(popup, 1000);
    popup->exec();
    frames(5);
    EXPECT_TRUE(buttonsIn(popup->getWindow()).empty());
    frames(15);
    EXPECT_EQ(buttonsIn(popup->getWindow()).size(), 4u);  // bonus, normal, how-to, close
    const auto states = spritesShowing(popup->getWindow(), "Bonus/zorviforeign_text_state_3_1.png");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states.front()->getTag(), BonusStorySelectModalLayer::STATE_TAG);
    EXPECT_EQ(popup->getWindow()->getContentSize(), Size(564, 716));

    tapNode(buttonShowing(popup->getWindow(), "Bonus/zorviforeign_howto_bonus.png"));
    EXPECT_NE(dynamic_cast<HowtoScene*>(startedFade().layer), nullptr);
    EXPECT_EQ(status("story_teppei_9_1_4"), -1);
}

TEST(BonusStoryPopupCreate, OnlyTheFourHeroesHaveAChoice) {
    EXPECT_EQ(BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, 4, 1, 10), nullptr);
    EXPECT_EQ(BonusStorySelectModalLayer::create(E_BONUS_SELECT_MODE_STORY, -1, 1, 10), nullptr);
}
