// Script access to LayerColor: a layer of one RGBA colour (colour and opacity are the node's).
#include "engine/scene/LayerColor.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

LayerColor* self(lua_State* L) { return toRef<LayerColor>(L, 1, "LayerColor"); }

// create() is transparent black; create(r, g, b, a) the size of the window;
// create(r, g, b, a, width, height).
int create(lua_State* L) {
    if (lua_gettop(L) == 0) {
        luaPushNode(L, LayerColor::create());
        return 1;
    }
    const Color4B color(luaCheckColor3B(L, 1), luaCheckByte(L, 4));
    if (lua_isnoneornil(L, 5) && lua_isnoneornil(L, 6)) {
        luaPushNode(L, LayerColor::create(color));
    } else {
        luaPushNode(L, LayerColor::create(color, luaCheckFloat(L, 5), luaCheckFloat(L, 6)));
    }
    return 1;
}

int changeWidth(lua_State* L) {
    self(L)->changeWidth(luaCheckFloat(L, 2));
    return 0;
}

int changeHeight(lua_State* L) {
    self(L)->changeHeight(luaCheckFloat(L, 2));
    return 0;
}

int changeWidthAndHeight(lua_State* L) {
    self(L)->changeWidthAndHeight(luaCheckFloat(L, 2), luaCheckFloat(L, 3));
    return 0;
}

const luaL_Reg functions[] = {
    {"create", create},
    {"changeWidth", changeWidth},
    {"changeHeight", changeHeight},
    {"changeWidthAndHeight", changeWidthAndHeight},
    {nullptr, nullptr},
};

const LuaBindings::TypeRegistration type({"LayerColor", "Layer", functions});

}  // namespace
}  // namespace zorvi
