#pragma once
// A fresh install with the game's application made (not launched) and an empty scene running,
// every hand-over flag of the bridge back at its start value, and a counter of
// "EVENT_WINDOW_FOREGROUND" posts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/GameApplication.h"
#include "Classes/foundation/NtpManager.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/story/AdManager.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/foundation/launch/LaunchFixture.h"

namespace bridge_test {

inline void resetBridgeState() {
    launch_test::resetProcessState();
    AdManager::isMovieFinished = false;
    AdManager::isMovieFinishedSuccess = false;
    AdManager::resetAllMovieWaitTime();
    AdManager::m_get_movie_wait_counter = 0;
    SideStoryMovieAdController::isMovieFinished = false;
    SideStoryMovieAdController::isMovieFinishedSuccess = false;
    OpeningScene::isMovieEnd = false;
    LangSelectScene::req_update_lang = false;
    LangSelectScene::selected_lang = 0;
    NtpManager::timezone_diff = 540;
}

// Frame time of the tests.
constexpr float kFrame = 1.0f / 60;

class BridgeScene {
public:
    // Makes the application and runs an empty scene with the title music playing.
    void start() {
        resetBridgeState();
        foregroundPosts_ = 0;
        app_ = std::make_unique<GameApplication>();
        zorvi::Director::getInstance()->runWithScene(zorvi::Scene::create());
        frame();
        AudioManager::getInstance()->stopBGM();
        AudioManager::getInstance()->playBGM(E_BGM_TOP_SCENE);
        observer_ = zorvi::Node::create();
        zorvi::NotificationCenter::getInstance()->addObserver(
            observer_.get(), [this](zorvi::Ref*) { ++foregroundPosts_; }, "EVENT_WINDOW_FOREGROUND");
    }
    void stop() {
        if (observer_) zorvi::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
        observer_ = nullptr;
        app_.reset();
        resetBridgeState();
    }

    static void frame() { zorvi::Director::getInstance()->mainLoop(kFrame); }
    // Runs frames until `done` holds, for at most five seconds of wall time (answers from the
    // Java side come in wall-clock time).
    static bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static bool animating() { return zorvi::Director::getInstance()->isAnimationRunning(); }
    static bool musicPlays() { return launch_test::audio()->isBackgroundMusicPlaying(); }
    int foregroundPosts() const { return foregroundPosts_; }

private:
    std::unique_ptr<GameApplication> app_;
    zorvi::RefPtr<zorvi::Node> observer_;
    int foregroundPosts_ = 0;
};

}  // namespace bridge_test
