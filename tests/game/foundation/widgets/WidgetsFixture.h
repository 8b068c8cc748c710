#pragma once
// Shared set-up of the widget tests: the director driven frame by frame (a 640-wide window,
// so one design unit is one point), a settings store and writable folder in a temporary
// folder, the headless audio backend's record cleared, and the log captured.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TempInstall.h"

namespace widgets_test {

class WidgetsFixture : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // Pictures come from the build's generated assets.
        install_.reset(new zorvi::testing::TempInstall("widgets", false));
        ASSERT_TRUE(install_->ok());
        root_ = install_->root();
        audio()->clearRecordedCalls();
        scene_ = runEmptyScene();
        log_.clear();
    }

    void TearDown() override {
        DirectorFixture::TearDown();
        install_.reset();
    }

    static zorvi::NullAudioEngine* audio() {
        return dynamic_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
    }
    // The effects played so far, by file.
    static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> out;
        for (const std::string& call : audio()->getRecordedCalls()) {
            if (call.rfind("playEffect ", 0) == 0) out.push_back(call.substr(11, call.find(' ', 11) - 11));
        }
        return out;
    }

    // The advert calls logged so far, in order, then forgotten.
    std::vector<std::string> takeAdvertCalls() {
        std::vector<std::string> out;
        for (const std::string& line : log_.lines()) {
            if (line.rfind("AdManager::", 0) == 0 || line.rfind("showRectangle isShow:", 0) == 0) {
                out.push_back(line);
            }
        }
        log_.clear();
        return out;
    }

    // The centre of a node's rectangle in window points.
    static zorvi::Vec2 centreOf(const zorvi::Node* node) {
        const zorvi::Size size = node->getContentSize();
        return node->convertToWorldSpace(zorvi::Vec2(size.width / 2, size.height / 2));
    }
    static void tap(const zorvi::Vec2& point) { director()->getTouchDispatcher()->tap(point); }
    static void touchDown(const zorvi::Vec2& point) { director()->getTouchDispatcher()->touchBegan(0, point); }
    static void touchMove(const zorvi::Vec2& point) { director()->getTouchDispatcher()->touchMoved(0, point); }
    static void touchUp(const zorvi::Vec2& point) { director()->getTouchDispatcher()->touchEnded(0, point); }

    // Temporary folder of this test (ends in '/').
    const std::string& tempDir() const { return root_; }
    zorvi::Scene* scene() const { return scene_; }
    // After a scene change: the new running scene is the one tests add to.
    void adoptRunningScene() { scene_ = director()->getRunningScene(); }

    zorvi::LogCapture log_;

private:
    std::unique_ptr<zorvi::testing::TempInstall> install_;
    std::string root_;
    zorvi::Scene* scene_ = nullptr;
};

}  // namespace widgets_test
