#pragma once
// A running scene holding one screen layer, touch-enabled at priority 0 so that it sees every
// touch the widgets on it let through (it writes "screen.began" and so on into the journal),
// and touch helpers in window points.
#include <vector>

#include "engine/input/TouchDispatcher.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {

class ScreenFixture : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        Scene* scene = runEmptyScene();  // drains the pool: make the screen after it
        screen_ = ProbeLayer::create(journal_, "screen");
        screen_->setTouchEnabled(true);
        scene->addChild(screen_);
        journal_.take();
    }

    static TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
    static void tap(const Vec2& at) { touches()->tap(at); }
    // Touch down at the first point, through the others, up at the last.
    static void drag(const std::vector<Vec2>& path) {
        touches()->touchBegan(1, path.front());
        for (std::size_t i = 1; i < path.size(); ++i) touches()->touchMoved(1, path[i]);
        touches()->touchEnded(1, path.back());
    }

    ProbeLayer* screen_ = nullptr;
};

}  // namespace zorvi::testing
