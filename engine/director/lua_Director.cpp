// Script access to the window: the table `Director` with getWinSize() -> width, height (points,
// the window's pixels), getContentScaleFactor() and getRunningScene(). Scripts read these;
// changing scenes or the factor is the game's business.
#include <lua.hpp>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

int getWinSize(lua_State* L) {
    const Size size = Director::getInstance()->getWinSize();
    return luaPushPair(L, size.width, size.height);
}

int getContentScaleFactor(lua_State* L) {
    lua_pushnumber(L, Director::getInstance()->getContentScaleFactor());
    return 1;
}

int getRunningScene(lua_State* L) {
    luaPushNode(L, Director::getInstance()->getRunningScene());
    return 1;
}

const luaL_Reg functions[] = {
    {"getWinSize", getWinSize},
    {"getContentScaleFactor", getContentScaleFactor},
    {"getRunningScene", getRunningScene},
    {nullptr, nullptr},
};

void install(lua_State* L) {
    lua_newtable(L);
    luaL_register(L, nullptr, functions);
    lua_setglobal(L, "Director");
}

const LuaBindings::Registration registration("Director", install);

}  // namespace
}  // namespace zorvi
