// Script access to Scale9Sprite: a picture stretched in nine slices (message window frames).
// Its size is the node's content size; insets are in the picture's pixels, origin top-left.
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

Scale9Sprite* self(lua_State* L) { return toRef<Scale9Sprite>(L, 1, "Scale9Sprite"); }

// create(file[, insetX, insetY, insetWidth, insetHeight]): the whole picture, the centre slice
// at the insets (the middle thirds without them); nil when the picture is missing (logged).
int create(lua_State* L) {
    const char* file = luaL_checkstring(L, 1);
    luaPushNode(L, Scale9Sprite::create(file, Rect(), luaOptRect(L, 2)));
    return 1;
}

int setCapInsets(lua_State* L) {
    Scale9Sprite* sprite = self(L);
    luaL_checknumber(L, 2);
    sprite->setCapInsets(luaOptRect(L, 2));
    return 0;
}

int getOriginalSize(lua_State* L) {
    const Size size = self(L)->getOriginalSize();
    return luaPushPair(L, size.width, size.height);
}

const luaL_Reg functions[] = {
    {"create", create},
    {"setCapInsets", setCapInsets},
    {"getOriginalSize", getOriginalSize},
    {nullptr, nullptr},
};

const LuaBindings::TypeRegistration type({"Scale9Sprite", "Node", functions});

}  // namespace
}  // namespace zorvi
