#include "engine/script/LuaBindings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace zorvi {
namespace {

// Registry keys (addresses are unique per process).
char typesKey;    // { [type name] = metatable }
char objectsKey;  // weak-valued { [lightuserdata Ref*] = userdata }

// Fields of a type's metatable besides the metamethods.
constexpr const char* kBaseField = "__base";        // parent metatable
constexpr const char* kDefinedField = "__defined";  // true once defineType ran for it

// Field lookups on metatables that may not be ours: no metamethods.
void rawField(lua_State* L, int index, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index);
}

struct Box {
    Ref* object;
};

struct NamedInstaller {
    std::string name;
    LuaBindings::Installer installer;
};

std::vector<NamedInstaller>& installers() {
    static std::vector<NamedInstaller> list;
    return list;
}

std::vector<LuaTypeInfo>& types() {
    static std::vector<LuaTypeInfo> list;
    return list;
}

// Pushes the registry table stored under `key`, creating it on first use.
void pushRegistryTable(lua_State* L, char* key, const char* mode) {
    lua_pushlightuserdata(L, key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    if (mode) {
        lua_newtable(L);
        lua_pushstring(L, mode);
        lua_setfield(L, -2, "__mode");
        lua_setmetatable(L, -2);
    }
    lua_pushlightuserdata(L, key);
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Pushes the metatable of `name`, or nil when no type of that name exists yet.
void pushMetatable(lua_State* L, const char* name) {
    pushRegistryTable(L, &typesKey, nullptr);
    lua_getfield(L, -1, name);
    lua_remove(L, -2);
}

int collect(lua_State* L) {
    auto* box = static_cast<Box*>(lua_touserdata(L, 1));
    if (box && box->object) {
        Ref* object = box->object;
        box->object = nullptr;
        object->release();
    }
    return 0;
}

int toString(lua_State* L) {
    auto* box = static_cast<Box*>(lua_touserdata(L, 1));
    lua_getmetatable(L, 1);
    lua_getfield(L, -1, "__name");
    lua_pushfstring(L, "%s: %p", lua_tostring(L, -1), box ? static_cast<void*>(box->object) : nullptr);
    return 1;
}

// Pushes the metatable of `name`, creating an empty type (metatable and class table) when
// there is none yet, so that children can link to a parent defined later.
void pushOrCreateMetatable(lua_State* L, const char* name) {
    pushMetatable(L, name);
    if (!lua_isnil(L, -1)) return;
    lua_pop(L, 1);

    lua_newtable(L);  // metatable
    lua_pushstring(L, name);
    lua_setfield(L, -2, "__name");
    lua_pushcfunction(L, collect);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, toString);
    lua_setfield(L, -2, "__tostring");
    lua_newtable(L);  // class table
    lua_setfield(L, -2, "__index");

    pushRegistryTable(L, &typesKey, nullptr);
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

// Is the metatable at `mt` the one at `target` or derived from it? Absolute indices; leaves
// the stack as is.
bool derivesFrom(lua_State* L, int mt, int target) {
    lua_pushvalue(L, mt);
    while (lua_istable(L, -1)) {
        if (lua_rawequal(L, -1, target)) {
            lua_pop(L, 1);
            return true;
        }
        rawField(L, -1, kBaseField);
        lua_remove(L, -2);
    }
    lua_pop(L, 1);
    return false;
}

// A negative index reaching below the stack's bottom names no value.
bool isValidIndex(lua_State* L, int index) {
    luaL_checkstack(L, 6, "checking an object");  // the lookups below push a few values
    return index > 0 || index <= LUA_REGISTRYINDEX || (index < 0 && -index <= lua_gettop(L));
}

// Ref held by the userdata at `index` when its metatable derives from `typeName`'s.
Ref* refIfType(lua_State* L, int index, const char* typeName) {
    if (!isValidIndex(L, index) || lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    if (!box || !lua_getmetatable(L, index)) return nullptr;
    pushMetatable(L, typeName);
    const int top = lua_gettop(L);
    bool ok = !lua_isnil(L, top) && derivesFrom(L, top - 1, top);
    lua_pop(L, 2);
    return ok ? box->object : nullptr;
}

bool registered(const std::vector<NamedInstaller>& list, const char* name) {
    return std::any_of(list.begin(), list.end(), [&](const NamedInstaller& i) { return i.name == name; });
}

}  // namespace

bool LuaBindings::registerInstaller(const char* name, Installer installer) {
    if (!name || !installer || registered(installers(), name)) {
        log("lua: installer '%s' refused: empty or already registered", name ? name : "");
        return false;
    }
    installers().push_back({name, installer});
    return true;
}

bool LuaBindings::registerType(const LuaTypeInfo& type) {
    auto& list = types();
    bool taken = std::any_of(list.begin(), list.end(),
                             [&](const LuaTypeInfo& t) { return type.name && std::strcmp(t.name, type.name) == 0; });
    if (!type.name || taken) {
        log("lua: binding type '%s' refused: empty or already registered", type.name ? type.name : "");
        return false;
    }
    list.push_back(type);
    return true;
}

void LuaBindings::installAll(lua_State* L) {
    std::vector<LuaTypeInfo> sortedTypes = types();
    std::sort(sortedTypes.begin(), sortedTypes.end(),
              [](const LuaTypeInfo& a, const LuaTypeInfo& b) { return std::strcmp(a.name, b.name) < 0; });
    for (const auto& type : sortedTypes) defineType(L, type);
    for (const auto& type : sortedTypes) {
        if (!type.parent) continue;
        pushMetatable(L, type.parent);
        lua_getfield(L, -1, kDefinedField);
        if (!lua_toboolean(L, -1)) log("lua: binding type '%s' names undefined parent '%s'", type.name, type.parent);
        lua_pop(L, 2);
    }

    std::vector<NamedInstaller> sortedInstallers = installers();
    std::sort(sortedInstallers.begin(), sortedInstallers.end(),
              [](const NamedInstaller& a, const NamedInstaller& b) { return a.name < b.name; });
    for (const auto& entry : sortedInstallers) {
        entry.installer(L);
    }
}

void LuaBindings::defineType(lua_State* L, const LuaTypeInfo& type) {
    pushOrCreateMetatable(L, type.name);
    const int mt = lua_gettop(L);
    lua_pushboolean(L, 1);
    lua_setfield(L, mt, kDefinedField);
    lua_getfield(L, mt, "__index");
    const int cls = lua_gettop(L);
    if (type.functions) luaL_register(L, nullptr, type.functions);

    if (type.parent) {
        pushOrCreateMetatable(L, type.parent);
        lua_pushvalue(L, -1);
        lua_setfield(L, mt, kBaseField);
        // The class table falls back to the parent's.
        lua_newtable(L);
        lua_getfield(L, -2, "__index");
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, cls);
        lua_pop(L, 1);
    }

    lua_pushvalue(L, cls);
    lua_setglobal(L, type.name);
    lua_pop(L, 2);
}

bool LuaBindings::pushRef(lua_State* L, Ref* object, const char* typeName) {
    if (!object) {
        lua_pushnil(L);
        return true;
    }
    luaL_checkstack(L, 6, "pushing an object");
    pushMetatable(L, typeName ? typeName : "");
    const int mt = lua_gettop(L);
    if (lua_isnil(L, mt)) {
        log("lua: cannot push an object as unknown binding type '%s'", typeName ? typeName : "");
        return false;  // the nil stays as the pushed value
    }

    pushRegistryTable(L, &objectsKey, "v");
    const int cache = lua_gettop(L);
    lua_pushlightuserdata(L, object);
    lua_rawget(L, cache);
    auto* box = static_cast<Box*>(lua_touserdata(L, -1));
    if (box && box->object == object) {
        // Known object: keep its userdata, narrowing its type when asked for a derived one.
        lua_getmetatable(L, -1);
        if (!lua_rawequal(L, -1, mt) && derivesFrom(L, mt, lua_gettop(L))) {
            lua_pushvalue(L, mt);
            lua_setmetatable(L, -3);
        }
        lua_pop(L, 1);
    } else {
        lua_pop(L, 1);
        box = static_cast<Box*>(lua_newuserdata(L, sizeof(Box)));
        box->object = object;
        object->retain();
        lua_pushvalue(L, mt);
        lua_setmetatable(L, -2);
        lua_pushlightuserdata(L, object);
        lua_pushvalue(L, -2);
        lua_rawset(L, cache);
    }
    lua_replace(L, mt);
    lua_settop(L, mt);
    return true;
}

Ref* LuaBindings::testRef(lua_State* L, int index, const char* typeName) {
    return refIfType(L, index, typeName);
}

void LuaBindings::checkArgumentCount(lua_State* L, int count) {
    const int passed = lua_gettop(L);
    if (passed >= count) return;
    lua_Debug ar;
    const char* name = lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar) && ar.name ? ar.name : "?";
    luaL_error(L, "%s: %d arguments expected, got %d", name, count, passed);
}

Ref* LuaBindings::checkRef(lua_State* L, int index, const char* typeName) {
    if (Ref* object = refIfType(L, index, typeName)) return object;
    if (!isValidIndex(L, index)) {
        luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got no value", typeName));
    }
    const char* actual = typeNameAt(L, index);
    auto* box = static_cast<Box*>(lua_touserdata(L, index));
    if (actual && box && !box->object) {
        luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got a released %s", typeName, actual));
    }
    luaL_argerror(L, index,
                  lua_pushfstring(L, "%s expected, got %s", typeName, actual ? actual : luaL_typename(L, index)));
    return nullptr;
}

const char* LuaBindings::typeNameAt(lua_State* L, int index) {
    if (!isValidIndex(L, index) || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
    rawField(L, -1, "__name");
    const char* name = lua_type(L, -1) == LUA_TSTRING ? lua_tostring(L, -1) : nullptr;
    // Only ours: the metatable registered under that name must be this one.
    bool ours = false;
    if (name) {
        pushMetatable(L, name);
        ours = lua_rawequal(L, -1, -3);
        lua_pop(L, 1);
    }
    lua_pop(L, 2);  // the name string stays alive: it is also a key of the types table
    return ours ? name : nullptr;
}

}  // namespace zorvi
