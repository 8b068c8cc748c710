#pragma once
// Helpers shared by the bindings of nodes and actions (lua_Node.cpp and the files beside it).
//
// Nodes reach scripts with the binding type of their most derived bound class, so a script
// that gets a node back from the engine (getChildByTag, getParent, an action's callback) can
// call the methods of what it really is. A game class derived from Layer arrives as "Layer".
#include <cstdint>

#include <lua.hpp>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace zorvi {

class Node;

// "Label", "Scale9Sprite", "Sprite", "LayerColor", "Layer" or "Node": the most derived bound
// class of `node`.
const char* luaNodeTypeName(const Node* node);
// Pushes `node` as userdata of luaNodeTypeName(node); nil for null.
void luaPushNode(lua_State* L, Node* node);

// Checked arguments; a wrong value is a Lua error in the calling script.
float luaCheckFloat(lua_State* L, int index);
int luaCheckInt(lua_State* L, int index);
// An integer 0-255 (opacity, colour channel).
uint8_t luaCheckByte(lua_State* L, int index);
// Three bytes at index, index + 1, index + 2.
Color3B luaCheckColor3B(lua_State* L, int index);
// A boolean, or a number (non-zero is true): scripts often pass 0 and 1, and 0 is true in Lua.
bool luaCheckFlag(lua_State* L, int index);
// luaCheckFlag, or `fallback` when the argument is absent or nil.
bool luaOptFlag(lua_State* L, int index, bool fallback);
// x, y, width, height at index .. index + 3; an empty rectangle when the first is absent or nil.
Rect luaOptRect(lua_State* L, int index);

// Pushes two numbers (x and y, width and height) and returns 2, the count a native returns.
int luaPushPair(lua_State* L, float first, float second);

}  // namespace zorvi
