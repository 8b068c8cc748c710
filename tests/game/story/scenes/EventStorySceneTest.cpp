// Where the event-story scene differs from the main story: its script folders, its keys and
// completion, its popups and screens, its message size and its prologue's immediate end.
#include <gtest/gtest.h>

#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AddStillModalLayer.h"
#include "Classes/story/EventStoryScene.h"
#include "Classes/story/LabelAttributedTTF.h"
#include "Classes/story/PrologueEndPopup.h"
#include "Classes/story/ScenarioEndModalLayer.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

// Plays event stories on the shared story fixture. Most tests write a small script into the folder
// the scene should look in, start the scene, then check the settings, the popups or the screen
// that follows.
class EventStorySceneTest : public StorySceneFixture {
protected:
    // Keeps the route at 1 and the love points at 100, so that a test names only what it varies.
    // albumChara matters for replays from the album.
    EventStoryScene* playEvent(int event, int chara, int part, int episode, bool album = false,
                               int albumChara = 0) {
        return play<EventStoryScene>(
            EventStoryScene::scene(event, chara, part, 1, episode, 1, 100, album, albumChara));
    }
};

TEST_F(EventStorySceneTest, ScriptsComeFromTheEventsFolder) {
    struct Case {
        int event, part;
        const char* folder;  // below the language's "lua/"
    };
    // The folder's number isn't the event's id: event 0 reads from event11 and event 4 from
    // event3. For April the part picks the sub-event instead, so part 2 becomes sub2 with chapter
    // 1.
    const Case cases[] = {
        {0, 1, "teppei/event11/1/2"},  // January: story set 10
        {4, 3, "teppei/event3/3/2"},   // May: story set 2
        {3, 2, "teppei/sub2/1/2"},     // April: its second sub-event, as chapter 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        director()->reset();
        // The script reports its own folder when it runs, which ties the path checked below to the
        // file really played.
        writeScene(c.folder, 1, "label1", runs(c.folder));
        EventStoryScene* layer = playEvent(c.event, 0, c.part, 2);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->scriptPath(1, "label1"),
                  std::string("en/lua/") + c.folder + "/zorviforeign_story_1label1.lua");
        // One folder and one space mean that this script ran exactly once and no other ran.
        EXPECT_EQ(ran(), std::string(c.folder) + " ");
    }
}

TEST_F(EventStorySceneTest, TheEndOfAnEpisodeUsesTheEventsKeysAndScreens) {
    // What the player meets when the episode has ended: the event's title screen, the popup for a
    // new still, or the popup for the end of the route.
    enum Follow { Title, Still, RouteEnd };
    struct Case {
        const char* what;
        int event, part, episode;
        const char* folder;
        const char* status;  // the key set to 2
        const char* progress;
        bool cleared;
        Follow follow;
    };
    // The progress text is the next position as part, route and episode. Part 2 episode 1 leads to
    // "2,1,2", the last episode of part 1 to "2,1,1", and the end of April's part 2 to "3,1,1",
    // past its last part, which also sets the cleared flag. The status key keeps the part number
    // even where the folder says chapter 1.
    const Case cases[] = {
        {"April, last of sub-event 1 (opens its still)", 3, 1, 5, "teppei/sub1/1/5",
         "story_3_teppei_1_1_5", "2,1,1", false, Still},
        {"April, last of sub-event 2", 3, 2, 6, "teppei/sub2/1/6", "story_3_teppei_2_1_6", "3,1,1",
         true, RouteEnd},
        {"January, last of part 5 (opens its still too)", 0, 5, 6, "teppei/event11/5/6",
         "story_0_teppei_5_1_6", "6,1,1", true, RouteEnd},
        {"February, a middle episode", 1, 2, 1, "teppei/event1/2/1", "story_1_teppei_2_1_1",
         "2,1,2", false, Title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        // Removed so that an uncleared case reads -1, whatever an earlier case left.
        settings()->deleteValueForKey("event_story_cleared_flag_" + std::to_string(c.event) + "_0");
        // Starting from 0 makes the 1 below mean that the episode was counted exactly once.
        settings()->setIntegerForKey("story_play_count_today", 0);
        // EndScript stands in the script's body, so the episode ends while the scene starts and
        // needs no tap.
        writeScene(c.folder, 1, "label1", "EndScript('label1', 0, '')\n");
        EventStoryScene* layer = playEvent(c.event, 0, c.part, c.episode);
        ASSERT_NE(layer, nullptr);

        EXPECT_EQ(settingInt(c.status), 2);
        EXPECT_EQ(settingText("event_story_progress_" + std::to_string(c.event) + "_0"),
                  c.progress);
        EXPECT_EQ(settingInt("event_story_cleared_flag_" + std::to_string(c.event) + "_0"),
                  c.cleared ? 1 : -1);
        EXPECT_EQ(settingInt("story_play_count_today"), 1);
        // The main story's progress has a key of its own, which an event episode must leave
        // unwritten.
        EXPECT_EQ(settingText("story_progress_0"), "(unset)");

        // Neither an event's id nor the -1 of the main story, so a popup that never appears fails
        // the comparison at the end.
        int eventOfPopup = -2;
        // Both popups are children of the story layer, so they are looked for before the wait for
        // the next screen.
        for (Node* child : layer->getChildren()) {
            if (auto* still = dynamic_cast<AddStillModalLayer*>(child)) {
                EXPECT_EQ(c.follow, Still);
                eventOfPopup = still->getEventId();
            }
            if (auto* end = dynamic_cast<ScenarioEndModalLayer*>(child)) {
                EXPECT_EQ(c.follow, RouteEnd);
                eventOfPopup = end->getEventId();
            }
        }
        auto* title = dynamic_cast<TitleScene*>(layerAfterFade());
        // Only an episode without a popup goes on to the title by itself; with one, the scene
        // stays and the popup must carry the event's id.
        if (c.follow == Title) {
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getEventId(), c.event);
        } else {
            EXPECT_EQ(title, nullptr);
            EXPECT_EQ(eventOfPopup, c.event);
        }
    }
}

TEST_F(EventStorySceneTest, AnAlbumReplayReturnsToThePartsEpisodeList) {
    writeScene("teppei/sub2/1/3", 1, "label1", "EndScript('label1', 0, 'x')\n");
    // Given a value first, so that the empty text below shows the end of the replay cleared it.
    settings()->setStringForKey("album_story_flag", "flag1");
    EventStoryScene* layer = playEvent(3, 0, 2, 3, true);
    ASSERT_NE(layer, nullptr);
    // A replay from the album must record neither completion nor progress.
    EXPECT_EQ(settingInt("story_3_teppei_2_1_3"), -1);
    EXPECT_EQ(settingText("event_story_progress_3_0"), "(unset)");
    EXPECT_EQ(settingText("album_story_flag"), "");
    EXPECT_EQ(settingInt("album_old_tab"), 0);
    auto* list = dynamic_cast<EventAlbumStorySelectScene*>(layerAfterFade());
    ASSERT_NE(list, nullptr);
    // The list opens on the event, hero, part and route just replayed, not on the event's first
    // part.
    EXPECT_EQ(list->getEventId(), E_EVENT_ID_APRIL);
    EXPECT_EQ(list->getCharaId(), 0);
    EXPECT_EQ(list->getPart(), 2);
    EXPECT_EQ(list->getRoute(), 1);
}

TEST_F(EventStorySceneTest, TheEventPrologueEndsAtOnce) {
    // March has a prologue of one episode.
    ASSERT_EQ(getEventStoryNum(E_EVENT_ID_MARCH, 4, 1), 1);
    writeScene("prologue/event2/1/1", 1, "label1", endsOnTouch());
    struct Case {
        const char* what;
        bool skip;
    };
    // Both ways out, the script's end on a touch and the confirmed skip, must lead to the same
    // popup.
    for (const Case& c : {Case{"after its episode", false}, Case{"after the skip", true}}) {
        SCOPED_TRACE(c.what);
        director()->reset();
        EventStoryScene* layer = playEvent(E_EVENT_ID_MARCH, 4, 1, 1);
        ASSERT_NE(layer, nullptr);
        if (c.skip) {
            layer->onClickOk();
        } else {
            tap(Vec2(320, 500));
        }
        // No frame in between.
        PrologueEndPopup* popup = nullptr;
        // This popup hangs on the running scene, unlike the still and route-end popups, which are
        // children of the story layer. Running a frame first would hide a delayed appearance.
        for (Node* child : director()->getRunningScene()->getChildren()) {
            if (auto* p = dynamic_cast<PrologueEndPopup*>(child)) popup = p;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getMode(), 3);
        EXPECT_EQ(popup->getEventId(), E_EVENT_ID_MARCH);
        EXPECT_EQ(popup->getZOrder(), 0);
    }

    // A replay goes back to the event album of the album's hero.
    director()->reset();
    // The story's character is 4, the prologue, while the album was opened for hero 3; the return
    // must use the latter.
    EventStoryScene* layer = playEvent(E_EVENT_ID_MARCH, 4, 1, 1, true, 3);
    tap(Vec2(320, 500));
    // A replay skips the end popup and goes straight to the album.
    EXPECT_EQ(countInRunningScene<PrologueEndPopup>(), 0);
    auto* album = dynamic_cast<EventAlbumScene*>(layerAfterFade());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->getEventId(), E_EVENT_ID_MARCH);
    EXPECT_EQ(album->getCharaId(), 3);
    (void)layer;
}

TEST_F(EventStorySceneTest, TheSideStoryNoticeClosesToTheMainStorysTitle) {
    // An empty script neither ends nor waits for anything, so the scene stays up for the buttons
    // to be tried.
    writeScene("teppei/event1/2/1", 1, "label1", "");
    EventStoryScene* layer = playEvent(E_EVENT_ID_FEBRUARY, 0, 2, 1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getSideStoryId(), -1);
    layer->onClickBtnBack();  // no side story was offered: nothing happens
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(StoryScriptLayer::TAG), layer);
    layer->onClickBtnClose();
    auto* title = dynamic_cast<TitleScene*>(layerAfterFade());
    ASSERT_NE(title, nullptr);
    // The event id -1 stands for the main story: closing leaves February's event instead of
    // returning to its title.
    EXPECT_EQ(title->getEventId(), -1);
}

TEST_F(EventStorySceneTest, AutomaticTouchesAreAskedOfTheJavaSide) {
    // Both calls run as the script starts, and each must reach the bridge once, seen by the line
    // it logs.
    writeScene("teppei/event1/1/1", 1, "label1", "StartAutoTouch() StopAutoTouch()\n");
    playEvent(E_EVENT_ID_FEBRUARY, 0, 1, 1);
    EXPECT_EQ(countLines("CommonBridge::startTouchEvent"), 1);
    EXPECT_EQ(countLines("CommonBridge::stopTouchEvent"), 1);
}

TEST_F(EventStorySceneTest, MessagesAreLarger) {
    // The expected sizes follow from a factor of 2.25, which is also 1080 divided by the 480
    // passed to writeSetup: a font of 24 becomes 54, and the position (-210, 50) becomes (-472.5,
    // 112.5).
    setWindow(1080, 1920);
    writeSetup("480");
    // The script adds a node with tag 20 as the message's parent; the label is then found below it
    // under tag 3.
    writeScene("teppei/event1/1/1", 1, "label1",
               "setupLayer:addChild(Node.create(), 1, 20)\n"
               "MessageAnimationStart(20, 'Hello')\n");
    EventStoryScene* layer = playEvent(E_EVENT_ID_FEBRUARY, 0, 1, 1);
    auto* label = dynamic_cast<LabelAttributedTTF*>(layer->getChildByTag(20)->getChildByTag(3));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 24 * 2.25f);
    EXPECT_FLOAT_EQ(label->getPosition().x, -472.5f);
    EXPECT_FLOAT_EQ(label->getPosition().y, 112.5f);
}

}  // namespace
