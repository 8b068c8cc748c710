#pragma once
// Shared set-up of the home and album screen tests: the director driven frame by frame on a
// 640 x 1136 window over a settings store and writable folder of the test's own, with the
// build's asset folder (the shipped strings files, the placeholder pictures of the manifest
// and the generated scripts), the English texts, and a screen layer at priority 0 under
// everything that notes the touches let through. The audio record and the log are cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenuItem.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/EffectRecord.h"
#include "tests/support/TempInstall.h"

namespace home_test {

class HomeFixture : public zorvi::testing::ScreenFixture {
protected:
    void SetUp() override {
        install_.reset(new zorvi::testing::TempInstall("home", false));
        ASSERT_TRUE(install_->ok());
        settings()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::resetSelectedLanguage();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        director()->setWinSize(zorvi::Size(640, 1136));
        director()->setContentScaleFactor(1);
        ScreenFixture::SetUp();
        audio()->clearRecordedCalls();
        log_.clear();
    }

    void TearDown() override {
        // A story scene a button started runs its scripts in the process's script engine.
        zorvi::ScriptEngineManager::destroyInstance();
        ScreenFixture::TearDown();
        install_.reset();
        LanguageManager::updateSearchPath();
    }

    static zorvi::SettingsStore* settings() { return zorvi::SettingsStore::getInstance(); }
    static zorvi::NullAudioEngine* audio() { return zorvi::testing::nullAudio(); }
    // The effects played so far, by file, then forgotten.
    static std::vector<std::string> takeEffects() { return zorvi::testing::takeEffects(); }
    // What takeEffects() shows after one effect `id`.
    static std::vector<std::string> played(_e_se_ id) { return {AudioManager::getSEFilename(id)}; }

    // The centre of a node's rectangle in window points.
    static zorvi::Vec2 centreOf(const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        return node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2));
    }
    static void tapNode(const zorvi::Node* node) { tap(centreOf(node)); }

    // The visible nodes below `root` showing a picture whose name holds `name`, in draw order.
    static std::vector<zorvi::Sprite*> spritesShowing(zorvi::Node* root, const std::string& name) {
        std::vector<zorvi::Sprite*> out;
        root->visitInDrawOrder([&](zorvi::Node* node) {
            auto* sprite = dynamic_cast<zorvi::Sprite*>(node);
            if (sprite && sprite->isVisible() && sprite->getPictureName().find(name) != std::string::npos)
                out.push_back(sprite);
        });
        return out;
    }
    // The button items below `root`, in draw order.
    static std::vector<CustomMenuItem*> buttonsIn(zorvi::Node* root) {
        std::vector<CustomMenuItem*> out;
        root->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* item = dynamic_cast<CustomMenuItem*>(node)) out.push_back(item);
        });
        return out;
    }
    // The button item showing `name` below `root`; null when there is none.
    static CustomMenuItem* buttonShowing(zorvi::Node* root, const std::string& name) {
        for (CustomMenuItem* item : buttonsIn(root)) {
            auto* picture = dynamic_cast<zorvi::Sprite*>(item->getNormalImage());
            if (picture && picture->getPictureName().find(name) != std::string::npos) return item;
        }
        return nullptr;
    }

    // A new empty running scene with a new screen layer, as at the start of the test.
    void restartScreen() {
        zorvi::Scene* scene = runEmptyScene();
        screen_ = zorvi::testing::ProbeLayer::create(journal_, "screen");
        screen_->setTouchEnabled(true);
        scene->addChild(screen_);
        journal_.take();
    }
    // Lets a started fade end and the next scene run.
    static void finishFade() { frames(40); }

    // The running scene's children of type T.
    template <class T>
    static std::vector<T*> onScene() {
        std::vector<T*> out;
        zorvi::Scene* running = director()->getRunningScene();
        if (!running) return out;
        for (zorvi::Node* child : running->getChildren()) {
            if (auto* node = dynamic_cast<T*>(child)) out.push_back(node);
        }
        return out;
    }

    int countLines(const std::string& fragment) const {
        return log_.count(fragment);
    }

    zorvi::LogCapture log_;

private:
    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

}  // namespace home_test
