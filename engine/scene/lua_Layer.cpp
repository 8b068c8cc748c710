// Script access to Layer: touch settings and the script's touch handler (ScriptTouchHandler).
#include "engine/scene/Layer.h"
#include "engine/scene/ScriptTouchHandler.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"
#include "engine/script/LuaCallback.h"

namespace zorvi {
namespace {

// A call written layer:method(x) puts the layer at index 1, so the methods' own arguments start at
// index 2.
Layer* self(lua_State* L) { return toRef<Layer>(L, 1, "Layer"); }

int create(lua_State* L) {
    luaPushNode(L, Layer::create());
    // The returned number tells Lua how many values on top of the stack are results; the setters
    // return 0.
    return 1;
}

int setTouchEnabled(lua_State* L) {
    self(L)->setTouchEnabled(luaCheckFlag(L, 2));
    return 0;
}

int isTouchEnabled(lua_State* L) {
    lua_pushboolean(L, self(L)->isTouchEnabled());
    return 1;
}

int setTouchPriority(lua_State* L) {
    Layer* layer = self(L);
    layer->setTouchPriority(luaCheckInt(L, 2));
    // Only the layer is passed on, so the new priority has to be stored in it before this call.
    ScriptTouchHandler::layerTouchSettingsChanged(L, layer);
    return 0;
}

int getTouchPriority(lua_State* L) {
    lua_pushinteger(L, self(L)->getTouchPriority());
    return 1;
}

int setSwallowsTouches(lua_State* L) {
    Layer* layer = self(L);
    layer->setSwallowsTouches(luaCheckFlag(L, 2));
    // Same order as in setTouchPriority: store the setting first, then announce it.
    ScriptTouchHandler::layerTouchSettingsChanged(L, layer);
    return 0;
}

int isSwallowsTouches(lua_State* L) {
    lua_pushboolean(L, self(L)->isSwallowsTouches());
    return 1;
}

int registerScriptTouchHandler(lua_State* L) {
    Layer* layer = self(L);
    // The callback is built from argument 2 before registerHandler is entered.
    ScriptTouchHandler::registerHandler(L, layer, LuaCallback::fromStack(L, 2));
    return 0;
}

int unregisterScriptTouchHandler(lua_State* L) {
    ScriptTouchHandler::unregisterHandler(L, self(L));
    return 0;
}

// The null pair ends the list; a new method goes above it.
const luaL_Reg functions[] = {
    {"create", create},
    {"setTouchEnabled", setTouchEnabled},
    {"isTouchEnabled", isTouchEnabled},
    {"setTouchPriority", setTouchPriority},
    {"getTouchPriority", getTouchPriority},
    {"setSwallowsTouches", setSwallowsTouches},
    {"isSwallowsTouches", isSwallowsTouches},
    {"registerScriptTouchHandler", registerScriptTouchHandler},
    {"unregisterScriptTouchHandler", unregisterScriptTouchHandler},
    {nullptr, nullptr},
};

// A namespace-scope object, constructed during static initialisation, so no function has to be
// called to create it.
const LuaBindings::TypeRegistration type({"Layer", "Node", functions});

}  // namespace
}  // namespace zorvi
