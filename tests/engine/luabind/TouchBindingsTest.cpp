// A script's touch handler on a layer, fed by the director's touch dispatcher.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ScriptTouchHandler.h"
#include "tests/engine/luabind/LuaBindFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// The script's handler and a native layer below it write to the same journal, so one string tells
// who was asked, in what order, and who got the rest of the touch.
class TouchBindingsTest : public LuaBindTest {
protected:
    void SetUp() override {
        LuaBindTest::SetUp();
        // Registered first, so asked after the script's handler at equal priority.
        below_ = ProbeLayer::create(journal_, "below");
        below_->setTouchEnabled(true);
        scene()->addChild(below_);
        // Discards what adding the probe wrote, so that a test starts with an empty journal.
        journal_.take();
        setGlobal("scene", scene());
        // The handler reads the global `answer` at each call, so a test can change its reply by
        // assigning to it, without registering again.
        run("answer = true "
            "function handler(kind, x, y) note(kind, x, y) return answer end");
    }

    // A touch down at (10, 20), moved to (11, 22), up at (12, 24); what it reached.
    std::string drag() {
        TouchDispatcher* touches = director()->getTouchDispatcher();
        touches->touchBegan(0, Vec2(10, 20));
        touches->touchMoved(0, Vec2(11, 22));
        touches->touchEnded(0, Vec2(12, 24));
        return journal_.take();
    }

    ProbeLayer* below_ = nullptr;
};

// Groups of kind, x and y as the handler receives them: 0 is began, 1 moved, 2 ended. Nothing from
// "below" appears because the claim swallowed the touch.
constexpr const char* kClaimed = "0 10 20 1 11 22 2 12 24";
// A handler that refuses the began hears no more of that touch; the layer below gets all of it.
constexpr const char* kPassedOn = "0 10 20 below.began below.moved below.ended";

TEST_F(TouchBindingsTest, TheHandlersAnswerToBeganDecidesTheClaim) {
    run("layer = Layer.create() scene:addChild(layer) layer:setTouchEnabled(true) "
        "layer:registerScriptTouchHandler(handler)");
    struct Case {
        const char* answer;
        const char* reached;
    };
    // True and non-zero numbers claim, and -0.5 shows that the number is not cut down to 0 first.
    // The number 0 refuses although Lua itself counts it as true, the string '1' is not converted,
    // and an error counts as a refusal.
    const Case cases[] = {
        {"true", kClaimed}, {"1", kClaimed},     {"-0.5", kClaimed},  {"false", kPassedOn},
        {"nil", kPassedOn}, {"0", kPassedOn},    {"'1'", kPassedOn},  {"error('boom')", kPassedOn},
    };
    for (const Case& c : cases) {
        // Registration holds the function itself, not its name, so redefining the global has no
        // effect until it is registered again. The new registration replaces the old one: each
        // kind is noted once, not once per case.
        run(std::string("function handler(kind, x, y) note(kind, x, y) return ") + c.answer + " end "
            "layer:registerScriptTouchHandler(handler)");
        EXPECT_EQ(drag(), c.reached) << c.answer;
    }
    EXPECT_TRUE(log_.contains("boom"));

    // The handler from the last case is still registered. It notes the began and then raises its
    // error, so the cancel goes to the layer below.
    director()->getTouchDispatcher()->touchBegan(0, Vec2(1, 2));
    director()->getTouchDispatcher()->touchCancelled(0, Vec2(3, 4));
    EXPECT_EQ(journal_.take(), "0 1 2 below.began below.cancelled");
    run("function handler(kind, x, y) note(kind, x, y) return true end layer:registerScriptTouchHandler(handler)");
    director()->getTouchDispatcher()->touchBegan(0, Vec2(1, 2));
    director()->getTouchDispatcher()->touchCancelled(0, Vec2(3, 4));
    // With the touch claimed, the cancel reaches the script as kind 3 with its own coordinates.
    EXPECT_EQ(journal_.take(), "0 1 2 3 3 4");
}

TEST_F(TouchBindingsTest, TheHandlerIsAskedOnlyWhileItsLayerRunsWithTouchesOn) {
    run("layer = Layer.create() layer:registerScriptTouchHandler(handler)");
    struct Step {
        const char* code;
        const char* reached;
    };
    // Leaving the scene or turning touches off only silences the handler: it answers again after
    // addChild or setTouchEnabled(true) alone. Only unregistering makes a new registration
    // necessary.
    const Step steps[] = {
        {"scene:addChild(layer)", "below.began below.moved below.ended"},  // touches are off
        {"layer:setTouchEnabled(true)", kClaimed},
        {"layer:removeFromParent()", "below.began below.moved below.ended"},
        {"scene:addChild(layer)", kClaimed},
        {"layer:setTouchEnabled(false)", "below.began below.moved below.ended"},
        {"layer:setTouchEnabled(true)", kClaimed},
        {"layer:unregisterScriptTouchHandler()", "below.began below.moved below.ended"},
        {"layer:registerScriptTouchHandler(handler)", kClaimed},
    };
    for (const Step& s : steps) {
        run(s.code);
        EXPECT_EQ(drag(), s.reached) << s.code;
    }
}

TEST_F(TouchBindingsTest, AGameLayerHandedToAScriptGetsAHandler) {
    // As the story layer: a class of the game, touch-enabled by the script, not claiming itself.
    auto* story = ProbeLayer::create(journal_, "story");
    // The layer refuses touches by itself, so a claim in this test can come only from the script's
    // handler.
    story->claims = false;
    scene()->addChild(story, 0, 10001);
    journal_.take();
    setGlobal("story", story);
    run("story:setTouchEnabled(true) story:registerScriptTouchHandler(handler)");
    EXPECT_EQ(drag(), kClaimed);

    run("answer = 0");
    // The script is asked first, then the layer's own began, then the layer below. In the claimed
    // drag above, "story.began" is missing because the script's claim came before it.
    EXPECT_EQ(drag(), "0 10 20 story.began below.began below.moved below.ended");
}

TEST_F(TouchBindingsTest, PriorityAndSwallowingFollowTheLayer) {
    below_->setTouchPriority(-5);
    run("layer = Layer.create() scene:addChild(layer) layer:setTouchEnabled(true) "
        "layer:registerScriptTouchHandler(handler)");
    struct Step {
        const char* code;
        const char* reached;
    };
    // Lower numbers are asked first. At 0 the script comes after the probe at -5, which swallows
    // the touch; at -10 it comes before. Without swallowing, both receive every phase, the script
    // first each time.
    const Step steps[] = {
        {"", "below.began below.moved below.ended"},
        {"layer:setTouchPriority(-10)", kClaimed},
        {"layer:setSwallowsTouches(false)", "0 10 20 below.began 1 11 22 below.moved 2 12 24 below.ended"},
        {"layer:setSwallowsTouches(true) layer:setTouchPriority(0)", "below.began below.moved below.ended"},
    };
    for (const Step& s : steps) {
        run(s.code);
        EXPECT_EQ(drag(), s.reached) << s.code;
    }
    EXPECT_EQ(values("layer:getTouchPriority(), layer:isSwallowsTouches(), layer:isTouchEnabled()"), "0 true true");
}

TEST_F(TouchBindingsTest, AHandlerMayRemoveItselfOrItsLayerWhileItRuns) {
    // The second handler drops the last script reference to its own layer and forces a collection
    // while it is still running, so the call has to survive the loss of both.
    run("layer = Layer.create() scene:addChild(layer) layer:setTouchEnabled(true) "
        "layer:registerScriptTouchHandler(function(kind, x, y) note('once', kind) "
        "  layer:unregisterScriptTouchHandler() return true end) "
        "other = Layer.create() scene:addChild(other) other:setTouchEnabled(true) "
        "other:registerScriptTouchHandler(function(kind) note('gone', kind) other:removeFromParent() other = nil "
        "  collectgarbage() return false end)");
    // `other` is newer, so asked first; it leaves the scene and the script drops it.
    EXPECT_EQ(drag(), "gone 0 once 0") << "the claim swallowed the touch and died with the handler";
    // Both handlers are gone by now, so the next touch goes straight to the native layer.
    EXPECT_EQ(drag(), "below.began below.moved below.ended");
}

TEST_F(TouchBindingsTest, AHandlerKeepsItsLayerUntilUnregisteredOrTheEngineCloses) {
    run("a = Layer.create() watch(a, 'a') a:registerScriptTouchHandler(handler) "
        "b = Layer.create() watch(b, 'b') b:registerScriptTouchHandler(handler)");
    auto* a = dynamic_cast<Layer*>(static_cast<Ref*>(eval("a").toObject()));
    ASSERT_NE(a, nullptr);
    ScriptTouchHandler* handler = ScriptTouchHandler::find(L(), a);
    ASSERT_NE(handler, nullptr);
    // The handler is known to the dispatcher from registration on, although its layer is neither
    // in the scene nor touch-enabled; those two only decide whether it is asked.
    EXPECT_TRUE(director()->getTouchDispatcher()->hasDelegate(handler));
    // Releases what the pool still holds of the new layers; otherwise they could outlive the
    // collection below and "a~" would not appear.
    AutoreleasePool::getInstance()->drain();

    // Both globals are cleared but only `a` is unregistered, so the handler is the one difference
    // between the two layers.
    run("a:unregisterScriptTouchHandler() a = nil b = nil");
    collectGarbage();
    EXPECT_EQ(journal_.take(), "a~") << "b's handler still holds b";
    // Closing the engine lets go of the remaining handler, and `b` with it.
    closeEngine();
    EXPECT_EQ(journal_.take(), "b~");
    // Native touch dispatch does not depend on the script engine and still works after it has
    // closed.
    EXPECT_EQ(drag(), "below.began below.moved below.ended");
}

}  // namespace
}  // namespace zorvi::testing
