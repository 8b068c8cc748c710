// Costs of story playback: a frame while a message is being revealed, and one scene file
// played from its start to its end.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Classes/story/LabelAttributedTTF.h"
#include "Classes/story/StoryScene.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// A message of `characters` kana in lines of 20, as long messages come from the scripts.
std::string longMessage(int characters) {
    static const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    std::string text;
    for (int i = 0; i < characters; ++i) {
        text += kana[i % 10];
        if (i % 20 == 19) text += "\n";
    }
    return text;
}

// One frame per iteration at 30 frames per second with speed 2, so every frame is a reveal
// step that measures the longer prefix again; a finished message starts over.
void BM_FrameWhileMessageReveals(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 30);

    const std::string text = longMessage(static_cast<int>(state.range(0)));
    // Text size and place of a message on a 1080-wide window (scale 2.25).
    LabelAttributedTTF* label = LabelAttributedTTF::create(text, "arial", 20 * 2.25f);
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(Vec2(-472.5f, 112.5f));
    label->setDispCycle(2);
    label->setDispSpeed(2);
    scene->addChild(label, 0, 3);

    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
        if (label->getIsAllCharDisplayed()) label->setString(text);
    }
    state.SetLabel("kana in the message, one reveal step per frame");
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameWhileMessageReveals)->Arg(60)->Arg(400)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// One generated scene file from startScript to its EndScript: written with the story scene.
// ---------------------------------------------------------------------------------------

namespace {

// A generated scene file of two messages, played from startScript to its EndScript with the
// taps a reader makes (finish, next, finish, end). EndScript is caught in the script so that
// every iteration measures the same file.
void BM_GeneratedSceneFileToItsEnd(benchmark::State& state) {
    char pattern[] = "/tmp/zorvi-story-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string data = std::string(pattern) + "/";
    FileUtils::getInstance()->setAssetRoot(ZORVI_BENCH_ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(data);
    SettingsStore::getInstance()->reopen(data + "settings.sqlite3");
    Director* director = Director::getInstance();
    director->reset();
    director->setWinSize(Size(640, 1136));

    // Chapter 2, episode 2 of the first hero: one scene file.
    Scene* scene = StoryScene::scene(0, "main", 2, 1, 2, 1, 100, false, 0);
    auto* layer = dynamic_cast<StoryScene*>(scene->getChildByTag(StoryScriptLayer::TAG));
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    LuaEngine* engine = ScriptEngineManager::getInstance()->getScriptEngine();
    if (!layer || !engine || engine->executeString("function EndScript() ended = true end") != 0) {
        state.SkipWithError("the generated scene did not start (are the assets built?)");
        return;
    }
    lua_State* L = engine->getLuaState();
    TouchDispatcher* touches = director->getTouchDispatcher();
    for (auto _ : state) {
        engine->executeString("ended = false");
        layer->startScript("label1", 1);
        for (int tap = 0; tap < 8; ++tap) {
            touches->tap(Vec2(320, 560));
            lua_getglobal(L, "ended");
            const bool ended = lua_toboolean(L, -1);
            lua_pop(L, 1);
            if (ended) break;
        }
    }
    state.SetLabel("startScript, four taps, EndScript");
    ScriptEngineManager::destroyInstance();
    director->reset();
    SettingsStore::getInstance()->close();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

}  // namespace

BENCHMARK(BM_GeneratedSceneFileToItsEnd)->Unit(benchmark::kMicrosecond);
