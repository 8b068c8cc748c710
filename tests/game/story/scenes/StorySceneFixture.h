#pragma once
// Shared set-up of the story scene tests: the director driven frame by frame, a settings
// store, writable folder and asset folder of the test's own in a temporary folder, where each
// test writes the set-up script and the scene files it needs.
//
// The default set-up script keeps what storySetupEx was given in globals (setupCount,
// setupLayer, setupLast, setupFirst, setupLove, setupFlag), returns `result` and counts the
// calls of messageAnimationEnd in `ends`; scene files made with `runs` append their name to
// the global `ran`.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/story/AdInterstitalViewController.h"
#include "Classes/story/StoryScriptLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/LuaValue.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempInstall.h"

namespace story_scenes_test {

class StorySceneFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_.reset(new zorvi::testing::TempInstall("story-scenes"));
        ASSERT_TRUE(install_->ok());
        root_ = install_->root();
        LanguageManager::updateSearchPath();
        setWindow(640, 1136);
        writeSetup("640");
        audio()->clearRecordedCalls();
        AdInterstitalViewController::getInstance()->resetAllStoryEndCounter();
        log_.clear();
    }

    void TearDown() override {
        zorvi::ScriptEngineManager::destroyInstance();
        DirectorFixture::TearDown();
        install_.reset();
        LanguageManager::updateSearchPath();
    }

    static zorvi::SettingsStore* settings() { return zorvi::SettingsStore::getInstance(); }
    static zorvi::NullAudioEngine* audio() {
        return dynamic_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
    }
    static void setWindow(float width, float height) {
        director()->setWinSize(zorvi::Size(width, height));
        director()->setContentScaleFactor(1);
    }

    // A file of the test's asset folder.
    void writeAsset(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = root_ + "assets/" + relative;
        std::filesystem::create_directories(path.parent_path());
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    void writePicture(const std::string& relative, int width, int height) {
        const std::string path = root_ + "assets/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        zorvi::Image* image =
            zorvi::Image::createFilled(width, height, zorvi::Color4B(90, 120, 200, 255));
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->saveToFile(path)) << path;
    }

    // The default set-up script, with `result` as what storySetupEx returns (a Lua
    // expression list; empty: nothing).
    void writeSetup(const std::string& result) {
        writeAsset(StoryScriptLayer::SETUP_SCRIPT,
                   "ran = ''\n"
                   "ends = 0\n"
                   "setupCount = 0\n"
                   "function storySetupEx(...)\n"
                   "    setupCount = select('#', ...)\n"
                   "    setupLayer, setupLast, setupFirst, setupLove, setupFlag = ...\n"
                   "    return " +
                       result +
                       "\n"
                       "end\n"
                       "function messageAnimationEnd() ends = ends + 1 end\n");
    }

    // A scene file of the English folder `folder` ("teppei/main/1/1").
    void writeScene(const std::string& folder, int scene, const std::string& label,
                    const std::string& code) {
        writeAsset(
            "en/lua/" + folder + "/zorviforeign_story_" + std::to_string(scene) + label + ".lua",
            code);
    }
    // Code that appends `name` and a space to the global `ran`.
    static std::string runs(const std::string& name) { return "ran = ran .. '" + name + " '\n"; }
    // Code that ends the file ("label1", 0, "") when a touch begins on the layer.
    static std::string endsOnTouch() {
        return "setupLayer:registerScriptTouchHandler(function(kind)\n"
               "    if kind == 0 then EndScript('label1', 0, '') end\n"
               "    return kind == 0\n"
               "end)\n"
               "setupLayer:setTouchEnabled(true)\n";
    }

    // Runs the scene as the first one; its scripts have started when this returns.
    template <class T = StoryScriptLayer>
    T* play(zorvi::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        director()->runWithScene(scene);
        frame();
        return dynamic_cast<T*>(scene->getChildByTag(StoryScriptLayer::TAG));
    }

    static zorvi::LuaEngine* engine() {
        return zorvi::ScriptEngineManager::getInstance()->getScriptEngine();
    }
    // A global of the current script engine; nil when there is none (a failed story closes it).
    static zorvi::LuaValue global(const char* name) {
        if (!engine()) return zorvi::LuaValue();
        lua_State* L = engine()->getLuaState();
        lua_getglobal(L, name);
        zorvi::LuaValue value = zorvi::LuaValue::fromStack(L, -1);
        lua_pop(L, 1);
        return value;
    }
    static std::string ran() { return global("ran").toString(); }

    static int settingInt(const std::string& key) { return settings()->getIntegerForKey(key, -1); }
    static std::string settingText(const std::string& key) {
        return settings()->getStringForKey(key, "(unset)");
    }

    // The layer of the scene a fade started at most `frames` frames ago leads to, once the
    // fade has ended; null when none came.
    static zorvi::Node* layerAfterFade(int maxFrames = 60) {
        for (int i = 0; i < maxFrames; ++i) {
            zorvi::Scene* running = director()->getRunningScene();
            if (running && !dynamic_cast<zorvi::TransitionScene*>(running) &&
                !running->getChildren().empty() && !running->getChildByTag(StoryScriptLayer::TAG)) {
                return running->getChildren().front();
            }
            frame();
        }
        return nullptr;
    }

    // The running scene's children of class T.
    template <class T>
    static int countInRunningScene() {
        int n = 0;
        zorvi::Scene* running = director()->getRunningScene();
        if (!running) return 0;
        running->visitInDrawOrder([&](zorvi::Node* node) { n += dynamic_cast<T*>(node) ? 1 : 0; });
        return n;
    }

    static void tap(const zorvi::Vec2& point) { director()->getTouchDispatcher()->tap(point); }
    // Taps the centre of a node's rectangle.
    static void tapNode(const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2)));
    }

    int countLines(const std::string& fragment) const {
        return log_.count(fragment);
    }

    const std::string& tempDir() const { return root_; }

    zorvi::LogCapture log_;

private:
    std::unique_ptr<zorvi::testing::TempInstall> install_;
    std::string root_;
};

}  // namespace story_scenes_test
