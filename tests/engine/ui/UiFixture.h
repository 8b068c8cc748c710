#pragma once
// A running scene with a screen layer at priority 0 (it sees touches nothing else took), and
// a drag helper in window points.
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {

class UiFixture : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        Scene* scene = Scene::create();
        screen_ = ProbeLayer::create(journal_, "screen");
        screen_->setTouchEnabled(true);
        scene->addChild(screen_);
        director()->runWithScene(scene);
        frame();
        journal_.take();
    }

    static TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    // Touch down at the first point, through the others, up at the last.
    static void drag(const std::vector<Vec2>& path) {
        touches()->touchBegan(1, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) touches()->touchMoved(1, path[i]);
        touches()->touchEnded(1, path.back());
    }

    ProbeLayer* screen_ = nullptr;
};

}  // namespace zorvi::testing
