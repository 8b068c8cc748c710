// Where the side-story scene differs from the main story: its folders and music, its fixed
// love point and script state, its message place, and an end that records nothing.
#include <gtest/gtest.h>

#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/story/LabelAttributedTTF.h"
#include "Classes/story/SideStoryScene.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

class SideStorySceneTest : public StorySceneFixture {
protected:
    // Looks for a recorded call that starts with playBackgroundMusic and has the track's file name
    // anywhere after it. Calls pile up in the recorder, so a test must clear them before the scene
    // whose music it asks about.
    bool musicStarted(int bgm) const {
        const std::string file = AudioManager::getBGMFilename(bgm);
        for (const std::string& call : audio()->getRecordedCalls()) {
            if (call.rfind("playBackgroundMusic", 0) == 0 && call.find(file) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(SideStorySceneTest, FoldersAndMusicOfAPrologueAndOfAHerosChapter) {
    struct Case {
        bool prologue;
        const char* folder;
        int bgm;
    };
    // Both rows pass the same character, story, chapter and episode to the scene; the prologue
    // flag alone turns takeru/side4/1/2 into prologue/side4/1/2 and changes the track.
    const Case cases[] = {
        {true, "prologue/side4/1/2", E_BGM_PROLOGUE},
        {false, "takeru/side4/1/2", E_BGM_STORY_TAKERU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        director()->reset();
        AudioManager::getInstance()->stopBGM();
        // Cleared after stopBGM, so nothing the stop or the previous row recorded can count as
        // this row's music.
        audio()->clearRecordedCalls();
        writeScene(c.folder, 1, "label1", runs(c.folder));
        SideStoryScene* layer = play<SideStoryScene>(
            SideStoryScene::scene(1, E_SIDE_STORY_REI_BIRTHDAY, 1, 2, 1, c.prologue));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->scriptPath(1, "label1"),
                  std::string("en/lua/") + c.folder + "/zorviforeign_story_1label1.lua");
        // The set-up script empties `ran` and the scene file appends its folder and a space, so an
        // exact match means that this file ran, and ran once.
        EXPECT_EQ(ran(), std::string(c.folder) + " ");
        EXPECT_TRUE(musicStarted(c.bgm));
    }
}

TEST_F(SideStorySceneTest, SetUpGetsLovePoint100AndTheAlbumState) {
    setWindow(1080, 1920);
    // A set-up result of 480 on a window 1080 wide gives the scale 1080 / 480 = 2.25 used in the
    // checks below.
    writeSetup("480");
    // The two states differ, so the value that reaches the set-up script shows which key it was
    // read from.
    settings()->setStringForKey("story_flag", "main");
    settings()->setStringForKey("album_story_flag", "side");
    // The scene file adds the node with tag 20 itself; the message label is then found under that
    // node with tag 3.
    writeScene("naomi/side2/3/1", 1, "label1",
               "setupLayer:addChild(Node.create(), 1, 20)\n"
               "MessageAnimationStart(20, 'Hello')\n");
    SideStoryScene* layer =
        play<SideStoryScene>(SideStoryScene::scene(3, E_SIDE_STORY_NAOMI_BIRTHDAY, 3, 1, 1, false));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(global("setupLove").toString(), "100");
    EXPECT_EQ(global("setupFlag").toString(), "side");
    auto* label = dynamic_cast<LabelAttributedTTF*>(layer->getChildByTag(20)->getChildByTag(3));
    ASSERT_NE(label, nullptr);
    // With the scale of 2.25 the font size is 45, x is -495 and y is 50 * 2.25 = 112.5.
    EXPECT_FLOAT_EQ(label->getFontSize(), 20 * 2.25f);
    EXPECT_FLOAT_EQ(label->getPosition().x, -220 * 2.25f);
    EXPECT_FLOAT_EQ(label->getPosition().y, 112.5f);
}

TEST_F(SideStorySceneTest, TheEndRecordsNothingAndReturnsToTheEpisodeList) {
    writeScene("teppei/side1/4/1", 1, "label1", "EndScript('label1', 0, 'read')\n");
    // Starts at 2 rather than unset, so a count raised by the end would show as 3.
    settings()->setIntegerForKey("story_play_count_today", 2);
    settings()->setIntegerForKey("album_old_tab", 1);
    play(SideStoryScene::scene(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 4, 1, 1, false));

    EXPECT_EQ(settingInt("story_play_count_today"), 2);
    EXPECT_TRUE(settings()->keysWithPrefix("story_teppei").empty());
    EXPECT_TRUE(settings()->keysWithPrefix("story_progress").empty());
    // An empty string here means the key is stored but empty, as settingText gives "(unset)" for a
    // missing one. The 'read' handed to EndScript is kept in neither state.
    EXPECT_EQ(settingText("album_story_flag"), "");
    EXPECT_EQ(settingText("story_flag"), "(unset)");
    EXPECT_EQ(settingInt("album_old_tab"), 0);
    EXPECT_TRUE(settings()->getBoolForKey("is_ad_movie_show", false));
    // The fade takes several frames; layerAfterFade steps through them until a scene without the
    // story layer is running.
    auto* list = dynamic_cast<SideStoryAlbumStorySelectScene*>(layerAfterFade());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSideStoryId(), E_SIDE_STORY_TEPPEI_BIRTHDAY);
    EXPECT_EQ(list->getCharaId(), 0);
    EXPECT_EQ(list->getChapter(), 4);
    EXPECT_FALSE(list->isPrologue());
    EXPECT_EQ(list->getComeFromMode(), E_SIDE_STORY_COMEFROM_CHARA_SELECT);
}

TEST_F(SideStorySceneTest, MissingFirstScenesAreTriedOnce) {
    // No scene file is written in this test, so scene 1 and the one after it are both missing.
    log_.clear();
    SideStoryScene* layer = play<SideStoryScene>(
        SideStoryScene::scene(0, E_SIDE_STORY_TEPPEI_BIRTHDAY, 1, 1, 1, false));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSceneNum(), 2);
    EXPECT_EQ(countLines("in the installed assets"), 1);  // the second name missing too: reported once
    EXPECT_TRUE(layer->hasScriptFailed());
    frames(30);
    // Thirty frames later the failed layer is still in the running scene: the failure starts no
    // change of scene by itself.
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(StoryScriptLayer::TAG), layer);
}

}  // namespace
