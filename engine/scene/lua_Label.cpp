// Script access to Label: UTF-8 text in a font (names such as "arial" map to the system's
// fonts), measured as the engine measures every label. Sizes are points, used as given.
// Alignments are the strings "left", "center", "right" and "top", "center", "bottom".
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

Label* self(lua_State* L) { return toRef<Label>(L, 1, "Label"); }

const char* const kHorizontal[] = {"left", "center", "right", nullptr};
const char* const kVertical[] = {"top", "center", "bottom", nullptr};

TextHAlignment optHorizontal(lua_State* L, int index) {
    return static_cast<TextHAlignment>(luaL_checkoption(L, index, "left", kHorizontal));
}

TextVAlignment optVertical(lua_State* L, int index) {
    return static_cast<TextVAlignment>(luaL_checkoption(L, index, "top", kVertical));
}

// create(text, font, size[, width, height[, hAlign[, vAlign]]]); a box of 0 x 0 (the default)
// fits the text, a width wraps it.
int create(lua_State* L) {
    const char* text = luaL_checkstring(L, 1);
    const char* font = luaL_checkstring(L, 2);
    const float size = luaCheckFloat(L, 3);
    Size box;
    if (!lua_isnoneornil(L, 4)) box = Size(luaCheckFloat(L, 4), luaCheckFloat(L, 5));
    luaPushNode(L, Label::create(text, font, size, box, optHorizontal(L, 6), optVertical(L, 7)));
    return 1;
}

int setString(lua_State* L) {
    Label* label = self(L);
    std::size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    label->setString(std::string(text, length));
    return 0;
}

int getString(lua_State* L) {
    const std::string& text = self(L)->getString();
    lua_pushlstring(L, text.data(), text.size());
    return 1;
}

int setFontName(lua_State* L) {
    self(L)->setFontName(luaL_checkstring(L, 2));
    return 0;
}

int getFontName(lua_State* L) {
    lua_pushstring(L, self(L)->getFontName().c_str());
    return 1;
}

int setFontSize(lua_State* L) {
    self(L)->setFontSize(luaCheckFloat(L, 2));
    return 0;
}

int getFontSize(lua_State* L) {
    lua_pushnumber(L, self(L)->getFontSize());
    return 1;
}

int setDimensions(lua_State* L) {
    self(L)->setDimensions(Size(luaCheckFloat(L, 2), luaCheckFloat(L, 3)));
    return 0;
}

int getDimensions(lua_State* L) {
    const Size& box = self(L)->getDimensions();
    return luaPushPair(L, box.width, box.height);
}

int setHorizontalAlignment(lua_State* L) {
    Label* label = self(L);
    luaL_checkstring(L, 2);
    label->setHorizontalAlignment(optHorizontal(L, 2));
    return 0;
}

int setVerticalAlignment(lua_State* L) {
    Label* label = self(L);
    luaL_checkstring(L, 2);
    label->setVerticalAlignment(optVertical(L, 2));
    return 0;
}

// setTextColor(r, g, b[, a]): the fill with its own alpha (default opaque).
int setTextColor(lua_State* L) {
    Label* label = self(L);
    const Color3B rgb = luaCheckColor3B(L, 2);
    label->setTextColor(Color4B(rgb, lua_isnoneornil(L, 5) ? 255 : luaCheckByte(L, 5)));
    return 0;
}

// enableStroke(r, g, b, width): an opaque outline `width` points wide.
int enableStroke(lua_State* L) {
    Label* label = self(L);
    const Color3B rgb = luaCheckColor3B(L, 2);
    label->enableStroke(rgb, luaCheckFloat(L, 5));
    return 0;
}

int disableStroke(lua_State* L) {
    self(L)->disableStroke();
    return 0;
}

int isStrokeEnabled(lua_State* L) {
    lua_pushboolean(L, self(L)->isStrokeEnabled());
    return 1;
}

const luaL_Reg functions[] = {
    {"create", create},
    {"setString", setString},
    {"getString", getString},
    {"setFontName", setFontName},
    {"getFontName", getFontName},
    {"setFontSize", setFontSize},
    {"getFontSize", getFontSize},
    {"setDimensions", setDimensions},
    {"getDimensions", getDimensions},
    {"setHorizontalAlignment", setHorizontalAlignment},
    {"setVerticalAlignment", setVerticalAlignment},
    {"setTextColor", setTextColor},
    {"enableStroke", enableStroke},
    {"disableStroke", disableStroke},
    {"isStrokeEnabled", isStrokeEnabled},
    {nullptr, nullptr},
};

const LuaBindings::TypeRegistration type({"Label", "Node", functions});

}  // namespace
}  // namespace zorvi
