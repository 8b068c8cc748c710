// Script access to Node: the tree, the transform, what the node shows and its actions.
// Points are window points with the origin at the bottom-left; angles are degrees, clockwise.
#include "engine/scene/lua_Node.h"

#include "engine/actions/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {

// A type missing from this list gets the name of its nearest listed base, so a new type must be
// placed above the class it derives from. A null pointer fails every cast and gives "Node".
const char* luaNodeTypeName(const Node* node) {
    // Most derived first.
    if (dynamic_cast<const Label*>(node)) return "Label";
    if (dynamic_cast<const Scale9Sprite*>(node)) return "Scale9Sprite";
    if (dynamic_cast<const Sprite*>(node)) return "Sprite";
    // A LayerColor would also pass the Layer test, so testing Layer first would hide its own name.
    if (dynamic_cast<const LayerColor*>(node)) return "LayerColor";
    if (dynamic_cast<const Layer*>(node)) return "Layer";
    return "Node";
}

// The name comes from the object's real class, not the static Node type, so a Label fetched with
// getChildByTag is still pushed as "Label".
void luaPushNode(lua_State* L, Node* node) { LuaBindings::pushRef(L, node, luaNodeTypeName(node)); }

// luaL_checknumber also accepts a string that converts to a number and raises a Lua error for
// anything else, so callers need no check of their own.
float luaCheckFloat(lua_State* L, int index) { return static_cast<float>(luaL_checknumber(L, index)); }
int luaCheckInt(lua_State* L, int index) { return static_cast<int>(luaL_checkinteger(L, index)); }

uint8_t luaCheckByte(lua_State* L, int index) {
    const lua_Integer value = luaL_checkinteger(L, index);
    // Checked before narrowing: as a uint8_t, 256 would wrap to 0 and -1 to 255.
    if (value < 0 || value > 255) {
        // luaL_argerror does not return, so the final cast sees only values in range. The %d of
        // lua_pushfstring takes an int, hence the cast here.
        luaL_argerror(L, index, lua_pushfstring(L, "0-255 expected, got %d", static_cast<int>(value)));
    }
    return static_cast<uint8_t>(value);
}

Color3B luaCheckColor3B(lua_State* L, int index) {
    // Takes three consecutive arguments: with r at index 2, g is at 3 and b at 4. Their evaluation
    // order is unspecified, so with several bad components any of them may be the one reported.
    return Color3B(luaCheckByte(L, index), luaCheckByte(L, index + 1), luaCheckByte(L, index + 2));
}

bool luaCheckFlag(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) != 0;
    case LUA_TNUMBER:
        // In Lua the number 0 is true, so lua_toboolean would not do here: this makes 0 false and
        // other numbers true.
        return lua_tonumber(L, index) != 0;
    default:
        luaL_argerror(L, index, lua_pushfstring(L, "boolean expected, got %s", luaL_typename(L, index)));
        return false;
    }
}

bool luaOptFlag(lua_State* L, int index, bool fallback) {
    // Only an absent or nil argument takes the fallback; an explicit false is passed through, and
    // a wrong type is still an error.
    return lua_isnoneornil(L, index) ? fallback : luaCheckFlag(L, index);
}

Rect luaOptRect(lua_State* L, int index) {
    // The first component decides: absent or nil gives the default Rect, anything else makes all
    // four numbers required.
    if (lua_isnoneornil(L, index)) return Rect();
    return Rect(luaCheckFloat(L, index), luaCheckFloat(L, index + 1), luaCheckFloat(L, index + 2),
                luaCheckFloat(L, index + 3));
}

int luaPushPair(lua_State* L, float first, float second) {
    lua_pushnumber(L, first);
    lua_pushnumber(L, second);
    // The count is returned so that a binding can end with return luaPushPair(...).
    return 2;
}

namespace {

Node* self(lua_State* L) { return toRef<Node>(L, 1, "Node"); }

// Methods that read or write one value: node:getScale(), node:setTag(3).
template <auto method>
int getNumber(lua_State* L) {
    // The member pointer is a template argument, so each instantiation is a plain function that
    // fits a luaL_Reg entry. The cast lets getters of different numeric types share it.
    lua_pushnumber(L, static_cast<lua_Number>((self(L)->*method)()));
    return 1;
}
template <auto method>
int getInteger(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>((self(L)->*method)()));
    return 1;
}
template <auto method>
int getFlag(lua_State* L) {
    lua_pushboolean(L, (self(L)->*method)());
    return 1;
}
template <auto method>
int setNumber(lua_State* L) {
    (self(L)->*method)(luaCheckFloat(L, 2));
    return 0;
}
template <auto method>
int setInteger(lua_State* L) {
    (self(L)->*method)(luaCheckInt(L, 2));
    return 0;
}

int create(lua_State* L) {
    luaPushNode(L, Node::create());
    return 1;
}

// --- tree ----------------------------------------------------------------------------------

int addChild(lua_State* L) {
    Node* node = self(L);
    Node* child = toRef<Node>(L, 2, "Node");
    // The fourth argument is looked at only when the third is given.
    if (lua_isnoneornil(L, 3)) {
        node->addChild(child);
    } else if (lua_isnoneornil(L, 4)) {
        node->addChild(child, luaCheckInt(L, 3));
    } else {
        node->addChild(child, luaCheckInt(L, 3), luaCheckInt(L, 4));
    }
    return 0;
}

int removeChild(lua_State* L) {
    // Cleanup is on unless the script passes false or 0.
    self(L)->removeChild(toRef<Node>(L, 2, "Node"), luaOptFlag(L, 3, true));
    return 0;
}

int removeChildByTag(lua_State* L) {
    self(L)->removeChildByTag(luaCheckInt(L, 2), luaOptFlag(L, 3, true));
    return 0;
}

int removeFromParent(lua_State* L) {
    self(L)->removeFromParentAndCleanup(luaOptFlag(L, 2, true));
    return 0;
}

int removeAllChildren(lua_State* L) {
    self(L)->removeAllChildrenWithCleanup(luaOptFlag(L, 2, true));
    return 0;
}

int getChildByTag(lua_State* L) {
    luaPushNode(L, self(L)->getChildByTag(luaCheckInt(L, 2)));
    return 1;
}

int getChildren(lua_State* L) {
    const auto& children = self(L)->getChildren();
    // A new table is filled on each call, so changing it in a script does not change the node's
    // children.
    lua_createtable(L, static_cast<int>(children.size()), 0);
    int i = 0;
    for (Node* child : children) {
        luaPushNode(L, child);
        // The pushed child is on top and the table just below it at -2; lua_rawseti pops the
        // child, so the stack does not grow. Pre-increment makes the indices start at 1, as Lua
        // arrays do: three children get 1, 2 and 3.
        lua_rawseti(L, -2, ++i);
    }
    return 1;
}

int getParent(lua_State* L) {
    luaPushNode(L, self(L)->getParent());
    return 1;
}

// --- transform -----------------------------------------------------------------------------

int setPosition(lua_State* L) {
    self(L)->setPosition(luaCheckFloat(L, 2), luaCheckFloat(L, 3));
    return 0;
}

int getPosition(lua_State* L) {
    const Vec2& p = self(L)->getPosition();
    return luaPushPair(L, p.x, p.y);
}

int setAnchorPoint(lua_State* L) {
    self(L)->setAnchorPoint(Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)));
    return 0;
}

int getAnchorPoint(lua_State* L) {
    const Vec2& a = self(L)->getAnchorPoint();
    return luaPushPair(L, a.x, a.y);
}

int setContentSize(lua_State* L) {
    self(L)->setContentSize(Size(luaCheckFloat(L, 2), luaCheckFloat(L, 3)));
    return 0;
}

int getContentSize(lua_State* L) {
    const Size& s = self(L)->getContentSize();
    return luaPushPair(L, s.width, s.height);
}

int getBoundingBox(lua_State* L) {
    const Rect box = self(L)->getBoundingBox();
    luaPushPair(L, box.origin.x, box.origin.y);
    // Four results in the order x, y, width, height: the 2 counts the pair pushed above, the call
    // adds the other 2.
    return 2 + luaPushPair(L, box.size.width, box.size.height);
}

int convertToNodeSpace(lua_State* L) {
    const Vec2 p = self(L)->convertToNodeSpace(Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)));
    return luaPushPair(L, p.x, p.y);
}

int convertToWorldSpace(lua_State* L) {
    const Vec2 p = self(L)->convertToWorldSpace(Vec2(luaCheckFloat(L, 2), luaCheckFloat(L, 3)));
    return luaPushPair(L, p.x, p.y);
}

// --- appearance ----------------------------------------------------------------------------

int setVisible(lua_State* L) {
    self(L)->setVisible(luaCheckFlag(L, 2));
    return 0;
}

int setOpacity(lua_State* L) {
    self(L)->setOpacity(luaCheckByte(L, 2));
    return 0;
}

int setColor(lua_State* L) {
    self(L)->setColor(luaCheckColor3B(L, 2));
    return 0;
}

int getColor(lua_State* L) {
    const Color3B& c = self(L)->getColor();
    // Three separate results, not a table, so local r, g, b = node:getColor() works.
    lua_pushinteger(L, c.r);
    lua_pushinteger(L, c.g);
    lua_pushinteger(L, c.b);
    return 3;
}

// --- actions -------------------------------------------------------------------------------

int runAction(lua_State* L) {
    Node* node = self(L);
    Action* action = toRef<Action>(L, 2, "Action");
    node->runAction(action);
    // Extra arguments are cut off so that argument 2 is on top, where return 1 picks it up.
    lua_settop(L, 2);  // the action, for chaining
    return 1;
}

int stopAction(lua_State* L) {
    self(L)->stopAction(toRef<Action>(L, 2, "Action"));
    return 0;
}

int stopActionByTag(lua_State* L) {
    self(L)->stopActionByTag(luaCheckInt(L, 2));
    return 0;
}

int stopAllActions(lua_State* L) {
    self(L)->stopAllActions();
    return 0;
}

int getActionByTag(lua_State* L) {
    // Pushed under the general name "Action" whatever its concrete class, unlike nodes, which
    // luaNodeTypeName tells apart.
    LuaBindings::pushRef(L, self(L)->getActionByTag(luaCheckInt(L, 2)), "Action");
    return 1;
}

// Single-number accessors use the templates; setOpacity is written out because it needs the 0-255
// check, which setInteger lacks. The null pair ends the list.
const luaL_Reg functions[] = {
    {"create", create},
    {"addChild", addChild},
    {"removeChild", removeChild},
    {"removeChildByTag", removeChildByTag},
    {"removeFromParent", removeFromParent},
    {"removeAllChildren", removeAllChildren},
    {"getChildByTag", getChildByTag},
    {"getChildren", getChildren},
    {"getChildrenCount", getInteger<&Node::getChildrenCount>},
    {"getParent", getParent},
    {"setTag", setInteger<&Node::setTag>},
    {"getTag", getInteger<&Node::getTag>},
    {"setZOrder", setInteger<&Node::setZOrder>},
    {"getZOrder", getInteger<&Node::getZOrder>},
    {"setPosition", setPosition},
    {"getPosition", getPosition},
    {"setPositionX", setNumber<&Node::setPositionX>},
    {"setPositionY", setNumber<&Node::setPositionY>},
    {"setAnchorPoint", setAnchorPoint},
    {"getAnchorPoint", getAnchorPoint},
    {"setContentSize", setContentSize},
    {"getContentSize", getContentSize},
    {"setScale", setNumber<&Node::setScale>},
    {"setScaleX", setNumber<&Node::setScaleX>},
    {"setScaleY", setNumber<&Node::setScaleY>},
    {"getScale", getNumber<&Node::getScale>},
    {"getScaleX", getNumber<&Node::getScaleX>},
    {"getScaleY", getNumber<&Node::getScaleY>},
    {"setRotation", setNumber<&Node::setRotation>},
    {"getRotation", getNumber<&Node::getRotation>},
    {"getBoundingBox", getBoundingBox},
    {"convertToNodeSpace", convertToNodeSpace},
    {"convertToWorldSpace", convertToWorldSpace},
    {"setVisible", setVisible},
    {"isVisible", getFlag<&Node::isVisible>},
    {"setOpacity", setOpacity},
    {"getOpacity", getInteger<&Node::getOpacity>},
    {"setColor", setColor},
    {"getColor", getColor},
    {"runAction", runAction},
    {"stopAction", stopAction},
    {"stopActionByTag", stopActionByTag},
    {"stopAllActions", stopAllActions},
    {"getActionByTag", getActionByTag},
    {"getNumberOfRunningActions", getInteger<&Node::getNumberOfRunningActions>},
    {nullptr, nullptr},
};

// The null second field means no parent type, while Layer and Label give "Node" in that place.
const LuaBindings::TypeRegistration type({"Node", nullptr, functions});

}  // namespace
}  // namespace zorvi
