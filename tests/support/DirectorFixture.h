#pragma once
// Fixture for tests that drive the director frame by frame with a fixed dt: the director is
// reset before and after each test, and a journal collects what ran in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace zorvi::testing {

constexpr float kFrameTime = 1.0f / 60;

// Entries in the order they were written, joined by spaces for comparison.
struct Journal {
    std::vector<std::string> entries;

    void add(const std::string& entry) { entries.push_back(entry); }
    std::string str() const {
        std::string out;
        for (const std::string& e : entries) out += (out.empty() ? "" : " ") + e;
        return out;
    }
    // Everything written so far, then forgets it.
    std::string take() {
        std::string out = str();
        entries.clear();
        return out;
    }
};

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override { director()->reset(); }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    static void frame(float dt = kFrameTime) { director()->mainLoop(dt); }
    static void frames(int count, float dt = kFrameTime) {
        for (int i = 0; i < count; ++i) frame(dt);
    }
    // Runs an empty scene as the first one; it is running when this returns.
    static Scene* runEmptyScene() {
        Scene* scene = Scene::create();
        director()->runWithScene(scene);
        frame();
        return scene;
    }

    // The fade a button asked for, once it has started: its duration and the layer of the
    // scene it leads to (null when no fade started).
    struct Fade {
        float duration = 0;
        Node* layer = nullptr;
    };
    static Fade startedFade() {
        frame();
        Fade fade;
        auto* transition = dynamic_cast<TransitionFade*>(director()->getRunningScene());
        if (!transition || !transition->getInScene()) return fade;
        fade.duration = transition->getDuration();
        const auto& children = transition->getInScene()->getChildren();
        if (!children.empty()) fade.layer = children.front();
        return fade;
    }

    Journal journal_;
};

}  // namespace zorvi::testing
