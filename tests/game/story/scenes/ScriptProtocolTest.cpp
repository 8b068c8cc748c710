// The scenario-script protocol every story scene follows, shown on the main-story scene:
// chaining, the missing first scene, the natives, the set-up call and its scale, the message
// label, touches and the engine's lifetime.
#include <gtest/gtest.h>

#include "Classes/story/LabelAttributedTTF.h"
#include "Classes/story/StoryScene.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

constexpr const char* kEpisode = "teppei/main/2/5";  // no stills: its end leads to the title

// Only the starting scene and the album flag vary. The 2 and 5 must match the folder in kEpisode,
// or the layer would look for its scene files elsewhere; the 1 between them is not in the folder
// but does appear in the settings key, story_teppei_2_1_5.
Scene* episode(int scene_num, bool album = false) {
    return StoryScene::scene(0, "main", 2, 1, 5, scene_num, 100, album, 0);
}

class ScriptProtocolTest : public StorySceneFixture {};

// Every case starts in scene 3 with label1. Scene 0 with the same label means the next scene, 3 +
// 1 = 4; scene 0 with another label stays in scene 3; any other number is taken as the scene
// itself. The flag is saved in each case.
TEST_F(ScriptProtocolTest, EndScriptRunsTheNextFileInsideTheCall) {
    struct Case {
        const char* call;  // EndScript's arguments in scene 3 "label1"
        const char* next;  // the file that runs
        int scene;         // scene number afterwards
        const char* flag;  // saved script state
    };
    const Case cases[] = {
        {"'label1', 0, 'a'", "4label1", 4, "a"},
        {"'other', 0, 'b'", "3other", 3, "b"},
        {"'other', 7, 'c'", "7other", 7, "c"},
        {"'label1', 7, 'd'", "7label1", 7, "d"},
        {"'ignored', 'other', 7, 'e'", "7other", 7, "e"},  // the last three arguments count
    };
    writeScene(kEpisode, 4, "label1", runs("4label1"));
    writeScene(kEpisode, 3, "other", runs("3other"));
    writeScene(kEpisode, 7, "other", runs("7other"));
    writeScene(kEpisode, 7, "label1", runs("7label1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        director()->reset();
        // Scene 3 is written anew for each case, since it holds the call under test. Its last
        // statement adds "back" once EndScript returns, so "back" after the next file's name shows
        // that file ran inside the call; a queued file would come after it.
        writeScene(kEpisode, 3, "label1",
                   runs("3label1") + "EndScript(" + c.call + ")\n" + runs("back"));
        StoryScene* layer = play<StoryScene>(episode(3));
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(ran(), std::string("3label1 ") + c.next + " back ");
        EXPECT_EQ(layer->getSceneNum(), c.scene);
        EXPECT_EQ(settingText("story_flag"), c.flag);
    }
}

TEST_F(ScriptProtocolTest, AMissingFirstSceneIsPassedOverOnce) {
    // Scene 1 has no file on purpose, so a start at scene 1 has to move on to scene 2 by itself.
    writeScene(kEpisode, 2, "label1", runs("2label1"));
    StoryScene* layer = play<StoryScene>(episode(1));
    EXPECT_EQ(ran(), "2label1 ");
    EXPECT_EQ(layer->getSceneNum(), 2);

    // Only scene 1 is passed over: a missing scene 3 is reported, and the story stops.
    director()->reset();
    // The log is cleared before each start because the counts below must cover this play only.
    log_.clear();
    layer = play<StoryScene>(episode(3));
    EXPECT_EQ(ran(), "");
    EXPECT_EQ(layer->getSceneNum(), 3);
    // A file that cannot be run leaves two lines, one about the missing asset and one from the
    // layer naming the file.
    EXPECT_EQ(countLines("in the installed assets"), 1);
    EXPECT_EQ(countLines("zorviforeign_story_3label1.lua could not be run"), 1);
    EXPECT_TRUE(layer->hasScriptFailed());

    // Without scene 2 either, the engine reports the missing file and nothing more is tried.
    director()->reset();
    // The file name joins scene number and label, here 2 and label1. Removing it leaves the
    // episode without any file to run.
    std::filesystem::remove(tempDir() + "assets/en/lua/" + kEpisode +
                            "/zorviforeign_story_2label1.lua");
    log_.clear();
    layer = play<StoryScene>(episode(1));
    // The scene number has already moved from 1 to 2 when the second file turns out to be missing,
    // and it stays there. Scene 1 is passed over without a log line, so just the failure of scene
    // 2 is reported.
    EXPECT_EQ(layer->getSceneNum(), 2);
    EXPECT_EQ(countLines("in the installed assets"), 1);
    EXPECT_EQ(countLines("zorviforeign_story_1"), 0);
    EXPECT_EQ(countLines("zorviforeign_story_2label1.lua could not be run"), 1);
    EXPECT_EQ(settingInt("story_teppei_2_1_5"), -1);  // the episode did not end
}

TEST_F(ScriptProtocolTest, NativesCheckTheirArgumentsAndNeedTheStoryLayer) {
    // The empty first file lets the scene start without calling a native, so the flag is still
    // unset when the cases run.
    writeScene(kEpisode, 1, "label1", "");
    // This file would add "1other " if the EndScript call made later, without a story layer, got
    // through.
    writeScene(kEpisode, 1, "other", runs("1other"));
    ASSERT_NE(play(episode(1)), nullptr);

    struct Case {
        const char* code;
        const char* error;
    };
    // Both the number of arguments and their types are checked: a text where a number belongs, a
    // nil flag and a table as window tag are all refused.
    const Case cases[] = {
        {"EndScript('label1', 0)", "EndScript: 3 arguments expected, got 2"},
        {"EndScript('label1', 'x', 'f')", "bad argument #2 to 'EndScript'"},
        {"EndScript('label1', 0, nil)", "bad argument #3 to 'EndScript'"},
        {"MessageAnimationStart(20)", "MessageAnimationStart: 2 arguments expected, got 1"},
        {"MessageAnimationStart('w', 'text')", "bad argument #1 to 'MessageAnimationStart'"},
        {"MessageAnimationSkip()", "MessageAnimationSkip: 1 arguments expected, got 0"},
        {"MessageAnimationSkip({})", "bad argument #1 to 'MessageAnimationSkip'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        log_.clear();
        // A refused call is raised as a script error, so the whole chunk fails with a result other
        // than 0.
        EXPECT_NE(engine()->executeString(c.code), 0);
        EXPECT_EQ(countLines(c.error), 1);
    }
    // The arguments are checked before anything is saved, so even the calls with a valid label
    // leave the flag alone.
    EXPECT_EQ(settingText("story_flag"), "(unset)");

    // With no story layer in the running scene the natives do nothing.
    Scene* plain = Scene::create();
    plain->addChild(Layer::create(), 0, StoryScriptLayer::TAG);  // a layer, not a story layer
    director()->replaceScene(plain);
    // The frame lets the director put the new scene in place before the natives look for a layer
    // in the running one.
    frame();
    EXPECT_EQ(engine()->executeString("EndScript('other', 0, 'x') MessageAnimationStart(20, 't') "
                                      "MessageAnimationSkip(20) StartAutoTouch() StopAutoTouch()"),
              0);
    EXPECT_EQ(ran(), "");
    EXPECT_EQ(settingText("story_flag"), "(unset)");

    // The main story has no automatic touches.
    director()->replaceScene(episode(1));
    frame();
    log_.clear();
    // Both natives still exist here and return normally, so a script that calls them does not fail
    // in the main story.
    EXPECT_EQ(engine()->executeString("StartAutoTouch() StopAutoTouch()"), 0);
    EXPECT_EQ(countLines("TouchEvent"), 0);
}

TEST_F(ScriptProtocolTest, SetUpReceivesNamesLovePointAndTheSavedState) {
    struct Case {
        bool album;
        bool names;
        int lovePoint;
        const char* last;
        const char* first;
        const char* flag;
    };
    // The album flag picks the saved state: story_flag in normal play, album_story_flag in a
    // replay. Names that were never set arrive as "--", not as empty text or nil.
    const Case cases[] = {
        {false, true, 100, "Sato", "Ai", "saved"},
        {true, true, 90, "Sato", "Ai", "replay"},
        {false, false, 0, "--", "--", "saved"},
    };
    // The file is empty but must exist, as a missing one would stop the story. It also makes no
    // EndScript call, which would overwrite the flags set once below for all the cases.
    writeScene("teppei/main/20/1", 1, "label1", "");
    settings()->setStringForKey("story_flag", "saved");
    settings()->setStringForKey("album_story_flag", "replay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lovePoint);
        director()->reset();
        if (c.names) {
            settings()->setStringForKey("last_name", "Sato");
            settings()->setStringForKey("first_name", "Ai");
        } else {
            // The director's reset leaves the settings in place, so the names from the earlier
            // cases have to be removed here.
            settings()->deleteValueForKey("last_name");
            settings()->deleteValueForKey("first_name");
        }
        StoryScene* layer =
            play<StoryScene>(StoryScene::scene(0, "main", 20, 1, 1, 1, c.lovePoint, c.album, 0));
        // The five arguments are the layer, the last name, the first name, the love point and the
        // saved state.
        EXPECT_EQ(global("setupCount").toString(), "5");
        EXPECT_EQ(global("setupLayer").toObject(), layer);
        EXPECT_EQ(global("setupLast").toString(), c.last);
        EXPECT_EQ(global("setupFirst").toString(), c.first);
        // The love point is handed over as text. Its type is checked separately because the next
        // line compares only its text form.
        EXPECT_EQ(global("setupLove").type(), LuaValue::Type::String);
        EXPECT_EQ(global("setupLove").toString(), std::to_string(c.lovePoint));
        EXPECT_EQ(global("setupFlag").toString(), c.flag);
    }
}

TEST_F(ScriptProtocolTest, ScaleIsTheWindowWidthOverTheSetUpResult) {
    struct Case {
        const char* result;
        float scale;
        bool failure;
    };
    // A width of 480 units in a window of 1080 gives 1080 / 480 = 2.25, and the same number given
    // as text counts too. No result, text that is no number, zero, a negative width or an error
    // all fall back to 1, which also avoids dividing by zero.
    const Case cases[] = {
        {"480", 2.25f, false},
        {"'480'", 2.25f, false},
        {"", 1.0f, false},
        {"'wide'", 1.0f, false},
        {"0", 1.0f, false},
        {"-480", 1.0f, false},
        {"error('no set-up')", 1.0f, true},
    };
    setWindow(1080, 1920);
    // The script adds a window without a label at tag 3, so the native has to create the label
    // with its own position.
    writeScene(kEpisode, 1, "label1",
               "local window = Node.create()\n"
               "setupLayer:addChild(window, 1, 20)\n"
               "MessageAnimationStart(20, 'Hello')\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        director()->reset();
        setWindow(1080, 1920);
        // The set-up must be written before play, because the scene calls it before running its
        // first file.
        writeSetup(c.result);
        log_.clear();
        StoryScene* layer = play<StoryScene>(episode(1));
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->getStoryScale(), c.scale);
        // Only a set-up that raises an error is logged; an unusable result falls back silently.
        EXPECT_EQ(countLines("error=") > 0, c.failure);
        EXPECT_EQ(lua_gettop(engine()->getLuaState()), 0);  // the call left the stack as it was
        // Play goes on with the first file whatever the set-up answered.
        auto* label = dynamic_cast<LabelAttributedTTF*>(layer->getChildByTag(20)->getChildByTag(3));
        ASSERT_NE(label, nullptr);
        // At 2.25 the size is 20 * 2.25 = 45 and the position is (-472.5, 112.5).
        EXPECT_FLOAT_EQ(label->getFontSize(), 20 * c.scale);
        EXPECT_FLOAT_EQ(label->getPosition().x, -210 * c.scale);
        EXPECT_FLOAT_EQ(label->getPosition().y, 50 * c.scale);
    }
}

TEST_F(ScriptProtocolTest, MessagesUseTheTypewriterLabelAndReportTheirEnd) {
    // The script puts an empty label at tag 3 as a slot for the message. The second message names
    // a window that does not exist and must change nothing.
    writeScene(kEpisode, 1, "label1",
               "window = Node.create()\n"
               "setupLayer:addChild(window, 1, 20)\n"
               "window:addChild(Label.create('', 'arial', 20), 1, 3)\n"
               "MessageAnimationStart(20, 'Good morning')\n"
               "MessageAnimationStart(99, 'no such window')\n");
    StoryScene* layer = play<StoryScene>(episode(1));
    Node* window = layer->getChildByTag(20);
    ASSERT_EQ(window->getChildrenCount(), 1u);  // the script's slot was replaced
    auto* label = dynamic_cast<LabelAttributedTTF*>(window->getChildByTag(3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFullText(), "Good morning");
    EXPECT_EQ(label->getFontName(), FileUtils::getInstance()->fullPathForFilename("arial"));
    EXPECT_FLOAT_EQ(label->getFontSize(), 20);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    EXPECT_EQ(label->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(label->getDispSpeed(), 2u);
    EXPECT_EQ(label->getDispCycle(), 2u);

    // Twelve characters, two every second frame.
    frames(8);
    EXPECT_EQ(global("ends").toString(), "0");
    frames(6);
    EXPECT_EQ(label->getString(), "Good morning");
    EXPECT_EQ(global("ends").toString(), "1");

    // A skip shows the next message at once and reports its end once.
    ASSERT_EQ(
        engine()->executeString("MessageAnimationStart(20, 'See you') MessageAnimationSkip(20) "
                                "MessageAnimationSkip(20) MessageAnimationSkip(99)"),
        0);
    // The second message replaced the node at tag 3, so the label has to be fetched again; the
    // earlier pointer no longer stands for what is shown.
    label = dynamic_cast<LabelAttributedTTF*>(window->getChildByTag(3));
    EXPECT_EQ(label->getString(), "See you");
    // The first skip raises the count from 1 to 2. The second finds the message already finished,
    // and window 99 does not exist, so neither adds to it.
    EXPECT_EQ(global("ends").toString(), "2");

    // A missing script function is logged, nothing more.
    ASSERT_EQ(engine()->executeString("messageAnimationEnd = nil MessageAnimationStart(20, 'x') "
                                      "MessageAnimationSkip(20)"),
              0);
    // The log was not cleared in this test, so this also shows that nothing before it failed. The
    // error stays inside the native: the calling chunk still returns 0.
    EXPECT_EQ(countLines("error="), 1);
}

TEST_F(ScriptProtocolTest, FilesShareTheLayerButNotTheirOwnNode) {
    writeScene(kEpisode, 1, "label1",
               runs("1label1") +
                   "setupLayer:addChild(Node.create(), 0, 10000)\n"
                   "setupLayer:addChild(Node.create(), 0, 30)\n"
                   "EndScript('label1', 0, '')\n");
    // These checks run while file 1 is still inside EndScript, so the node tagged 10000 must be
    // gone before the next file starts, not once file 1 returns. The node tagged 30 stays for the
    // files that follow.
    writeScene(kEpisode, 2, "label1",
               "ran = ran .. tostring(setupLayer:getChildByTag(10000) == nil) .. ' '\n"
               "ran = ran .. tostring(setupLayer:getChildByTag(30) ~= nil) .. ' '\n");
    play(episode(1));
    EXPECT_EQ(ran(), "1label1 true true ");
}

TEST_F(ScriptProtocolTest, TouchesReachTheScriptsHandler) {
    // The handler answers true for kind 0 alone, which takes the touch so that its end, kind 2, is
    // delivered as well.
    writeScene(kEpisode, 1, "label1",
               "setupLayer:registerScriptTouchHandler(function(kind, x, y)\n"
               "    ran = ran .. kind .. ' '\n"
               "    return kind == 0\n"
               "end)\n"
               "setupLayer:setTouchEnabled(true)\n");
    play(episode(1));
    tap(Vec2(320, 500));
    EXPECT_EQ(ran(), "0 2 ");
}

TEST_F(ScriptProtocolTest, EachStorySceneStartsWithAnEmptyEngine) {
    // The file counts up a global, so a second scene that kept the first one's globals would read
    // 2. The second scene is created while the first is still running.
    writeScene(kEpisode, 1, "label1", "leftover = (leftover or 0) + 1\n");
    play(episode(1));
    EXPECT_EQ(global("leftover").toString(), "1");
    director()->replaceScene(episode(1));
    frame();
    EXPECT_EQ(global("leftover").toString(), "1");
}

// Each file runs inside the EndScript call of the one before, so the calls nest 150 deep and a
// lower limit on nesting would cut the episode short.
TEST_F(ScriptProtocolTest, AnEpisodeOf150FilesPlaysToItsEnd) {
    struct Case {
        const char* what;
        bool labels;  // labels looping in one scene, else scene after scene
    };
    const Case cases[] = {{"scene after scene", false}, {"labels in one scene", true}};
    constexpr int kFiles = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director()->reset();
        // Each way of chaining has its own episode folder, so files of the first case cannot be
        // picked up by the second, and each gets its own settings key.
        const std::string folder = std::string("teppei/main/3/") + (c.labels ? "2" : "1");
        std::string expected;
        for (int i = 1; i <= kFiles; ++i) {
            const std::string name =
                c.labels ? "1" + (i == 1 ? std::string("label1") : "l" + std::to_string(i))
                         : std::to_string(i) + "label1";
            std::string next = "'label1', 0";
            if (c.labels && i < kFiles) next = "'l" + std::to_string(i + 1) + "', 0";
            // Scene 99 has no file, which ends the episode. A 0 here would stay in scene 1,
            // because the label changes from l150 to label1, and would start the chain over
            // without end. In the other case the missing scene 151 ends it.
            if (c.labels && i == kFiles) next = "'label1', 99";
            const int scene = c.labels ? 1 : i;
            // Cutting the scene digits off the name leaves the label: "12label1" in scene 12 gives
            // "label1", and "1l12" in scene 1 gives "l12".
            const std::string label = name.substr(std::to_string(scene).size());
            writeScene(folder, scene, label,
                       runs(name) + "EndScript(" + next + ", 'f" + std::to_string(i) + "')\n");
            expected += name + " ";
        }
        log_.clear();
        play(StoryScene::scene(0, "main", 3, 1, c.labels ? 2 : 1, 1, 100, false, 0));
        EXPECT_EQ(ran(), expected);
        EXPECT_EQ(settingText("story_flag"), "f150");
        EXPECT_EQ(settingInt(std::string("story_teppei_3_1_") + (c.labels ? "2" : "1")), 2);
        EXPECT_EQ(countLines("error"), 0);
    }
}

}  // namespace
