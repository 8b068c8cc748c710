/*
 * Checks how C++ objects behave once they are handed to Lua as userdata: who keeps them alive,
 * which type they count as and what a wrong argument reports. The tests share a fixture with a
 * script engine and a log; they push objects under a type name, run pieces of Lua and then compare
 * results, reference counts or the number of live Thing objects. The installer at the top is
 * registered while static objects are set up, so it is in place before a test makes its engine.
 */
#include "engine/script/LuaBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/script/ScriptFixture.h"

using namespace zorvi;
using namespace zorvi::test;

namespace {

bool installedByTest = false;

void installMarker(lua_State* L) {
    lua_pushboolean(L, 1);
    // The global shows that the installer ran in this Lua state; the C++ flag only shows that it
    // ran at some time.
    lua_setglobal(L, "installedByTest");
    installedByTest = true;
}

const LuaBindings::Registration marker("test.marker", installMarker);

struct Stranger : Ref {};

TEST_F(ScriptTest, RegisteredInstallersRunInEveryEngineAndNamesAreUnique) {
    EXPECT_TRUE(installedByTest);
    EXPECT_TRUE(global("installedByTest").toBoolean());
    EXPECT_FALSE(LuaBindings::registerInstaller("test.marker", installMarker));
    EXPECT_FALSE(LuaBindings::registerType({"Thing", nullptr, nullptr}));
    EXPECT_TRUE(log_.contains("'test.marker' refused"));
    EXPECT_TRUE(log_.contains("'Thing' refused"));
}

TEST_F(ScriptTest, UserdataRetainsItsObjectUntilCollected) {
    auto* thing = new Thing;
    setObject("a", thing, "Thing");
    // One reference is the test's own from new, the other belongs to the userdata.
    EXPECT_EQ(thing->getReferenceCount(), 2u);
    setObject("b", thing, "Thing");
    EXPECT_EQ(thing->getReferenceCount(), 2u) << "the same object is the same userdata";
    run("assert(rawequal(a, b)) local t = {[a] = 1} assert(t[b] == 1)");

    run("a = nil");
    collectGarbage();
    EXPECT_EQ(thing->getReferenceCount(), 2u) << "still reachable through b";
    run("b = nil");
    collectGarbage();
    EXPECT_EQ(thing->getReferenceCount(), 1u);

    // Lua may hold the only reference: the object lives as long as its userdata.
    thing->retain();
    setObject("only", thing, "Thing");
    thing->release();
    // The count went from 1 to 2 with the extra retain and to 3 with the userdata; the two
    // releases leave 1, which is the userdata's.
    thing->release();
    EXPECT_EQ(Thing::alive, 1);
    run("assert(only:value() == 7) only = nil");
    collectGarbage();
    EXPECT_EQ(Thing::alive, 0);
}

TEST_F(ScriptTest, ClosingTheEngineReleasesEveryObject) {
    auto* kept = new Thing;
    setObject("kept", kept, "Thing");
    run("things = {} for i = 1, 50 do things[i] = Thing.new(i) end\n"
        "cycle = {} cycle.self = cycle cycle.sub = SubThing.new()");
    // 50 come from the loop, one is the SubThing and one is kept, made in C++. Closing the engine
    // must free the 51 made by Lua, the one in the table that refers to itself included.
    EXPECT_EQ(Thing::alive, 52);
    engine_.reset();
    EXPECT_EQ(Thing::alive, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}

TEST_F(ScriptTest, ObjectsAreCheckedAgainstTheirBindingType) {
    auto* stranger = new Stranger;
    LuaBindings::defineType(L(), {"Stranger", nullptr, nullptr});
    setObject("stranger", stranger, "Stranger");
    auto* disguised = new Thing;  // a plain Thing pushed as a SubThing: only C++ knows
    // The binding name passes the check but the cast to the C++ class does not, so the error says
    // another class instead of a type name.
    setObject("disguised", disguised, "SubThing");
    run("thing, sub = Thing.new(5), SubThing.new()");

    struct Case {
        const char* expression;
        const char* error;  // nullptr: succeeds with a true value
    };
    const Case cases[] = {
        {"thing:value() == 5", nullptr},
        {"sub:value() == 7", nullptr},  // Thing's method through SubThing's class table
        {"Thing.value(sub) == 7", nullptr},
        {"sub:subOnly() == 'sub'", nullptr},
        {"SubThing.subOnly(thing)", "bad argument #1 to 'subOnly' (SubThing expected, got Thing)"},
        {"thing:subOnly()", "attempt to call method 'subOnly' (a nil value)"},
        {"Thing.value(42)", "(Thing expected, got number)"},
        {"Thing.value({})", "(Thing expected, got table)"},
        {"Thing.value()", "(Thing expected, got no value)"},
        {"Thing.value(io.stdout)", "(Thing expected, got userdata)"},
        {"Thing.value(stranger)", "(Thing expected, got Stranger)"},
        {"SubThing.subOnly(disguised)", "(SubThing expected, got another class)"},
        {"tostring(thing):find('^Thing: ') ~= nil", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        // Not a tail call, so that errors name the function.
        run(std::string("ok, result = pcall(function() local r = ") + c.expression + " return r end)");
        if (!c.error) {
            EXPECT_TRUE(global("ok").toBoolean()) << global("result").toString();
            EXPECT_TRUE(global("result").toBoolean());
        } else {
            EXPECT_FALSE(global("ok").toBoolean());
            EXPECT_NE(global("result").toString().find(c.error), std::string::npos) << global("result").toString();
        }
    }

    lua_getglobal(L(), "sub");
    EXPECT_NE(LuaBindings::testRef(L(), -1, "Thing"), nullptr);
    EXPECT_NE(testRef<SubThing>(L(), -1, "SubThing"), nullptr);
    EXPECT_EQ(LuaBindings::testRef(L(), -1, "Stranger"), nullptr);
    EXPECT_STREQ(LuaBindings::typeNameAt(L(), -1), "SubThing");
    lua_pop(L(), 1);
    lua_getglobal(L(), "io");
    lua_getfield(L(), -1, "stdout");
    EXPECT_EQ(LuaBindings::typeNameAt(L(), -1), nullptr) << "other userdata are not ours";
    lua_pop(L(), 2);

    // Closing first drops the userdata's references, so the releases below give up the last ones.
    engine_.reset();
    stranger->release();
    disguised->release();
}

TEST_F(ScriptTest, PushingAsADerivedTypeNarrowsTheUserdata) {
    auto* sub = new SubThing;
    setObject("asThing", sub, "Thing");
    // The type name given decides which methods Lua sees, even though the object is a SubThing in
    // C++.
    run("assert(asThing.subOnly == nil)");
    setObject("asSub", sub, "SubThing");
    run("assert(rawequal(asThing, asSub) and asThing:subOnly() == 'sub')");
    setObject("again", sub, "Thing");  // a base type does not widen it back
    run("assert(again:subOnly() == 'sub')");
    // Three pushes share one userdata, so it adds only one reference to the test's own.
    EXPECT_EQ(sub->getReferenceCount(), 2u);
    engine_.reset();
    sub->release();
}

TEST_F(ScriptTest, PushingAsAnUnknownTypeGivesNil) {
    auto* thing = new Thing;
    const int top = lua_gettop(L());
    EXPECT_FALSE(engine()->pushRef(thing, "NoSuchType"));
    // A refused push still leaves one value, nil, on the stack, so the caller pops once in either
    // case.
    EXPECT_EQ(lua_gettop(L()), top + 1);
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    EXPECT_TRUE(log_.contains("unknown binding type 'NoSuchType'"));
    EXPECT_EQ(thing->getReferenceCount(), 1u);
    // A null object is no failure: nil is pushed and the result is true.
    EXPECT_TRUE(engine()->pushRef(nullptr, "Thing"));
    EXPECT_TRUE(lua_isnil(L(), -1));
    lua_pop(L(), 1);
    thing->release();
}

}  // namespace
