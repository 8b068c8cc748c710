// The end of a main-story episode: what normal play records and shows, what an album replay
// does instead, and the script state that goes from episode to episode.
#include <gtest/gtest.h>

#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/AddStillModalLayer.h"
#include "Classes/story/ScenarioEndModalLayer.h"
#include "Classes/story/StoryScene.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

class StoryEndTest : public StorySceneFixture {
protected:
    // Plays an episode whose first file ends it at once.
    StoryScene* playToEnd(int chara, int chapter, int route, int episode, bool album = false) {
        // The route is not part of the folder: episode 10 of route 2 in chapter 20 is read from
        // teppei/main/20/10.
        const std::string folder = std::string(g_character_names[chara]) + "/main/" +
                                   std::to_string(chapter) + "/" + std::to_string(episode);
        // play() returns after a frame in which the scripts have started, so the end has already
        // been handled when the caller gets the layer.
        writeScene(folder, 1, "label1", "EndScript('label1', 0, 'after')\n");
        // Routes count from 1 and the love point table from 0, so route 2 takes entry 1. A route
        // of 0 would read in front of the table.
        return play<StoryScene>(StoryScene::scene(chara, "main", chapter, route, episode, 1,
                                                  g_love_point[route - 1], album, 0));
    }
};

TEST_F(StoryEndTest, NormalPlayRecordsTheEpisodeAndShowsWhatFollows) {
    enum Follow { Title, Still, RouteEnd };
    struct Case {
        const char* what;
        int chapter, route, episode;
        const char* progress;
        const char* clearFlag;  // the one clear flag set, or null
        Follow follow;
    };
    // Progress is the next episode to play as chapter, route and episode: after 2,1,5 comes
    // "2,1,6", and after the last of chapter 19 comes "20,1,1". The three route ends all leave
    // "20,1,1", whichever route was played.
    const Case cases[] = {
        {"an episode that opens a still", 1, 1, 1, "1,1,2", nullptr, Still},
        {"an ordinary episode", 2, 1, 5, "2,1,6", nullptr, Title},
        {"the last episode of chapter 19", 19, 1, 13, "20,1,1", nullptr, Title},
        {"the last of the super happy route", 20, 1, 16, "20,1,1", "super_happy", RouteEnd},
        {"the last of the happy route", 20, 2, 10, "20,1,1", "happy", RouteEnd},
        {"the last of the normal route", 20, 3, 7, "20,1,1", "normal", RouteEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one settings store and one set of counters, so whatever an end changes is
        // put back here before the next row plays.
        director()->reset();
        settings()->setIntegerForKey("story_play_count_today", 2);
        AdInterstitalViewController::getInstance()->resetAllStoryEndCounter();
        for (const char* ending : {"super_happy", "happy", "normal"}) {
            // Deleted rather than set to 0: settingInt reads a missing key as -1, which is what
            // the endings not reached must give below.
            settings()->deleteValueForKey(std::string("story_cleared_flag_") + ending + "_0");
        }
        // Lowered first, as is_ad_movie_show is expected to be true after the end.
        AdManager::getInstance()->setAdMovieShow(false);
        StoryScene* layer = playToEnd(0, c.chapter, c.route, c.episode);
        ASSERT_NE(layer, nullptr);

        EXPECT_EQ(settingInt("story_teppei_" + std::to_string(c.chapter) + "_" +
                             std::to_string(c.route) + "_" + std::to_string(c.episode)),
                  2);
        EXPECT_EQ(settingText("story_progress_0"), c.progress);
        EXPECT_EQ(settingInt("story_play_count_today"), 3);
        EXPECT_EQ(settingText("story_flag"), "after");
        for (const char* ending : {"super_happy", "happy", "normal"}) {
            // The null test has to come first, because a std::string must not be built from a null
            // pointer.
            const bool set = c.clearFlag && std::string(c.clearFlag) == ending;
            EXPECT_EQ(settingInt(std::string("story_cleared_flag_") + ending + "_0"), set ? 1 : -1)
                << ending;
        }
        EXPECT_EQ(AdInterstitalViewController::getInstance()->getMainStoryEndCounter(), 1);
        EXPECT_TRUE(settings()->getBoolForKey("is_ad_movie_show", false));

        // A script that ends once more changes nothing.
        ASSERT_EQ(engine()->executeString("EndScript('label1', 0, 'twice')"), 0);
        EXPECT_EQ(settingInt("story_play_count_today"), 3);
        EXPECT_EQ(settingText("story_flag"), "after");
        EXPECT_EQ(AdInterstitalViewController::getInstance()->getMainStoryEndCounter(), 1);

        Node* still = nullptr;
        Node* routeEnd = nullptr;
        // The popups are direct children of the story layer and are told apart by class, so a row
        // that expects one of them also fails if the other shows up.
        for (Node* child : layer->getChildren()) {
            if (dynamic_cast<AddStillModalLayer*>(child)) still = child;
            if (auto* popup = dynamic_cast<ScenarioEndModalLayer*>(child)) {
                routeEnd = child;
                // The route-end popup carries no event, shown as -1, and the character that was
                // played.
                EXPECT_EQ(popup->getEventId(), -1);
                EXPECT_EQ(popup->getCharaId(), 0);
            }
        }
        EXPECT_EQ(still != nullptr, c.follow == Still);
        EXPECT_EQ(routeEnd != nullptr, c.follow == RouteEnd);
        if (still) {
            EXPECT_EQ(still->getZOrder(), RecordedStoryLayer::END_POPUP_Z);
        }
        if (routeEnd) {
            EXPECT_EQ(routeEnd->getZOrder(), RecordedStoryLayer::END_POPUP_Z);
        }

        // With a popup up, the story layer stays in the running scene, so layerAfterFade uses up
        // its 60 frames and returns null. The cast passes that null on, and a title counts as
        // absent.
        auto* title = dynamic_cast<TitleScene*>(layerAfterFade());
        EXPECT_EQ(title != nullptr, c.follow == Title);
        if (title) {
            EXPECT_EQ(title->getEventId(), -1);
        }
    }
}

TEST_F(StoryEndTest, TheSideStoryNoticeTakesThePlaceOfTheTitle) {
    // Three login days and no play left: the notice about side-story movies, once.
    settings()->setIntegerForKey("continue_login_days", 3);
    settings()->setIntegerForKey("heart_stock_num", 0);
    settings()->setBoolForKey("side_story_is_show_ad_desc_popup", false);
    // The same episode as the ordinary row of the test above, which goes on to the title; the
    // three settings make the difference.
    StoryScene* layer = playToEnd(0, 2, 1, 5);
    ASSERT_NE(layer, nullptr);
    // Counts through the whole node tree of the running scene, so the notice is found at whatever
    // depth it was added.
    EXPECT_EQ(countInRunningScene<SideStoryMovieNotifyPopup>(), 1);
    EXPECT_EQ(layer->getSideStoryId(), -1);
    // The notice changes what is shown after the end, not the counting: the episode still counts
    // as a main-story end.
    EXPECT_EQ(AdInterstitalViewController::getInstance()->getMainStoryEndCounter(), 1);
    EXPECT_EQ(layerAfterFade(), nullptr);  // the notice decides where to go
}

TEST_F(StoryEndTest, AnAlbumReplayRecordsNothingAndReturnsToTheEpisodeList) {
    // Both states hold a value beforehand, so the checks can tell the album state being emptied
    // from the main state being left alone.
    settings()->setStringForKey("album_story_flag", "flag2");
    settings()->setStringForKey("story_flag", "kept");
    settings()->setIntegerForKey("album_old_tab", 1);
    // In normal play this episode ends the happy route and sets its clear flag, so the replay has
    // the most to leave out.
    StoryScene* layer = playToEnd(0, 20, 2, 10, true);
    ASSERT_NE(layer, nullptr);

    // -1 and "(unset)" are the defaults of the fixture's readers: these keys were never written.
    EXPECT_EQ(settingInt("story_teppei_20_2_10"), -1);
    EXPECT_EQ(settingText("story_progress_0"), "(unset)");
    EXPECT_EQ(settingInt("story_cleared_flag_happy_0"), -1);
    EXPECT_EQ(settingInt("story_play_count_today"), -1);
    // Emptied, not replaced: the 'after' that the script gave EndScript is not stored here either.
    EXPECT_EQ(settingText("album_story_flag"), "");
    EXPECT_EQ(settingText("story_flag"), "kept");
    EXPECT_EQ(settingInt("album_old_tab"), 0);
    EXPECT_EQ(AdInterstitalViewController::getInstance()->getAlbumStoryEndCounter(), 1);
    // The fixture's set-up zeroes the counters, so the replay has raised the album counter and
    // left this one alone.
    EXPECT_EQ(AdInterstitalViewController::getInstance()->getMainStoryEndCounter(), 0);
    EXPECT_TRUE(settings()->getBoolForKey("is_ad_movie_show", false));

    auto* list = dynamic_cast<AlbumStorySelectScene*>(layerAfterFade());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getCharaId(), 0);
    EXPECT_EQ(list->getChapter(), 20);
    EXPECT_EQ(list->getRoute(), 2);
}

TEST_F(StoryEndTest, TheScriptStateGoesOnAcrossEpisodesAndLaunches) {
    // The state the episode starts with is handed on; the last EndScript replaces it.
    writeScene("teppei/main/2/5", 1, "label1", "EndScript('label1', 0, setupFlag .. '+met')\n");
    writeScene("teppei/main/2/6", 1, "label1", "");
    settings()->setStringForKey("story_flag", "start");
    play(StoryScene::scene(0, "main", 2, 1, 5, 1, 100, false, 0));
    EXPECT_EQ(settingText("story_flag"), "start+met");

    // A new launch: the store is opened again, and the next episode's set-up gets the state.
    director()->reset();
    settings()->close();
    // The same file is opened again, so a state held just in memory would be lost here.
    ASSERT_TRUE(settings()->reopen(tempDir() + "data/settings.sqlite3"));
    play(StoryScene::scene(0, "main", 2, 1, 6, 1, 100, false, 0));
    // During the first episode this global held "start", so a leftover of the old script engine
    // could not pass for the stored value.
    EXPECT_EQ(global("setupFlag").toString(), "start+met");
}

}  // namespace
