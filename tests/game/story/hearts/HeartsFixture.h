#pragma once
// Shared set-up of the heart popup tests: the director driven frame by frame on a 640 x 1136
// window, a settings store and writable folder in a temporary folder, the build's generated
// pictures and shipped strings files (English), the audio record and the log cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/CustomMenuItem.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/TicketManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/EffectRecord.h"
#include "tests/support/ProbeLayer.h"
#include "tests/support/TempInstall.h"

namespace hearts_test {

class HeartsFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        freshInstall();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        setWindowWidth(640);
        restartScene();
    }

    void TearDown() override {
        // A story an ending started runs its scripts in the script engine, which outlives scenes.
        zorvi::ScriptEngineManager::destroyInstance();
        DirectorFixture::TearDown();
        install_.reset();
    }

    // A new temporary install: an empty settings store.
    void freshInstall() {
        install_.reset();
        install_.reset(new zorvi::testing::TempInstall("hearts", false));
        ASSERT_TRUE(install_->ok());
    }

    static zorvi::SettingsStore* settings() { return zorvi::SettingsStore::getInstance(); }
    static int setting(const std::string& key, int fallback = 0) { return settings()->getIntegerForKey(key, fallback); }
    static void set(const std::string& key, int value) { settings()->setIntegerForKey(key, value); }

    // A window of that width, 1136 high; the content scale factor back to 1.
    static void setWindowWidth(float width) {
        director()->setWinSize(zorvi::Size(width, 1136));
        director()->setContentScaleFactor(1);
    }

    static zorvi::NullAudioEngine* audio() { return zorvi::testing::nullAudio(); }
    // The effects played so far, by file, then forgotten.
    static std::vector<std::string> takeEffects() { return zorvi::testing::takeEffects(); }
    static constexpr const char* kOkSound = "Sound/se_ok.mp3";
    static constexpr const char* kCancelSound = "Sound/se_cancel.mp3";

    // The centre of a node's rectangle in window points.
    static zorvi::Vec2 centreOf(const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        return node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2));
    }
    static void tap(const zorvi::Vec2& point) { director()->getTouchDispatcher()->tap(point); }
    static void tapNode(const zorvi::Node* node) { tap(centreOf(node)); }

    // The first child of `parent` of type T, or null.
    template <typename T>
    static T* childOf(const zorvi::Node* parent) {
        if (!parent) return nullptr;
        for (zorvi::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    // The button items of the menus directly under `parent`, in the order they were added.
    static std::vector<CustomMenuItem*> buttonsOf(const zorvi::Node* parent) {
        std::vector<CustomMenuItem*> out;
        for (zorvi::Node* child : parent->getChildren()) {
            if (!dynamic_cast<zorvi::Menu*>(child)) continue;
            for (zorvi::Node* item : child->getChildren()) {
                if (auto* button = dynamic_cast<CustomMenuItem*>(item)) out.push_back(button);
            }
        }
        return out;
    }

    // Marks main-story episodes started, each of which costs 1 (the first episode of an ending
    // is left alone), until reading everything needs `need` hearts (36 at least).
    static void leaveNeed(int need) {
        auto batch = settings()->batch();
        int left = TicketManager::calcNeedTicketNum();
        for (int hero = 0; hero < STORY_HERO_NUM; ++hero) {
            for (int row = 0; row < STORY_ROW_NUM; ++row) {
                const int chapter = row < STORY_CHAPTER_MAX - 1 ? row + 1 : STORY_CHAPTER_MAX;
                const int route = row < STORY_CHAPTER_MAX - 1 ? 1 : row - (STORY_CHAPTER_MAX - 2);
                for (int episode = chapter == STORY_CHAPTER_MAX ? 2 : 1;
                     episode <= g_character_story_num[hero][row]; ++episode) {
                    if (left == need) return;
                    set(makeStoryStatusKey(g_character_names[hero], chapter, route, episode), 1);
                    --left;
                }
            }
        }
    }

    // Captured log lines holding `fragment`.
    int countLines(const std::string& fragment) const {
        return log_.count(fragment);
    }

    // A new running scene with the screen layer on it; the journal, effects and log cleared.
    void restartScene() {
        scene_ = runEmptyScene();
        // The screen below the popups: it writes what touches reach it into the journal.
        screen_ = zorvi::testing::ProbeLayer::create(journal_, "screen");
        screen_->setTouchEnabled(true);
        scene_->addChild(screen_);
        journal_.take();
        audio()->clearRecordedCalls();
        log_.clear();
    }

    zorvi::Scene* scene() const { return scene_; }
    // The layer under the popups, touch-enabled at priority 0.
    zorvi::Layer* screen() const { return screen_; }

    zorvi::LogCapture log_;

private:
    std::unique_ptr<zorvi::testing::TempInstall> install_;
    zorvi::Scene* scene_ = nullptr;
    zorvi::Layer* screen_ = nullptr;
};

}  // namespace hearts_test
