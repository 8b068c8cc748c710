/*
 * Copies Lua values into C++ and back. fromStack picks a representation by Lua type, push rebuilds
 * the value on a stack, and toNumber and toString read the copy without needing a Lua state. The
 * type tag decides which of the other fields counts. What cannot be copied, such as a table, is
 * kept as Other with its type name and goes back as nil.
 */
#include "engine/script/LuaValue.h"

#include <cstdio>

#include "engine/script/LuaBindings.h"

namespace zorvi {

LuaValue::LuaValue(const char* s) {
    if (s) {
        type_ = Type::String;
        string_ = s;
    }
}

LuaValue LuaValue::object(Ref* object, const char* typeName) {
    LuaValue v;
    if (object) {
        v.type_ = Type::Object;
        v.object_.reset(object);
        v.typeName_ = typeName ? typeName : "";
    }
    return v;
}

LuaValue LuaValue::fromStack(lua_State* L, int index) {
    LuaValue v;
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
        break;
    case LUA_TBOOLEAN:
        v = LuaValue(lua_toboolean(L, index) != 0);
        break;
    case LUA_TNUMBER:
        v = LuaValue(static_cast<double>(lua_tonumber(L, index)));
        break;
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        v = LuaValue(std::string(s, len));
        // lua_isnumber converts nothing in place; lua_tonumber reads the string as Lua would.
        if (lua_isnumber(L, index)) v.numericString_ = static_cast<double>(lua_tonumber(L, index));
        break;
    }
    default:
        if (const char* name = LuaBindings::typeNameAt(L, index)) {
            v = object(LuaBindings::testRef(L, index, name), name);
            // object() turns a null reference into nil. Such userdata is reported as Other below,
            // so that it does not pass for a nil from the script.
            if (!v.isNil()) break;
        }
        v.type_ = Type::Other;
        v.typeName_ = luaL_typename(L, index);
        break;
    }
    return v;
}

void LuaValue::push(lua_State* L) const {
    switch (type_) {
    case Type::Boolean:
        lua_pushboolean(L, boolean_);
        break;
    case Type::Number:
        lua_pushnumber(L, number_);
        break;
    case Type::String:
        lua_pushlstring(L, string_.data(), string_.size());
        break;
    case Type::Object:
        LuaBindings::pushRef(L, object_.get(), typeName_.c_str());
        break;
    case Type::Nil:
    // A slot is pushed even for a value that cannot be rebuilt, so the arguments after it keep
    // their positions.
    case Type::Other:
        lua_pushnil(L);
        break;
    }
}

std::optional<double> LuaValue::toNumber() const {
    if (type_ == Type::Number) return number_;
    if (type_ == Type::String) return numericString_;
    return std::nullopt;
}

std::string LuaValue::toString() const {
    switch (type_) {
    case Type::String:
        return string_;
    case Type::Number: {
        char buf[LUAI_MAXNUMBER2STR];
        // Lua's own format and buffer size: 3.0 gives "3" and 0.1 + 0.2 gives "0.3".
        std::snprintf(buf, sizeof buf, LUA_NUMBER_FMT, number_);
        return buf;
    }
    case Type::Boolean:
        return boolean_ ? "true" : "false";
    default:
        return "";
    }
}

}  // namespace zorvi
