#pragma once
// Fixture for action tests: running parentless nodes, the director's action manager driven
// frame by frame, and a trace of calls made by CallFunc marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace zorvi::testing {

constexpr float kFrame = 1.0f / 60;

// Records "label<frame>" for each mark that runs, frames counted from 1.
struct Trace {
    int frame = 0;
    std::vector<std::string> events;

    CallFunc* mark(const std::string& label) {
        return CallFunc::create([this, label] { events.push_back(label + std::to_string(frame)); });
    }
    std::string str() const {
        std::string out;
        for (const std::string& e : events) out += (out.empty() ? "" : " ") + e;
        return out;
    }
};

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override {
        Director::getInstance()->reset();
        nodes_.clear();
        AutoreleasePool::getInstance()->drain();
    }

    static ActionManager* manager() { return Director::getInstance()->getActionManager(); }

    // A parentless node, marked running so that its actions step; the fixture keeps it.
    Node* makeNode() {
        RefPtr<Node> node(Node::create());
        node->setRunning(true);
        nodes_.push_back(node);
        return node.get();
    }

    // One frame of the action manager; trace frames count along.
    void frame(float dt) {
        ++trace_.frame;
        manager()->update(dt);
    }
    void frames(const std::vector<float>& dts) {
        for (float dt : dts) frame(dt);
    }
    // Frames of `dt` until the node has no action left; the number of frames run.
    int runToEnd(Node* node, float dt = kFrame, int maxFrames = 100000) {
        int n = 0;
        while (manager()->getNumberOfRunningActionsInTarget(node) > 0 && n < maxFrames) {
            frame(dt);
            ++n;
        }
        return n;
    }

    Trace trace_;
    std::vector<RefPtr<Node>> nodes_;
};

}  // namespace zorvi::testing
