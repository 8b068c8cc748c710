/*
 * Makes the test classes available to Lua through static registration objects, so an engine
 * created later has their tables. The two creating functions push a userdata, which takes a
 * reference, and then give up their own. From then on Lua's garbage collector decides when the
 * object dies.
 */
#include "tests/engine/script/ScriptFixture.h"

namespace zorvi::test {

int Thing::alive = 0;

namespace {

int thingNew(lua_State* L) {
    auto* thing = new Thing;
    thing->value = static_cast<int>(luaL_optinteger(L, 1, 7));
    LuaBindings::pushRef(L, thing, "Thing");
    thing->release();  // the userdata holds the only reference
    return 1;
}

int thingValue(lua_State* L) {
    lua_pushinteger(L, toRef<Thing>(L, 1, "Thing")->value);
    return 1;
}

int subThingNew(lua_State* L) {
    auto* thing = new SubThing;
    LuaBindings::pushRef(L, thing, "SubThing");
    thing->release();
    return 1;
}

int subThingOnly(lua_State* L) {
    // Called for its type check alone; the object itself is not needed.
    toRef<SubThing>(L, 1, "SubThing");
    lua_pushstring(L, "sub");
    return 1;
}

const luaL_Reg thingFunctions[] = {{"new", thingNew}, {"value", thingValue}, {nullptr, nullptr}};
const luaL_Reg subThingFunctions[] = {{"new", subThingNew}, {"subOnly", subThingOnly}, {nullptr, nullptr}};

// "SubThing" sorts before "Thing": the child is defined before its parent.
const LuaBindings::TypeRegistration thingType({"Thing", nullptr, thingFunctions});
const LuaBindings::TypeRegistration subThingType({"SubThing", "Thing", subThingFunctions});

}  // namespace
}  // namespace zorvi::test
