// Actions built by scripts, run on nodes by the director's frames, with Lua callbacks.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/ScriptTouchHandler.h"
#include "tests/engine/luabind/LuaBindFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// Adds a scene global and a rounding helper to the binding fixture. The tests start actions from a
// script, step a fixed number of frames at 60 to the second, and read the result back through the
// bindings.
class ActionBindingsTest : public LuaBindTest {
protected:
    void SetUp() override {
        // Has to come first: it makes the engine and the scene that the next lines use.
        LuaBindTest::SetUp();
        setGlobal("scene", scene());
        // Mid-way values carry the rounding of summed frame times: compare them to 1/1000.
        run("function round(...) local t = {...} "
            "for i = 1, select('#', ...) do t[i] = math.floor(t[i] * 1000 + 0.5) / 1000 end "
            "return unpack(t, 1, select('#', ...)) end");
    }
};

// Each case gets a new node in the scene. With no count given it runs 60 frames, twice the length
// of a half-second action, so the final value must also stay put after the end.
TEST_F(ActionBindingsTest, EachActionEndsOnItsFinalValue) {
    struct Case {
        // Runs before the action starts, so a relative action shows its starting value in the
        // result: moveBy from 1, 1 by 10, -5 ends at 11, -4, and scaleBy multiplies, 1.5 by 2 to
        // 3.
        const char* setup;
        const char* action;
        const char* check;
        // Compared as text. Without round() in the check the action has to land exactly on its
        // target, since a leftover fraction would be printed.
        const char* expected;
        int frames = 60;  // one second
    };
    // Short counts pick out one moment. After 15 frames a 0.5 second action is half done, so a
    // single hop of height 20 is 15 across and 20 up. The delay of 0.5 is still there after 29
    // frames and gone after 30. repeatForever does not end: four quarter turns in 60 frames make
    // 360, with one action still running.
    const Case cases[] = {
        {"", "Action.moveTo(0.5, 100, 50)", "n:getPosition()", "100 50"},
        {"n:setPosition(1, 1)", "Action.moveBy(0.5, 10, -5)", "n:getPosition()", "11 -4"},
        {"", "Action.jumpBy(0.5, 30, 0, 20, 2)", "n:getPosition()", "30 0"},
        {"", "Action.jumpBy(0.5, 30, 0, 20, 1)", "round(n:getPosition())", "15 20", 15},  // the top of the hop
        {"", "Action.scaleTo(0.5, 2)", "n:getScaleX(), n:getScaleY()", "2 2"},
        {"", "Action.scaleTo(0.5, 2, 3)", "n:getScaleX(), n:getScaleY()", "2 3"},
        {"n:setScale(1.5)", "Action.scaleBy(0.5, 2)", "n:getScaleX(), n:getScaleY()", "3 3"},
        {"", "Action.scaleBy(0.5, 2, 0.5)", "n:getScaleX(), n:getScaleY()", "2 0.5"},
        {"", "Action.rotateTo(0.5, 270)", "n:getRotation()", "270"},
        {"", "Action.rotateBy(0.5, 450)", "n:getRotation()", "450"},
        {"n:setOpacity(0)", "Action.fadeIn(0.5)", "n:getOpacity()", "255"},
        {"", "Action.fadeOut(0.5)", "n:getOpacity()", "0"},
        {"", "Action.fadeTo(0.5, 100)", "n:getOpacity()", "100"},
        {"", "Action.tintTo(0.5, 10, 20, 30)", "n:getColor()", "10 20 30"},
        {"", "Action.blink(0.5, 3)", "n:isVisible(), n:getNumberOfRunningActions()", "true 0"},
        {"", "Action.delay(0.5)", "n:getNumberOfRunningActions()", "1", 29},
        {"", "Action.delay(0.5)", "n:getNumberOfRunningActions()", "0", 30},
        {"n:setVisible(false)", "Action.show()", "n:isVisible()", "true", 1},
        {"", "Action.hide()", "n:isVisible()", "false", 1},
        {"", "Action.removeSelf()", "n:getParent(), n:getNumberOfRunningActions()", "nil 0", 1},
        {"", "Action.removeSelf(false)", "n:getParent()", "nil", 1},
        {"", "Action.sequence(Action.moveBy(0.25, 10, 0), Action.moveBy(0.25, 0, 10))", "n:getPosition()", "10 10"},
        {"", "Action.spawn(Action.moveTo(0.5, 5, 6), Action.fadeTo(0.25, 0))", "n:getOpacity(), n:getPosition()",
         "0 5 6"},
        {"", "Action.rep(Action.moveBy(0.1, 1, 2), 3)", "n:getPosition()", "3 6"},
        {"", "Action.repeatForever(Action.rotateBy(0.25, 90))", "round(n:getRotation(), n:getNumberOfRunningActions())",
         "360 1"},
        {"", "Action.easeIn(Action.moveTo(0.5, 100, 0), 2)", "round(n:getPosition())", "25 0", 15},  // 0.5 ^ 2
        {"", "Action.easeIn(Action.moveTo(0.5, 100, 0), 2)", "n:getPosition()", "100 0"},
        {"", "Action.easeOut(Action.moveTo(0.5, 100, 0), 3)", "n:getPosition()", "100 0"},
        {"", "Action.easeInOut(Action.moveTo(0.5, 100, 0), 2)", "n:getPosition()", "100 0"},
        {"", "Action.easeBounceOut(Action.moveTo(0.5, 100, 0))", "n:getPosition()", "100 0"},
        {"", "Action.easeBackOut(Action.moveTo(0.5, 100, 0))", "n:getPosition()", "100 0"},
    };
    for (const Case& c : cases) {
        run(std::string("n = Node.create() scene:addChild(n) ") + c.setup + " n:runAction(" + c.action + ")");
        frames(c.frames);
        EXPECT_EQ(values(c.check), c.expected) << c.action << " after " << c.frames << " frames";
        // The removeSelf cases have already left the scene, so this call must also succeed on a
        // node without a parent.
        run("n:removeFromParent()");
    }
}

TEST_F(ActionBindingsTest, ACallFuncAtTheEndOfASequenceRunsInTheFrameTheMoveEnds) {
    // changeWidth belongs to LayerColor, so the callback fails if its argument arrives as a plain
    // Node. rawequal asks for the very userdata that the script holds in w.
    run("w = LayerColor.create(0, 0, 0, 0, 10, 10) scene:addChild(w) "
        "returned = w:runAction(Action.sequence(Action.moveTo(0.5, 100, 0), Action.callFunc(function(node) "
        "  node:changeWidth(20) note('done', rawequal(node, w), node:getPosition()) end)))");
    // runAction hands back the running action, and the instant callFunc adds nothing to the 0.5 of
    // the move.
    EXPECT_EQ(values("returned:getDuration(), w:getNumberOfRunningActions()"), "0.5 1");
    // One frame short of the half second, so nothing may be noted yet. The 30th frame ends the
    // move and must run the callFunc too, with the node already at 100, 0.
    frames(29);
    EXPECT_EQ(journal_.take(), "");
    frame();
    EXPECT_EQ(journal_.take(), "done true 100 0") << "called with its node, as its bound type";
    EXPECT_EQ(values("w:getContentSize()"), "20 10");
    frames(5);
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(ActionBindingsTest, TaggedActionsCanBeFoundAndStopped) {
    run("n = Node.create() scene:addChild(n) "
        "a = Action.sequence(Action.delay(0.1), Action.callFunc(function() note('a') end)) a:setTag(5) "
        "b = Action.sequence(Action.delay(0.1), Action.callFunc(function() note('b') end)) "
        "n:runAction(a) n:runAction(b)");
    // An action without a tag reports -1, which is why only a is found by tag 5.
    EXPECT_EQ(values("a:getTag(), b:getTag(), n:getActionByTag(5) == a, n:getNumberOfRunningActions()"),
              "5 -1 true 2");
    run("n:stopActionByTag(5)");
    // Both delays are 6 frames long, so 10 frames give the remaining action time to note itself
    // and would show a stopped one that still ran.
    frames(10);
    EXPECT_EQ(journal_.take(), "b");

    // A stopped action can be run again, here together with an endless one, so stopAllActions has
    // two to stop.
    run("n:runAction(a) n:runAction(Action.repeatForever(Action.delay(1))) n:stopAllActions()");
    EXPECT_EQ(values("n:getNumberOfRunningActions(), n:getActionByTag(5)"), "0 nil");
    run("n:runAction(a) n:stopAction(a)");
    frames(10);
    EXPECT_EQ(journal_.take(), "");
    EXPECT_EQ(values("Action.repeatForever(Action.delay(1)):getDuration()"), "nil");
}

TEST_F(ActionBindingsTest, NothingIsCalledIntoAClosedEngine) {
    // Lies under the script's layer and shows who gets a touch: it notes nothing while the
    // script's handler claims the tap, and gets the tap once that handler is gone.
    auto* below = ProbeLayer::create(journal_, "below");
    below->setTouchEnabled(true);
    scene()->addChild(below);
    // Drops whatever the probe wrote while it was being added.
    journal_.take();
    run("n = Node.create() scene:addChild(n, 0, 7) "
        "n:runAction(Action.sequence(Action.delay(0.1), Action.callFunc(function() note('late') end))) "
        "n:runAction(Action.repeatForever(Action.sequence(Action.delay(0.2), Action.callFunc(function() note('tick') end)))) "
        "layer = Layer.create() scene:addChild(layer) layer:setTouchEnabled(true) "
        "layer:registerScriptTouchHandler(function(kind) note('touch', kind) return true end)");
    // Fewer than the 6 frames of the shorter delay, so both callbacks are still due when the
    // engine closes.
    frames(3);
    director()->getTouchDispatcher()->tap(Vec2(5, 5));
    EXPECT_EQ(journal_.take(), "touch 0 touch 2");

    closeEngine();
    // Half a second takes both sequences past their callFunc, the endless one twice, at 0.2 and
    // 0.4.
    frames(30);
    director()->getTouchDispatcher()->tap(Vec2(5, 5));
    EXPECT_EQ(journal_.take(), "below.began below.ended") << "no callback ran and the handler is gone";
    EXPECT_TRUE(log_.contains("lua: callback into a closed script engine not made"));
    ASSERT_NE(scene()->getChildByTag(7), nullptr) << "the scene still holds the script's node";
    EXPECT_EQ(scene()->getChildByTag(7)->getNumberOfRunningActions(), 1u) << "the endless action carries on, mute";
}

}  // namespace
}  // namespace zorvi::testing
