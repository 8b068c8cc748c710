// Script access to the engine log: `log(...)`, and `print(...)` sent to the same place so
// that nothing a script prints bypasses the log. Arguments are joined with tabs, as print does.
#include <string>

#include <lua.hpp>

#include "engine/base/Log.h"
#include "engine/script/LuaBindings.h"

namespace zorvi {
namespace {

std::string describe(lua_State* L, int index) {
    if (luaL_callmeta(L, index, "__tostring")) {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        std::string text = s ? std::string(s, len) : std::string("(__tostring gave no string)");
        lua_pop(L, 1);
        return text;
    }
    switch (lua_type(L, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        lua_pushvalue(L, index);  // converting a copy leaves the argument a number
        std::size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        std::string text(s, len);
        lua_pop(L, 1);
        return text;
    }
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNIL:
        return "nil";
    default: {
        const char* text = lua_pushfstring(L, "%s: %p", luaL_typename(L, index), lua_topointer(L, index));
        std::string copy(text);
        lua_pop(L, 1);
        return copy;
    }
    }
}

int luaLog(lua_State* L) {
    std::string line;
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) line += '\t';
        line += describe(L, i);
    }
    log("%s", line.c_str());
    return 0;
}

void install(lua_State* L) {
    lua_register(L, "log", luaLog);
    lua_register(L, "print", luaLog);
}

const LuaBindings::Registration registration("log", install);

}  // namespace
}  // namespace zorvi
