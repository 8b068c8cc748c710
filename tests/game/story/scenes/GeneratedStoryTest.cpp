// The generated scenario scripts, played: the host's runner starting a story scene by name
// and tapping through it, every story position of the tables finding its first file, every
// file compiling, and the show-case episodes doing what they are written for.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <lua.hpp>

#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AddStillModalLayer.h"
#include "Classes/story/EventStoryScene.h"
#include "Classes/story/PrologueEndPopup.h"
#include "Classes/story/SideStoryScene.h"
#include "Classes/story/StoryScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "host/HostRunner.h"

using namespace zorvi;

namespace {

// English comes first, and its file count is the one the other languages are measured against.
constexpr const char* kLanguages[] = {"en", "fr", "de"};

// Any folder other than "fr" and "de" falls back to English.
int languageCode(const std::string& folder) {
    if (folder == "fr") return E_LANG_FRENCH;
    if (folder == "de") return E_LANG_GERMAN;
    return E_LANG_ENGLISH;
}

// Taps the story until an end-of-story popup's window shows.
constexpr const char* kTapThrough =
    "wait 2\n"
    "tap-until-picture 320 560 Common/popup_window_top.png 80\n"
    "wait 10\n";

// Gives each test a data folder and settings file of its own, while the scripts come from the real
// assets. Some tests play through the host's runner, others drive the director or only ask layers
// for their paths.
class GeneratedStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/zorvi-story-host-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        data_ = std::string(pattern) + "/";
        FileUtils::getInstance()->setWritablePath(data_);
        // The store must be open before selectLanguage, which writes its choice there.
        ASSERT_TRUE(settings()->reopen(data_ + "settings.sqlite3"));
        selectLanguage("en");
    }
    void TearDown() override {
        // The script engine goes first, then the scenes; the settings are closed before their
        // folder is deleted.
        ScriptEngineManager::destroyInstance();
        Director::getInstance()->reset();
        settings()->close();
        FileUtils::getInstance()->setWritablePath("");
        LanguageManager::load();
        // With an error code remove_all reports a failed deletion instead of throwing, and the
        // result is left unread.
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    static SettingsStore* settings() { return SettingsStore::getInstance(); }
    static void selectLanguage(const std::string& folder) {
        // The key is written first because load() takes the language from the settings.
        settings()->setIntegerForKey("selected_language", languageCode(folder));
        LanguageManager::load();
    }

    // `zorvi --data D --start-scene <args> --script S`, with this test's data folder.
    int runHost(const std::vector<std::string>& startScene, std::string& output) {
        const std::string script = data_ + "tap_through.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the runner opens it.
        std::ofstream(script) << kTapThrough;
        host::HostOptions options;
        options.dataDir = data_;
        options.java = false;
        options.scriptFile = script;
        // The first word names the scene and the rest are its arguments, so the list must not be
        // empty.
        options.startScene = startScene.front();
        options.startSceneArgs.assign(startScene.begin() + 1, startScene.end());
        std::ostringstream out;
        host::HostRunner runner(options, out);
        // A start that fails gives kExitStart without running; otherwise the status is the one
        // run() returns. The runner is gone when this method returns, but the director keeps the
        // scene for the tests to inspect.
        const int status = runner.start() ? runner.run() : host::kExitStart;
        output = out.str();
        return status;
    }

    // Searches the whole running scene and keeps the last match in draw order, so of several the
    // one drawn last is returned. Null when there is no scene or no such node.
    template <class T>
    static T* inRunningScene() {
        T* found = nullptr;
        Scene* scene = Director::getInstance()->getRunningScene();
        if (scene)
            scene->visitInDrawOrder([&](Node* node) {
                if (auto* t = dynamic_cast<T*>(node)) found = t;
            });
        return found;
    }

    std::string data_;
};

TEST_F(GeneratedStoryTest, TheHostPlaysTheFirstEpisodeToItsStillPopup) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        Director::getInstance()->reset();
        // Left in place, the results of the language before would satisfy the checks even if this
        // run recorded nothing.
        for (const char* key : {"story_teppei_1_1_1", "story_progress_0", "story_play_count_today"})
            settings()->deleteValueForKey(key);
        selectLanguage(language);
        std::string out;
        // Hero 0, chapter 1, route 1, episode 1. Its end sets the status to 2 and moves the
        // progress to "1,1,2", the second episode of the same chapter and route.
        ASSERT_EQ(runHost({"story", "0", "main", "1", "1", "1", "1", "100", "0", "0"}, out),
                  host::kExitOk)
            << out;
        EXPECT_NE(out.find("scene: StoryScene tag=10001"), std::string::npos) << out;
        EXPECT_EQ(settings()->getIntegerForKey("story_teppei_1_1_1", 0), 2);
        EXPECT_EQ(settings()->getStringForKey("story_progress_0", ""), "1,1,2");
        EXPECT_EQ(settings()->getIntegerForKey("story_play_count_today", 0), 1);
        EXPECT_NE(inRunningScene<AddStillModalLayer>(), nullptr);
    }
}

TEST_F(GeneratedStoryTest, TheHostPlaysThePrologueToItsEndPopup) {
    std::string out;
    ASSERT_EQ(runHost({"story", "4", "main", "1", "1", "1", "1", "100", "0", "0"}, out),
              host::kExitOk)
        << out;
    auto* layer = inRunningScene<StoryScene>();
    ASSERT_NE(layer, nullptr);
    // The run was started at episode 1, so a story number of 3 shows that the prologue went on
    // through its later episodes before the popup came.
    EXPECT_EQ(layer->getStoryNum(), 3);
    auto* popup = inRunningScene<PrologueEndPopup>();
    ASSERT_NE(popup, nullptr);
    // The id -1 marks the prologue of the main story, not of an event.
    EXPECT_EQ(popup->getEventId(), -1);
    EXPECT_EQ(settings()->getIntegerForKey("install_state", 0), 0);  // only its OK button sets it
}

TEST_F(GeneratedStoryTest, BadStartSceneArgumentsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each case breaks one rule: too few arguments (three of nine), a number out of range, a
    // folder name that would climb out of its directory, a part the event doesn't have, and a flag
    // that is neither 0 nor 1.
    const Case cases[] = {
        {{"story", "0", "main", "1"}, "story: 9 arguments expected"},
        {{"story", "5", "main", "1", "1", "1", "1", "100", "0", "0"},
         "story: CHARA must be an integer 0-4, got '5'"},
        {{"story", "0", "../x", "1", "1", "1", "1", "100", "0", "0"},
         "story: STORY_TYPE must be a folder name"},
        {{"event-story", "3", "0", "3", "1", "1", "1", "100", "0", "0"},
         "event-story: PART of event 3 must be 1-2"},
        {{"side-story", "0", "0", "1", "1", "1", "maybe"},
         "side-story: IS_PROLOGUE must be 0 or 1, got 'maybe'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string out;
        // The arguments are checked in start(), so the exit status is the one for a failed start
        // and the message is already in the output.
        EXPECT_EQ(runHost(c.args, out), host::kExitStart);
        EXPECT_NE(out.find(c.error), std::string::npos) << out;
        Director::getInstance()->reset();
    }
}

TEST_F(GeneratedStoryTest, EveryStoryPositionOfTheTablesHasItsFirstFile) {
    // A position plays when its scene 1 or (passed over) scene 2 of "label1" exists.
    auto plays = [](const StoryScriptLayer& layer) {
        // Scene 2 is accepted as well, because an episode may have no scene 1 and begin with the
        // next.
        FileUtils* files = FileUtils::getInstance();
        return files->isFileExist(layer.scriptPath(1, "label1")) ||
               files->isFileExist(layer.scriptPath(2, "label1"));
    };
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        selectLanguage(language);
        int positions = 0;
        std::vector<std::string> missing;
        // Gathers the gaps instead of stopping at the first, so that a failure can report how many
        // there are.
        auto check = [&](const StoryScriptLayer* layer) {
            ++positions;
            if (!plays(*layer)) missing.push_back(layer->scriptPath(1, "label1"));
        };
        for (int chara = 0; chara < STORY_CHARA_NUM; ++chara) {
            for (int row = 0; row < STORY_ROW_NUM; ++row) {
                // The first 19 rows are chapters 1 to 19 with route 1. Later rows are all chapter
                // 20, one per route: row 19 gives route 1 and row 20 gives route 2.
                const int chapter = row < 19 ? row + 1 : 20;
                const int route = row < 19 ? 1 : row - 18;
                // A count of 0 in the table means the position doesn't exist, and the loop passes
                // over it.
                for (int episode = 1; episode <= g_character_story_num[chara][row]; ++episode) {
                    StoryScene* layer = StoryScene::create();
                    // The layer is given its position but never shown; that is enough for it to
                    // build its script path.
                    layer->setInitData(chara, "main", chapter, route, episode, 1, 100, false, 0);
                    check(layer);
                }
            }
        }
        for (int event = 0; event < EVENT_NUM; ++event) {
            for (int chara = 0; chara < STORY_CHARA_NUM; ++chara) {
                for (int part = 1; part <= EVENT_PART_NUM; ++part) {
                    // Parts an event lacks have no episodes here, so trying every part number for
                    // every character is harmless.
                    for (int episode = 1; episode <= getEventStoryNum(event, chara, part);
                         ++episode) {
                        EventStoryScene* layer = EventStoryScene::create();
                        layer->setInitData(event, chara, part, 1, episode, 1, 100, false, 0);
                        check(layer);
                    }
                }
            }
        }
        for (int side = 0; side < SIDE_STORY_NUM; ++side) {
            for (int chara = 0; chara < STORY_HERO_NUM; ++chara) {
                for (int chapter = 1; chapter <= g_side_story_chapter_num[chara][side]; ++chapter) {
                    SideStoryScene* layer = SideStoryScene::create();
                    layer->setInitData(chara, static_cast<_e_side_story_id>(side), chapter, 1, 1,
                                       false);
                    check(layer);
                    // Every episode of its prologue, reached from any of its heroes.
                    if (g_side_story_chapter_num[4][side] > 0 && chapter == 1) {
                        // Index 4 holds the prologue, whose episodes are listed under its first
                        // chapter. The test for chapter 1 above keeps them from being checked
                        // again for each further chapter of the hero.
                        for (int episode = 1; episode <= g_side_story_character_story_num[4][side][0];
                             ++episode) {
                            SideStoryScene* prologue = SideStoryScene::create();
                            // The hero's own number is passed, not 4; the last argument is what
                            // selects the prologue.
                            prologue->setInitData(chara, static_cast<_e_side_story_id>(side), 1,
                                                  episode, 1, true);
                            check(prologue);
                        }
                    }
                }
            }
        }
        // No frame runs in this test, so the layers made by create() would pile up over all three
        // languages. Draining is possible here because none is used after its check.
        AutoreleasePool::getInstance()->drain();
        // Guards the next check, which would also pass if the tables were empty and nothing had
        // been looked up.
        EXPECT_GT(positions, 2000);
        // The message is built only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(missing.empty())
            << missing.size() << " positions without a file, first " << missing.front();
    }
}

TEST_F(GeneratedStoryTest, EveryGeneratedFileCompiles) {
    const std::string root = FileUtils::getInstance()->getAssetRoot();
    std::size_t filesInEnglish = 0;
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        std::size_t files = 0;
        std::vector<std::string> failures;
        // No libraries are opened, since the files are only compiled and never run. The check
        // finds syntax errors, not calls to missing functions.
        lua_State* L = luaL_newstate();
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(root + language + "/lua")) {
            if (!entry.is_regular_file() || entry.path().extension() != ".lua") continue;
            ++files;
            // The error text is copied into a string before the stack is cleared, as Lua may free
            // it afterwards.
            if (luaL_loadfile(L, entry.path().c_str()) != 0)
                failures.push_back(lua_tostring(L, -1));
            // Each load leaves either a compiled chunk or an error text; without clearing, the
            // stack would grow with each of the more than 2000 files.
            lua_settop(L, 0);
        }
        lua_close(L);
        EXPECT_TRUE(failures.empty()) << failures.front();
        // Set by the first language only; the later ones are compared with it.
        if (filesInEnglish == 0) filesInEnglish = files;
        EXPECT_EQ(files, filesInEnglish);  // the same scenes in every language
        EXPECT_GT(files, 2000u);
    }
}

TEST_F(GeneratedStoryTest, TheShowCaseEpisodesPlayAsWritten) {
    struct Case {
        const char* what;
        int chapter, route, episode;
        int lastScene;           // the scene number when the episode ended
        const char* flagWord;    // a word the script state holds at the end, or null
        const char* absentWord;  // a word it must not hold, or null
    };
    // The first three cases are told apart by the scene they end in, the endings by their flags. A
    // lastScene of 0 means that the scene number isn't checked, and a null word skips its check.
    const Case cases[] = {
        {"starts at scene 2", 1, 1, 2, 3, nullptr, nullptr},
        {"jumps from scene 1 to 3", 1, 1, 3, 3, nullptr, nullptr},
        {"changes label in scene 1", 1, 1, 4, 2, "met_teppei", nullptr},
        {"super happy route", 20, 1, 16, 0, "flag1", "flag2"},
        {"happy route", 20, 2, 10, 0, "flag2", "flag1"},
        {"normal route", 20, 3, 7, 0, nullptr, "flag1"},
    };
    settings()->setStringForKey("first_name", "Ai");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director* director = Director::getInstance();
        director->reset();
        director->setWinSize(Size(640, 1136));
        // The endings would otherwise inherit flags: "flag1" from the super happy route must not
        // be there when the happy route ends.
        settings()->setStringForKey("story_flag", "");
        // Each route is played with the love points listed for it, route 1 using index 0.
        Scene* scene = StoryScene::scene(0, "main", c.chapter, c.route, c.episode, 1,
                                         g_love_point[c.route - 1], false, 0);
        auto* layer = dynamic_cast<StoryScene*>(scene->getChildByTag(StoryScriptLayer::TAG));
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
        const std::string status = "story_teppei_" + std::to_string(c.chapter) + "_" +
                                   std::to_string(c.route) + "_" + std::to_string(c.episode);
        // A status of 2 marks the finished episode and stops the tapping. The limit of 100 taps,
        // each followed by 10 frames, makes a stuck script fail at the check below instead of
        // hanging the test.
        for (int tap = 0; tap < 100 && settings()->getIntegerForKey(status, 0) != 2; ++tap) {
            director->getTouchDispatcher()->tap(Vec2(320, 560));
            for (int i = 0; i < 10; ++i) director->mainLoop(1.0f / 60);
        }
        EXPECT_EQ(settings()->getIntegerForKey(status, 0), 2);
        if (c.lastScene) {
            EXPECT_EQ(layer->getSceneNum(), c.lastScene);
        }
        // The commas added at both ends let a whole word be searched for: ",flag1," is found in
        // ",met_teppei,flag1," but not in ",flag10,".
        const std::string flag = "," + settings()->getStringForKey("story_flag", "") + ",";
        if (c.flagWord) {
            EXPECT_NE(flag.find(std::string(",") + c.flagWord + ","), std::string::npos) << flag;
        }
        if (c.absentWord) {
            EXPECT_EQ(flag.find(std::string(",") + c.absentWord + ","), std::string::npos) << flag;
        }
    }
}

}  // namespace
