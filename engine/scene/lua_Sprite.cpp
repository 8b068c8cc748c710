// Script access to Sprite: a picture by its file name (resolved as every picture is), a part
// of it, and flips. Rectangles are in the picture's pixels, origin at its top-left.
#include "engine/scene/Sprite.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

Sprite* self(lua_State* L) { return toRef<Sprite>(L, 1, "Sprite"); }

// create() is an empty sprite; create(file[, x, y, width, height]) is nil when the picture is
// missing (logged).
int create(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        luaPushNode(L, Sprite::create());
        return 1;
    }
    const char* file = luaL_checkstring(L, 1);
    const Rect rect = luaOptRect(L, 2);
    luaPushNode(L, lua_isnoneornil(L, 2) ? Sprite::create(file) : Sprite::create(file, rect));
    return 1;
}

// True when the picture was found; otherwise the sprite keeps what it showed.
int setPicture(lua_State* L) {
    lua_pushboolean(L, self(L)->setPicture(luaL_checkstring(L, 2)));
    return 1;
}

int getPicture(lua_State* L) {
    lua_pushstring(L, self(L)->getPictureName().c_str());
    return 1;
}

int setTextureRect(lua_State* L) {
    Sprite* sprite = self(L);
    luaL_checknumber(L, 2);
    sprite->setTextureRect(luaOptRect(L, 2));
    return 0;
}

int getTextureRect(lua_State* L) {
    const Rect& r = self(L)->getTextureRect();
    luaPushPair(L, r.origin.x, r.origin.y);
    return 2 + luaPushPair(L, r.size.width, r.size.height);
}

int setFlipX(lua_State* L) {
    self(L)->setFlipX(luaCheckFlag(L, 2));
    return 0;
}

int setFlipY(lua_State* L) {
    self(L)->setFlipY(luaCheckFlag(L, 2));
    return 0;
}

int isFlipX(lua_State* L) {
    lua_pushboolean(L, self(L)->isFlipX());
    return 1;
}

int isFlipY(lua_State* L) {
    lua_pushboolean(L, self(L)->isFlipY());
    return 1;
}

const luaL_Reg functions[] = {
    {"create", create},
    {"setPicture", setPicture},
    {"getPicture", getPicture},
    {"setTextureRect", setTextureRect},
    {"getTextureRect", getTextureRect},
    {"setFlipX", setFlipX},
    {"setFlipY", setFlipY},
    {"isFlipX", isFlipX},
    {"isFlipY", isFlipY},
    {nullptr, nullptr},
};

const LuaBindings::TypeRegistration type({"Sprite", "Node", functions});

}  // namespace
}  // namespace zorvi
