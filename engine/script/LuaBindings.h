#pragma once
// How engine classes and functions reach scripts.
//
// Binding types. An engine object reaches Lua as a userdata of its binding type: the
// userdata holds one retain on the object (so the object cannot be freed under a script)
// and releases it when Lua collects the userdata or when the engine closes. Pushing the same
// object again gives the same userdata while it is alive, so scripts can compare objects and
// use them as table keys. Each type has a class table, also set as the global of its name,
// holding its functions: `Sprite.create(...)` and methods called as `sprite:setPosition(...)`.
// A type may name a parent type; its class table falls back to the parent's, and its
// objects pass every check for the parent (a Sprite is a Node). Types may be defined in any
// order: a parent named before it is defined is linked when it is.
//
// Adding a class is a file beside it (engine/scene/lua_Sprite.cpp) holding its functions and
// one static registration:
//
//     namespace {
//     int create(lua_State* L) {
//         LuaBindings::pushRef(L, Sprite::create(luaL_checkstring(L, 1)), "Sprite");
//         return 1;
//     }
//     int setFlipX(lua_State* L) {
//         toRef<Sprite>(L, 1, "Sprite")->setFlipX(lua_toboolean(L, 2));
//         return 0;
//     }
//     const luaL_Reg functions[] = {{"create", create}, {"setFlipX", setFlipX}, {nullptr, nullptr}};
//     const LuaBindings::TypeRegistration type({"Sprite", "Node", functions});
//     }  // namespace
//
// Installers. Functions that belong to no type (log, the window size) are installed by a
// function registered under a name; every new engine runs all types first and then all
// installers, each set in name order.
//
// Errors. A native reports bad arguments with luaL_check*, luaL_argerror or toRef below.
// LuaJIT raises Lua errors by unwinding the C++ frames between the native and the
// protected call, destructors included, so a native may hold std::string and RefPtr
// locals; it must not raise one through a noexcept function or a destructor.
//
// The registries are filled during static initialisation and read when an engine is made;
// they are not meant to change while engines run. Render thread only.
#include <lua.hpp>

#include "engine/base/Ref.h"

namespace zorvi {

struct LuaTypeInfo {
    const char* name;            // type name and global of the class table: "Sprite"
    const char* parent;          // parent type name, or nullptr
    const luaL_Reg* functions;   // ends with {nullptr, nullptr}; may be nullptr
};

class LuaBindings {
public:
    using Installer = void (*)(lua_State* L);

    // False (and a log line) when the name is already taken; the first one stays.
    static bool registerInstaller(const char* name, Installer installer);
    static bool registerType(const LuaTypeInfo& type);

    struct Registration {
        Registration(const char* name, Installer installer) { registerInstaller(name, installer); }
    };
    struct TypeRegistration {
        explicit TypeRegistration(const LuaTypeInfo& type) { registerType(type); }
    };

    // Defines every registered type, then runs every installer. Called by LuaEngine.
    static void installAll(lua_State* L);

    // Defines (or completes) one type in one state; tests use it for types of their own.
    static void defineType(lua_State* L, const LuaTypeInfo& type);

    // Pushes `object` as userdata of `typeName`, or nil for a null object. An unknown type
    // name is a programming error: it logs, pushes nil and returns false. Raises only when
    // the Lua stack cannot grow at all.
    // When the object is already in Lua under a base type of `typeName`, its userdata
    // becomes the more derived type.
    static bool pushRef(lua_State* L, Ref* object, const char* typeName);

    // For natives that read their last `count` arguments from the top of the stack (-count
    // .. -1): raises "<name>: <count> arguments expected, got <n>" when fewer were passed.
    // Lua does not check stack indices: a negative index below the arguments reads garbage,
    // so such a native calls this before any luaL_check* on a negative index.
    static void checkArgumentCount(lua_State* L, int count);

    // The object at `index` if it is a userdata of `typeName` or of a type derived from it;
    // otherwise raises a Lua error "bad argument #n (<type> expected, got <what>)".
    static Ref* checkRef(lua_State* L, int index, const char* typeName);
    // The same without raising: null when the value is not such an object.
    static Ref* testRef(lua_State* L, int index, const char* typeName);
    // The binding type name of the userdata at `index`, or nullptr when it is not one of ours.
    static const char* typeNameAt(lua_State* L, int index);
};

// An index below the bottom of the current stack counts as "no value" in the checks above.

// Checked conversion for natives: a value of the wrong type, or an object whose C++ class
// is not T, is a Lua error in the calling script.
template <class T>
T* toRef(lua_State* L, int index, const char* typeName) {
    T* object = dynamic_cast<T*>(LuaBindings::checkRef(L, index, typeName));
    if (!object) {
        luaL_argerror(L, index, lua_pushfstring(L, "%s expected, got another class", typeName));
    }
    return object;
}

template <class T>
T* testRef(lua_State* L, int index, const char* typeName) {
    return dynamic_cast<T*>(LuaBindings::testRef(L, index, typeName));
}

}  // namespace zorvi
