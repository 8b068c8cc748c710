// A scene file that cannot be run stops the story: nothing is recorded, the failed chain's
// touch handlers are gone, a message says so and its OK leaves the scene. A chain that never
// ends stops at the thread's stack with the script engine's error, on small and large stacks.
#include <gtest/gtest.h>

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/EventStoryScene.h"
#include "Classes/story/SideStoryScene.h"
#include "tests/game/story/scenes/ScriptFailureFixture.h"
#include "tests/support/ThreadWithStack.h"

using namespace zorvi;
using story_scenes_test::episode;
using story_scenes_test::kEpisode;
using story_scenes_test::kStatusKey;

namespace {

class ScriptFailureTest : public story_scenes_test::ScriptFailureFixture {};

TEST_F(ScriptFailureTest, ABrokenMiddleFileRecordsNothingAndLeavesThroughTheMessage) {
    struct Case {
        const char* what;
        bool album;
    };
    writeScene(kEpisode, 1, "label1", runs("1") + endsOnTouch());
    writeScene(kEpisode, 2, "label1", "this is not Lua\n");
    writeScene(kEpisode, 3, "label1", runs("3") + "EndScript('label1', 0, 'f3')\n");  // the last
    for (const Case& c : {Case{"normal play", false}, Case{"album replay", true}}) {
        SCOPED_TRACE(c.what);
        director()->reset();
        settings()->setIntegerForKey(kStatusKey, 1);
        settings()->setStringForKey("story_progress_0", "2,1,5");
        settings()->setIntegerForKey("story_play_count_today", 2);
        settings()->setStringForKey("story_flag", "before");
        settings()->setStringForKey("album_story_flag", "replay");
        settings()->setIntegerForKey("album_old_tab", 1);
        settings()->setBoolForKey("is_ad_movie_show", false);
        StoryScene* layer = play<StoryScene>(episode(c.album));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(ran(), "1 ");
        log_.clear();

        tap(Vec2(320, 200));  // file 1's handler: EndScript, and file 2 cannot be read
        EXPECT_EQ(countLines("zorviforeign_story_2label1.lua"), 2);  // the engine's, the layer's
        EXPECT_EQ(countLines("zorviforeign_story_3label1.lua"), 0);
        // Nothing recorded, and the state the failed attempt saved is undone.
        EXPECT_EQ(settingInt(kStatusKey), 1);
        EXPECT_EQ(settingText("story_progress_0"), "2,1,5");
        EXPECT_EQ(settingInt("story_play_count_today"), 2);
        EXPECT_EQ(settingText(c.album ? "album_story_flag" : "story_flag"),
                  c.album ? "replay" : "before");
        EXPECT_FALSE(settings()->getBoolForKey("is_ad_movie_show", false));

        // Where file 1's handler was, a tap does nothing now, before and under the message.
        tap(Vec2(320, 200));
        frames(20);
        tap(Vec2(320, 200));
        EXPECT_EQ(countLines("ignored"), 0);
        EXPECT_EQ(countLines("no file for scene"), 0);  // file 3 never ran to the end
        EXPECT_EQ(settingInt(kStatusKey), 1);
        EXPECT_EQ(director()->getRunningScene()->getChildByTag(StoryScriptLayer::TAG), layer);

        expectFailurePopupAndLeave(layer);
        Node* next = layerAfterFade();
        if (c.album) {
            auto* list = dynamic_cast<AlbumStorySelectScene*>(next);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(settingText("album_story_flag"), "");
            EXPECT_EQ(settingInt("album_old_tab"), 0);
        } else {
            auto* title = dynamic_cast<TitleScene*>(next);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getEventId(), -1);
        }
        EXPECT_EQ(settingInt(kStatusKey), 1);
        EXPECT_EQ(settingInt("story_play_count_today"), 2);
    }
}

TEST_F(ScriptFailureTest, TheMessageLeavesEachSceneWhereItsEndWouldGo) {
    // No scene file at all: the first one cannot be run.
    struct Case {
        const char* what;
        Scene* (*scene)();
        bool (*arrived)(Node* next);
    };
    const Case cases[] = {
        {"event story",
         []() -> Scene* {
             return EventStoryScene::scene(E_EVENT_ID_MARCH, 0, 1, 1, 1, 1, 100, false, 0);
         },
         [](Node* next) {
             auto* title = dynamic_cast<TitleScene*>(next);
             return title && title->getEventId() == E_EVENT_ID_MARCH;
         }},
        {"side story",
         []() -> Scene* {
             return SideStoryScene::scene(1, E_SIDE_STORY_REI_BIRTHDAY, 1, 2, 1, false);
         },
         [](Node* next) { return dynamic_cast<SideStoryAlbumStorySelectScene*>(next) != nullptr; }},
        {"prologue replay",
         []() -> Scene* { return StoryScene::scene(4, "main", 1, 1, 1, 1, 100, true, 2); },
         [](Node* next) {
             auto* album = dynamic_cast<AlbumScene*>(next);
             return album && album->getCharaId() == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        settings()->setBoolForKey("is_ad_movie_show", false);
        StoryScriptLayer* layer = play(c.scene());
        ASSERT_NE(layer, nullptr);
        expectFailurePopupAndLeave(layer);
        EXPECT_TRUE(c.arrived(layerAfterFade()));
        EXPECT_FALSE(settings()->getBoolForKey("is_ad_movie_show", false));  // no story end
    }
}

TEST_F(ScriptFailureTest, AFileThatFailsAfterHandingOverBreaksNothing) {
    writeScene(kEpisode, 1, "label1",
               runs("1") + "EndScript('label1', 0, 'f1')\nerror('after the hand-over')\n");
    writeScene(kEpisode, 2, "label1", runs("2") + endsOnTouch());
    StoryScene* layer = play<StoryScene>(episode());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(countLines("after the hand-over"), 1);
    EXPECT_FALSE(layer->hasScriptFailed());
    EXPECT_EQ(ran(), "1 2 ");
    tap(Vec2(320, 200));  // file 2 ends the episode
    EXPECT_EQ(settingInt(kStatusKey), 2);
}

TEST_F(ScriptFailureTest, AMissingNextFileEndsTheEpisodeWithOneLine) {
    // Scene 2 is missing: file 1's EndScript ends the episode there, as the last file's does.
    writeScene(kEpisode, 1, "label1", runs("1") + "EndScript('label1', 0, '')\n");
    writeScene(kEpisode, 3, "label1", runs("3"));
    log_.clear();
    play(episode());
    EXPECT_EQ(ran(), "1 ");
    EXPECT_EQ(countLines("no file for scene 2 label label1"), 1);
    EXPECT_EQ(countLines("zorviforeign_story_2label1.lua"), 1);
    EXPECT_EQ(settingInt(kStatusKey), 2);
    EXPECT_NE(dynamic_cast<TitleScene*>(layerAfterFade()), nullptr);
}

TEST_F(ScriptFailureTest, AFileChainingIntoItselfStopsAtTheStackOnSmallAndLargeStacks) {
    for (std::size_t stack : {std::size_t{8} << 20, std::size_t{512} << 10}) {
        SCOPED_TRACE(stack);
        director()->reset();
        zorvi::testing::runOnThreadWithStack(stack, [&] { playSelfChainingFile(); });
    }
}

}  // namespace
