// Scripts building and reading node trees; what scripts hold and what they let go.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/script/LuaBindings.h"
#include "tests/engine/luabind/LuaBindFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// A set-up function as a scene script writes it: a message window on the layer it is given,
// with the slot of the message label at tag 3.
constexpr const char* kSetupScript = R"(
function storySetupEx(layer, lastName, firstName, love, flag)
    local w, h = Director.getWinSize()
    local window = LayerColor.create(0, 0, 0, 160, w - 40, 200)
    window:setPosition(20, 40)
    layer:addChild(window, 10, 20)

    local slot = Node.create()
    slot:setAnchorPoint(0, 1)
    slot:setPosition(10, 190)
    window:addChild(slot, 1, 3)

    local name = Node.create()
    name:setTag(4)
    name:setVisible(flag == "shown")
    window:addChild(name)

    layer:setTouchEnabled(true)
    return 640, lastName .. " " .. firstName .. " " .. love
end
)";

TEST_F(LuaBindTest, SetupScriptBuildsAMessageWindowOnTheLayerItIsGiven) {
    auto* layer = Layer::create();
    scene()->addChild(layer, 0, 10001);
    // Running the chunk only defines the global function; nothing is built until the call by name
    // below.
    run(kSetupScript);

    // The layer is passed with its bound type name, so the script can call Layer methods such as
    // setTouchEnabled on it. The 2 asks for both return values.
    LuaCallResult r = engine()->callGlobalFunction(
        "storySetupEx", {LuaValue::object(layer, "Layer"), "Doe", "Jo", "100", "hidden"}, 2);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r[0].toNumber(), 640.0);
    EXPECT_EQ(r[1].toString(), "Doe Jo 100");

    auto* window = dynamic_cast<LayerColor*>(layer->getChildByTag(20));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getZOrder(), 10);
    EXPECT_EQ(window->getColor4B(), Color4B(0, 0, 0, 160));
    // The window is 640 wide here and the script takes 40 off.
    EXPECT_EQ(window->getContentSize(), Size(600, 200));
    EXPECT_EQ(window->getPosition(), Vec2(20, 40));
    ASSERT_EQ(window->getChildrenCount(), 2u);

    Node* slot = window->getChildByTag(3);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(slot->getPosition(), Vec2(10, 190));
    EXPECT_EQ(slot->getZOrder(), 1);
    EXPECT_TRUE(slot->isRunning()) << "added to a running tree, the nodes entered it";
    // This child got its tag from setTag and was added without one, so addChild must keep a tag
    // when none is given. The flag was not "shown", so it is invisible.
    ASSERT_NE(window->getChildByTag(4), nullptr);
    EXPECT_FALSE(window->getChildByTag(4)->isVisible());
    EXPECT_TRUE(layer->isTouchEnabled());
}

// A node handed to Lua is typed by what it is, not by the getter it came from. The scene itself
// reads as Node, the nearest type the bindings have for it.
TEST_F(LuaBindTest, NodesComeBackAsTheirMostDerivedBoundType) {
    auto* node = Node::create();
    auto* layer = Layer::create();
    auto* color = LayerColor::create(Color4B(1, 2, 3, 4));
    // Plays a game class that has no binding of its own.
    auto* game = ProbeLayer::create(journal_, "game");
    game->quiet = true;
    scene()->addChild(node, 0, 1);
    scene()->addChild(layer, 0, 2);
    scene()->addChild(color, 0, 3);
    scene()->addChild(game, 0, 4);
    setGlobal("scene", scene());

    // The type is the first word of a bound object's tostring().
    runSteps({
        {"", "tostring(scene:getChildByTag(1)):match('^%w+')", "Node"},
        {"", "tostring(scene:getChildByTag(2)):match('^%w+')", "Layer"},
        {"", "tostring(scene:getChildByTag(3)):match('^%w+')", "LayerColor"},
        {"", "tostring(scene:getChildByTag(4)):match('^%w+')", "Layer"},  // a game class: its bound base
        {"", "tostring(scene:getChildByTag(3):getParent()):match('^%w+')", "Node"},
        {"", "tostring(scene:getChildren()[3]):match('^%w+')", "LayerColor"},
        {"", "tostring(Director.getRunningScene()):match('^%w+')", "Node"},
    });
    // A tag that is not there gives nil and no script error.
    EXPECT_TRUE(eval("scene:getChildByTag(99) == nil").toBoolean());

    // Handed over as a plain Node first, the same userdata gains its derived methods.
    LuaBindings::pushRef(L(), color, "Node");
    lua_setglobal(L(), "asNode");
    // changeWidth would be missing on a plain Node, and rawequal shows that both ways of reaching
    // the object lead to one userdata.
    run("local again = scene:getChildByTag(3) assert(rawequal(asNode, again)) asNode:changeWidth(50)");
    EXPECT_EQ(color->getContentSize().width, 50);
    EXPECT_TRUE(eval("rawequal(Director.getRunningScene(), scene)").toBoolean());
}

// The steps share their nodes and run in order, so each check builds on what earlier steps left:
// setPositionX(5) keeps the -4 set before it, and the bounding box relies on scale, rotation and
// anchor having been put back. Moving a step can change the numbers after it.
TEST_F(LuaBindTest, SettersAndGettersCarryTheirArguments) {
    // The conversions follow from n standing at 5, 6 with no scale, no rotation and its anchor at
    // 0, 0: the world point 15, 16 becomes 10, 10 in the node, and back again.
    setGlobal("parent", scene());
    // n starts above the layer with z order 2, so setZOrder(-3) has to move it to the front of the
    // children. The script's global keeps n usable after it is removed, which lets the last steps
    // add it again. Note that setVisible(0) hides the node, although 0 counts as true in Lua.
    run("n = Node.create() parent:addChild(n, 2, 7) layer = LayerColor.create(9, 8, 7, 6) parent:addChild(layer)");
    runSteps({
        {"n:setPosition(3, -4)", "n:getPosition()", "3 -4"},
        {"n:setPositionX(5)", "n:getPosition()", "5 -4"},
        {"n:setPositionY(6)", "n:getPosition()", "5 6"},
        {"n:setAnchorPoint(0.25, 1)", "n:getAnchorPoint()", "0.25 1"},
        {"n:setContentSize(30, 40)", "n:getContentSize()", "30 40"},
        {"n:setScale(2)", "n:getScale(), n:getScaleX(), n:getScaleY()", "2 2 2"},
        {"n:setScaleX(3) n:setScaleY(4)", "n:getScaleX(), n:getScaleY()", "3 4"},
        {"n:setScale(1) n:setRotation(90)", "n:getRotation()", "90"},
        {"n:setRotation(0) n:setAnchorPoint(0, 0)", "n:getBoundingBox()", "5 6 30 40"},
        {"", "n:convertToNodeSpace(15, 16)", "10 10"},
        {"", "n:convertToWorldSpace(10, 10)", "15 16"},
        {"n:setVisible(false)", "n:isVisible()", "false"},
        {"n:setVisible(1)", "n:isVisible()", "true"},
        {"n:setVisible(0)", "n:isVisible()", "false"},
        {"n:setOpacity(128)", "n:getOpacity()", "128"},
        {"n:setColor(1, 2, 255)", "n:getColor()", "1 2 255"},
        {"n:setTag(8)", "n:getTag(), parent:getChildByTag(8) == n", "8 true"},
        {"n:setZOrder(-3)", "n:getZOrder(), parent:getChildren()[1] == n", "-3 true"},
        {"", "parent:getChildrenCount()", "2"},
        {"", "layer:getOpacity(), layer:getColor()", "6 9 8 7"},
        {"layer:changeWidth(11) layer:changeHeight(12)", "layer:getContentSize()", "11 12"},
        {"layer:changeWidthAndHeight(13, 14)", "layer:getContentSize()", "13 14"},
        {"", "LayerColor.create(1, 1, 1, 1, 20, 30):getContentSize()", "20 30"},
        {"", "LayerColor.create():getOpacity(), Layer.create():getContentSize()", "0 640 1136"},
        {"parent:removeChildByTag(8)", "n:getParent(), parent:getChildrenCount()", "nil 1"},
        {"parent:addChild(n) n:removeFromParent()", "n:getParent()", "nil"},
        {"parent:addChild(n) parent:removeChild(n)", "n:getParent()", "nil"},
        {"parent:addChild(n) parent:removeAllChildren()", "parent:getChildrenCount()", "0"},
    });
}

TEST_F(LuaBindTest, BadArgumentsAreScriptErrorsNamingTheProblem) {
    run("n = Node.create() layer = Layer.create()");
    struct Case {
        const char* code;
        // Only a part of the message, since Lua puts the chunk name and line in front of it.
        const char* message;
    };
    // Argument numbers do not count the object before the colon, so the -1 in n:setColor(0, -1, 0)
    // is #2. Layer.setTouchEnabled is called with a dot to get a plain Node into a Layer method.
    // An endless action is refused in a sequence even in last place.
    const Case cases[] = {
        {"n:setOpacity(256)", "bad argument #1 to 'setOpacity' (0-255 expected, got 256)"},
        {"n:setColor(0, -1, 0)", "bad argument #2 to 'setColor' (0-255 expected, got -1)"},
        {"n:addChild(nil)", "(Node expected, got nil)"},
        {"n:addChild(Action.show())", "(Node expected, got Action)"},
        {"Layer.setTouchEnabled(n, true)", "(Layer expected, got Node)"},
        {"n:setVisible('yes')", "(boolean expected, got string)"},
        {"n:setPosition(1)", "(number expected, got no value)"},
        {"layer:registerScriptTouchHandler(5)", "(function expected, got number)"},
        {"LayerColor.create(1, 2, 3)", "(number expected, got no value)"},
        {"Action.sequence()", "(Action expected, got no value)"},
        {"Action.sequence(Action.show(), Action.repeatForever(Action.delay(1)))",
         "bad argument #2 to 'sequence' (an action of known duration expected, got repeatForever)"},
        {"Action.easeIn(Action.show(), 2)", "(an action with a duration expected"},
        {"Action.rep(Action.show(), -1)", "(a count of 0 or more expected)"},
        {"Action.callFunc('f')", "(function expected, got string)"},
    };
    for (const Case& c : cases) {
        // errorOf gives "" for code that succeeds, so a bad argument that is accepted fails here
        // too.
        EXPECT_NE(errorOf(c.code).find(c.message), std::string::npos) << c.code << ": " << errorOf(c.code);
    }
}

TEST_F(LuaBindTest, ANodeLivesWhileTheSceneOrAScriptHoldsIt) {
    setGlobal("scene", scene());
    // Three kinds of ownership: kept is held by the scene and the script, loose and held by the
    // script alone. Each watch notes the moment its node is destroyed.
    run("kept = Node.create() watch(kept, 'kept') scene:addChild(kept, 0, 5) "
        "loose = Node.create() watch(loose, 'loose') "
        "held = Node.create() watch(held, 'held')");
    // Node.create leaves a reference with the autorelease pool, which would keep loose alive
    // through the collection below.
    AutoreleasePool::getInstance()->drain();
    run("kept = nil loose = nil");
    // Setting a global to nil only makes its userdata garbage; a full collection is what gives up
    // the reference. The scene still holds kept, so it must not show up here.
    collectGarbage();
    EXPECT_EQ(journal_.take(), "loose~") << "only the script held it";

    closeEngine();
    EXPECT_EQ(journal_.take(), "held~") << "the closing engine lets go of what it held";
    ASSERT_NE(scene()->getChildByTag(5), nullptr);
    // The scene is the last owner by now, so removing the child destroys it at once, with no frame
    // or drain needed.
    scene()->removeChildByTag(5);
    EXPECT_EQ(journal_.take(), "kept~");
}

TEST_F(LuaBindTest, ScriptsReadTheWindowSizeAndContentScaleFactor) {
    director()->setWinSize(Size(1080, 1920));
    director()->setContentScaleFactor(640.0f / 1080);
    EXPECT_EQ(values("Director.getWinSize()"), "1080 1920");
    // The factor went in as a float and comes back as a double, so it only agrees to about seven
    // digits.
    EXPECT_NEAR(*eval("Director.getContentScaleFactor()").toNumber(), 640.0 / 1080, 1e-6);
    // A new layer takes the window size of the moment, not the 640 by 1136 that the fixture starts
    // with.
    EXPECT_EQ(values("Layer.create():getContentSize()"), "1080 1920");
}

}  // namespace
}  // namespace zorvi::testing
