// Script access to actions: one binding type "Action" whose class table holds the
// constructors (Action.moveTo(0.5, 100, 200)) and whose objects have setTag/getTag.
//
// Durations are seconds. Composites take actions of a known duration; repeatForever runs
// until stopped, so it can only be run on a node, not put in a sequence, a spawn, a repeat or
// an ease (a clear script error). An action runs on one node at a time: build one per use.
// callFunc's function is called with the node; it is never called once its engine is closed.
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/scene/Node.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"
#include "engine/script/LuaCallback.h"

namespace zorvi {
namespace {

// Objects are pushed, checked and registered under this one name, so all three uses must stay the
// same.
constexpr const char* kType = "Action";


// Returns 1, the number of results Lua takes from the stack, so a constructor can end with `return
// push(...)`.
int push(lua_State* L, Action* action) {
    LuaBindings::pushRef(L, action, kType);
    return 1;
}

// toRef() deals with the type of the script value; the cast then turns away RepeatForever, which
// derives from Action directly. luaL_argerror() does not return, so callers never get null.
FiniteTimeAction* checkFinite(lua_State* L, int index) {
    auto* action = dynamic_cast<FiniteTimeAction*>(toRef<Action>(L, index, kType));
    if (!action) luaL_argerror(L, index, "an action of known duration expected, got repeatForever");
    return action;
}

// Narrower than checkFinite(): the eases need an action that has progress to reshape, so instant
// actions are refused as well.
ActionInterval* checkInterval(lua_State* L, int index) {
    auto* action = dynamic_cast<ActionInterval*>(toRef<Action>(L, index, kType));
    if (!action) luaL_argerror(L, index, "an action with a duration expected, got an instant one or repeatForever");
    return action;
}

// Every argument, at least one.
std::vector<FiniteTimeAction*> checkFiniteList(lua_State* L) {
    const int n = lua_gettop(L);
    // Reported as argument 1, the first one missing.
    if (n == 0) luaL_argerror(L, 1, "Action expected, got no value");
    std::vector<FiniteTimeAction*> actions;
    actions.reserve(static_cast<std::size_t>(n));
    // Keeps the order of the script's arguments. A bad one raises the error with its own position,
    // so a wrong third action is reported as argument 3.
    for (int i = 1; i <= n; ++i) actions.push_back(checkFinite(L, i));
    return actions;
}

// --- over a duration -----------------------------------------------------------------------

int moveTo(lua_State* L) { return push(L, MoveTo::create(luaCheckFloat(L, 1), Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)))); }
int moveBy(lua_State* L) { return push(L, MoveBy::create(luaCheckFloat(L, 1), Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)))); }

// Arguments: duration, x and y of the move, height, number of jumps.
int jumpBy(lua_State* L) {
    return push(L, JumpBy::create(luaCheckFloat(L, 1), Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)), luaCheckFloat(L, 4), luaCheckInt(L, 5)));
}

// scaleTo(d, s) or scaleTo(d, sx, sy); the same for scaleBy.
int scaleTo(lua_State* L) {
    // Read first because it also serves as the y scale: scaleTo(1, 2) scales both axes to 2,
    // scaleTo(1, 2, 3) gives 2 and 3. An explicit nil counts as left out.
    const float x = luaCheckFloat(L, 2);
    return push(L, ScaleTo::create(luaCheckFloat(L, 1), x, lua_isnoneornil(L, 3) ? x : luaCheckFloat(L, 3)));
}

int scaleBy(lua_State* L) {
    // These are factors on the scale the node has at the start: scaleBy(1, 2) on a node at 1.5
    // ends at 3.
    const float x = luaCheckFloat(L, 2);
    return push(L, ScaleBy::create(luaCheckFloat(L, 1), x, lua_isnoneornil(L, 3) ? x : luaCheckFloat(L, 3)));
}

int rotateTo(lua_State* L) { return push(L, RotateTo::create(luaCheckFloat(L, 1), luaCheckFloat(L, 2))); }
int rotateBy(lua_State* L) { return push(L, RotateBy::create(luaCheckFloat(L, 1), luaCheckFloat(L, 2))); }
int fadeIn(lua_State* L) { return push(L, FadeIn::create(luaCheckFloat(L, 1))); }
int fadeOut(lua_State* L) { return push(L, FadeOut::create(luaCheckFloat(L, 1))); }
int fadeTo(lua_State* L) { return push(L, FadeTo::create(luaCheckFloat(L, 1), luaCheckByte(L, 2))); }
int tintTo(lua_State* L) { return push(L, TintTo::create(luaCheckFloat(L, 1), luaCheckColor3B(L, 2))); }
int blink(lua_State* L) { return push(L, Blink::create(luaCheckFloat(L, 1), luaCheckInt(L, 2))); }
int delay(lua_State* L) { return push(L, DelayTime::create(luaCheckFloat(L, 1))); }

// --- at once -------------------------------------------------------------------------------

int show(lua_State* L) { return push(L, Show::create()); }
int hide(lua_State* L) { return push(L, Hide::create()); }
// The flag defaults to true when the script gives none.
int removeSelf(lua_State* L) { return push(L, RemoveSelf::create(luaOptFlag(L, 1, true))); }

int callFunc(lua_State* L) {
    LuaCallback fn = LuaCallback::fromStack(L, 1);
    // The lambda holds its own copy of the callback, since `fn` is gone when this function
    // returns, long before the action runs. The node's type name is looked up when the call
    // happens, for the node the action then runs on.
    return push(L, CallFuncN::create([fn](Node* node) { fn.call({LuaValue::object(node, luaNodeTypeName(node))}); }));
}

// --- made of other actions -----------------------------------------------------------------

int sequence(lua_State* L) { return push(L, Sequence::createWithVector(checkFiniteList(L))); }
int spawn(lua_State* L) { return push(L, Spawn::createWithVector(checkFiniteList(L))); }

// Called rep because `repeat` is a reserved word in Lua and Action.repeat would not parse.
int rep(lua_State* L) {
    FiniteTimeAction* action = checkFinite(L, 1);
    const lua_Integer times = luaL_checkinteger(L, 2);
    // Checked before the cast to unsigned, which would turn -1 into a huge count. 0 is allowed:
    // such a Repeat never starts its inner action.
    if (times < 0) luaL_argerror(L, 2, "a count of 0 or more expected");
    return push(L, Repeat::create(action, static_cast<unsigned>(times)));
}

// The result is not a FiniteTimeAction, so checkFinite() refuses it when a script tries to nest
// it, even in another repeatForever.
int repeatForever(lua_State* L) { return push(L, RepeatForever::create(checkFinite(L, 1))); }

// The first three eases take a number after the action; the bounce and back ones take the action
// alone.
int easeIn(lua_State* L) { return push(L, EaseIn::create(checkInterval(L, 1), luaCheckFloat(L, 2))); }
int easeOut(lua_State* L) { return push(L, EaseOut::create(checkInterval(L, 1), luaCheckFloat(L, 2))); }
int easeInOut(lua_State* L) { return push(L, EaseInOut::create(checkInterval(L, 1), luaCheckFloat(L, 2))); }
int easeBounceOut(lua_State* L) { return push(L, EaseBounceOut::create(checkInterval(L, 1))); }
int easeBackOut(lua_State* L) { return push(L, EaseBackOut::create(checkInterval(L, 1))); }

// --- methods -------------------------------------------------------------------------------

int setTag(lua_State* L) {
    // The tag is what the action manager compares when it looks up or removes an action by tag.
    toRef<Action>(L, 1, kType)->setTag(luaCheckInt(L, 2));
    return 0;
}

int getTag(lua_State* L) {
    lua_pushinteger(L, toRef<Action>(L, 1, kType)->getTag());
    return 1;
}

// Seconds; nil for repeatForever.
int getDuration(lua_State* L) {
    // Uses the same cast as checkFinite(), but a failed one is an answer here and not an error.
    // For a rep the value covers all its cycles: 3 times 0.5 seconds gives 1.5.
    auto* action = dynamic_cast<FiniteTimeAction*>(toRef<Action>(L, 1, kType));
    if (action) {
        lua_pushnumber(L, action->getDuration());
    } else {
        lua_pushnil(L);
    }
    return 1;
}

// Constructors and methods share this table. A method gets its object as argument 1, so
// action:setTag(5) reads the tag at index 2. The null pair marks the end of the list, so new
// functions go before it.
const luaL_Reg functions[] = {
    {"moveTo", moveTo},
    {"moveBy", moveBy},
    {"jumpBy", jumpBy},
    {"scaleTo", scaleTo},
    {"scaleBy", scaleBy},
    {"rotateTo", rotateTo},
    {"rotateBy", rotateBy},
    {"fadeIn", fadeIn},
    {"fadeOut", fadeOut},
    {"fadeTo", fadeTo},
    {"tintTo", tintTo},
    {"blink", blink},
    {"delay", delay},
    {"show", show},
    {"hide", hide},
    {"removeSelf", removeSelf},
    {"callFunc", callFunc},
    {"sequence", sequence},
    {"spawn", spawn},
    {"rep", rep},
    {"repeatForever", repeatForever},
    {"easeIn", easeIn},
    {"easeOut", easeOut},
    {"easeInOut", easeInOut},
    {"easeBounceOut", easeBounceOut},
    {"easeBackOut", easeBackOut},
    {"setTag", setTag},
    {"getTag", getTag},
    {"getDuration", getDuration},
    {nullptr, nullptr},
};

// A namespace-scope object: its constructor hands over the name and table during static
// initialization, with no call from elsewhere in this code.
const LuaBindings::TypeRegistration type({kType, nullptr, functions});

}  // namespace
}  // namespace zorvi
