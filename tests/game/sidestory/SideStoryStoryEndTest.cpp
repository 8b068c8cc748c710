// The after-story synopsis at the end of a main-story episode: the story scene is its listener,
// and its go-to button opens the side story's album or its character popup; close returns to
// the title.
#include <gtest/gtest.h>

#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryArasuziPopup.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/StoryScene.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "tests/game/sidestory/SideStoryFixture.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using sidestory_test::buttonShowing;
using story_scenes_test::StorySceneFixture;

namespace {

// Side stories 3 (rei alone) and 4 (takeru and naomi) locked; the rest as the tables say.
bool reiAndRainyClosed(int chara, _e_side_story_id side, int chapter) {
    if (side == E_SIDE_STORY_REI_BIRTHDAY || side == E_SIDE_STORY_RAINY_SEASON_DATE) return false;
    // The remaining side stories follow the chapter table, and chapters count from one. A hero
    // with two chapters has 1 and 2 open, while 0 and 3 stay closed. A table entry of 0 opens
    // nothing.
    return chapter >= 1 && chapter <= g_side_story_chapter_num[chara][side];
}

// Plays a one-line episode to its end so that the story scene itself opens the synopsis. The tests
// then tap the popup's buttons and look at which layer comes up.
class SideStoryStoryEndTest : public StorySceneFixture {
protected:
    void SetUp() override {
        StorySceneFixture::SetUp();
        for (const char* piece : {"Common/popup_window_top.png", "Common/popup_window_bottom.png"})
            writePicture(piece, 564, 40);
        writePicture("Common/popup_window_body.png", 564, 600);
        writePicture("Common/btn_x_close.png", 64, 64);
        writePicture("Title/SideStoryArasuzi/zorviforeign_btn_goto_side.png", 300, 80);
        // Folder numbers run one above side-story ids, so these are the pictures of ids 3 and 4,
        // the two that reiAndRainyClosed keeps locked.
        for (int folder : {4, 5}) {
            writePicture("Title/SideStoryArasuzi/zorviforeign_side_story_" + std::to_string(folder) + ".png", 500, 520);
        }
        settings()->setIntegerForKey("continue_login_days", 3);
        settings()->setIntegerForKey("heart_stock_num", 0);
        SideStoryAdConfig::setShowDescPopup(true);
        setShowSideStoryNotifyPopupAfterCount(3);
        setSideStoryChapterOpenForTest(reiAndRainyClosed);
        // Emptied here so that the line added by endWithPickup is the single record the episode
        // can pick up.
        SideStoryPickupManager::getInstance()->clearRecords();
    }
    void TearDown() override {
        // The chapter rule and the pickup records are held outside the fixture, so they are put
        // back by hand or they would leak into the next test.
        setSideStoryChapterOpenForTest(nullptr);
        SideStoryPickupManager::getInstance()->clearRecords();
        StorySceneFixture::TearDown();
    }

    // An ordinary episode of teppei's chapter 2 that ends at once, with `folder` picked up.
    StoryScene* endWithPickup(int folder) {
        // The record has to be in place before the scene runs. It is the folder number followed by
        // two empty tab-separated fields.
        SideStoryPickupManager::getInstance()->addRecordLine(std::to_string(folder) + "\t\t");
        // The script's one call is EndScript, so the episode reaches its end without a tap.
        writeScene("teppei/main/2/5", 1, "label1", "EndScript('label1', 0, '')\n");
        return play<StoryScene>(StoryScene::scene(0, "main", 2, 1, 5, 1, g_love_point[0], false, 0));
    }
    // Looks through the direct children of the running scene and gives null when no synopsis is
    // among them, so a null result also serves to show that the popup has closed.
    static SideStoryArasuziPopup* synopsis() {
        for (Node* child : director()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<SideStoryArasuziPopup*>(child)) return popup;
        return nullptr;
    }
};

TEST_F(SideStoryStoryEndTest, GoToOpensTheAlbumOfAOneHeroSideStory) {
    StoryScene* layer = endWithPickup(4);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSideStoryId(), E_SIDE_STORY_REI_BIRTHDAY);
    // Gives the script time to end and the popup time to appear. The side-story id above is
    // already set before these frames.
    frames(20);
    SideStoryArasuziPopup* popup = synopsis();
    ASSERT_NE(popup, nullptr);
    CustomMenuItem* goTo = buttonShowing(popup->getFrame(), "zorviforeign_btn_goto_side");
    ASSERT_NE(goTo, nullptr);
    tapNode(goTo);
    // The album replaces the scene, so the new layer can be read only after the fade.
    auto* album = dynamic_cast<SideStoryAlbumScene*>(layerAfterFade());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getSideStoryId(), E_SIDE_STORY_REI_BIRTHDAY);
    // Hero 2 is rei, though the episode played was teppei's, hero 0. The hero comes from the side
    // story and not from the episode.
    EXPECT_EQ(album->getCharaId(), 2);
    // The album is told it was opened from the side-story selection, even though the story scene
    // opened it.
    EXPECT_EQ(album->getComeFromMode(), E_SIDE_STORY_COMEFROM_SIDE_SELECT);
}

TEST_F(SideStoryStoryEndTest, GoToOpensTheCharacterPopupOfASideStoryOfSeveralHeroes) {
    StoryScene* layer = endWithPickup(5);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSideStoryId(), E_SIDE_STORY_RAINY_SEASON_DATE);
    frames(20);
    SideStoryArasuziPopup* popup = synopsis();
    ASSERT_NE(popup, nullptr);
    tapNode(buttonShowing(popup->getFrame(), "zorviforeign_btn_goto_side"));
    // One frame is enough here: the choice opens inside the running scene, with no fade to wait
    // for.
    frame();
    SideStoryAlbumCharacterSelectModalLayer* choice = nullptr;
    // The choice is added beside the story layer, as a child of the same parent, so the search
    // goes through the layer's siblings.
    for (Node* child : layer->getParent()->getChildren())
        if (auto* c = dynamic_cast<SideStoryAlbumCharacterSelectModalLayer*>(child)) choice = c;
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getSideStoryId(), E_SIDE_STORY_RAINY_SEASON_DATE);
    EXPECT_EQ(choice->getZOrder(), 1000);
    // The scene has not changed, so null here means that the synopsis itself was taken away when
    // the choice opened.
    EXPECT_EQ(synopsis(), nullptr);
}

// The pickup is the same as in the album test, so the tapped button alone decides between the
// album and the title.
TEST_F(SideStoryStoryEndTest, CloseReturnsToTheTitle) {
    ASSERT_NE(endWithPickup(4), nullptr);
    frames(20);
    SideStoryArasuziPopup* popup = synopsis();
    ASSERT_NE(popup, nullptr);
    tapNode(buttonShowing(popup->getFrame(), "btn_x_close"));
    auto* title = dynamic_cast<TitleScene*>(layerAfterFade());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getEventId(), -1);
}

}  // namespace
