/*
 * Scripts hand functions to the native hold, which stores them as LuaCallback handles in a vector;
 * the tests then call those handles from C++ and look at results, the log and a call counter. The
 * vector and the counter are globals shared by the natives and the tests, so SetUp resets both. A
 * handle's life is tried against the lives around it: copies, the garbage collector, a running
 * call and an engine that closes first. The last test covers how a touch handler's return value
 * becomes a claim.
 */
#include "engine/script/LuaCallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/script/ScriptFixture.h"

using namespace zorvi;
using namespace zorvi::test;

namespace {

// What the scripts handed to `hold(fn)`, as a layer or an action keeps its handler.
std::vector<LuaCallback> held;
int calls = 0;

int hold(lua_State* L) {
    // fromStack raises a Lua error when argument 1 is not a function, so nothing is stored then:
    // after hold(3) the vector is still empty.
    held.push_back(LuaCallback::fromStack(L, 1));
    return 0;
}

int count(lua_State*) {
    ++calls;
    return 0;
}

class CallbackTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        held.clear();
        calls = 0;
        engine()->registerFunction("hold", hold);
        engine()->registerFunction("count", count);
    }
    void TearDown() override {
        // Handles go while the engine is still open; the base TearDown closes it.
        held.clear();
        ScriptTest::TearDown();
    }
};

TEST_F(CallbackTest, CallsTheHeldFunctionWithArgumentsAndResults) {
    run("local base = 10 hold(function(a, b) count() return base + a, b .. '!' end)");
    ASSERT_EQ(held.size(), 1u);
    LuaCallback copy = held[0];
    held.clear();  // a copy keeps the function
    const int top = lua_gettop(L());
    LuaCallResult r = copy.call({5, "hi"}, 2);
    EXPECT_EQ(lua_gettop(L()), top);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r[0].toNumber(), 15.0);
    EXPECT_EQ(r[1].toString(), "hi!");
    // Checked before the next call, since count() also runs in the call that fails and would make
    // this 2.
    EXPECT_EQ(calls, 1);

    LuaCallResult failed = copy.call({5}, 2);  // b is nil: concatenation fails
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(lua_gettop(L()), top);
    EXPECT_TRUE(log_.contains("lua: error in callback: "));
    EXPECT_TRUE(log_.contains("attempt to concatenate"));

    run("ok, message = pcall(hold, 3)");
    EXPECT_FALSE(global("ok").toBoolean());
    EXPECT_NE(global("message").toString().find("function expected, got number"), std::string::npos);
    EXPECT_TRUE(held.empty());
}

TEST_F(CallbackTest, NoCallIsMadeIntoAClosedEngine) {
    run("hold(function() count() end)");
    LuaCallback callback = held[0];
    EXPECT_TRUE(callback.call().ok());
    EXPECT_EQ(calls, 1);

    // From here engine() is null and L() must not be used; only the handles made earlier remain.
    engine_.reset();
    EXPECT_FALSE(callback.isCallable());
    LuaCallResult r = callback.call({1});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log_.contains("lua: callback into a closed script engine not made"));
    EXPECT_FALSE(callLuaTouchHandler(callback, LuaTouchKind::Began, 1, 2));
    // Dropping the handles after the close must not touch the closed state (checked by ASan).
    held.clear();
    callback = LuaCallback();
    EXPECT_TRUE(callback.isEmpty());
    EXPECT_FALSE(callback.call().ok());
    EXPECT_TRUE(log_.contains("lua: empty callback not made"));
}

TEST_F(CallbackTest, DroppingTheLastHandleLetsLuaCollectTheFunction) {
    run("do local thing = Thing.new() hold(function() return thing:value() end) end");
    collectGarbage();
    EXPECT_EQ(Thing::alive, 1) << "the held function keeps its upvalues";
    EXPECT_EQ(held[0].call({}, 1)[0].toNumber(), 7.0);
    held.clear();
    collectGarbage();
    EXPECT_EQ(Thing::alive, 0);
}

TEST_F(CallbackTest, ACallbackMayDropItsOwnHandle) {
    engine()->registerFunction("dropAll", [](lua_State*) {
        held.clear();
        return 0;
    });
    run("hold(function() dropAll() collectgarbage() count() return 'done' end)");
    // This refers to the vector's own element, which dropAll destroys in the middle of the call,
    // so self must not be used once the call returns.
    LuaCallback& self = held[0];
    EXPECT_EQ(self.call({}, 1)[0].toString(), "done");
    EXPECT_EQ(calls, 1);
}

TEST_F(CallbackTest, TouchHandlerClaimsOnTrueOrNonZero) {
    struct Case {
        const char* body;
        bool claims;
    };
    const Case cases[] = {
        {"return true", true},
        {"return 1", true},
        {"return -2.5", true},
        {"return 0", false},
        {"return false", false},
        {"return nil", false},
        {"", false},
        {"return '1'", false},
        {"return {}", false},
        {"error('handler broke')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        held.clear();
        run(std::string("hold(function(kind, x, y) ") + c.body + " end)");
        // A string does not count even if it reads as a number, so '1' claims nothing, and a
        // handler that raises claims nothing either.
        EXPECT_EQ(callLuaTouchHandler(held[0], LuaTouchKind::Began, 10, 20), c.claims);
    }
    EXPECT_TRUE(log_.contains("handler broke"));

    held.clear();
    run("seen = {} hold(function(kind, x, y) seen[#seen + 1] = kind .. ':' .. x .. ',' .. y return true end)");
    const LuaTouchKind kinds[] = {LuaTouchKind::Began, LuaTouchKind::Moved, LuaTouchKind::Ended,
                                  LuaTouchKind::Cancelled};
    for (LuaTouchKind kind : kinds) EXPECT_TRUE(callLuaTouchHandler(held[0], kind, 1.5f, -2));
    // The kinds reach Lua as the numbers 0 to 3, and the coordinates keep their fraction and sign.
    run("assert(table.concat(seen, ' ') == '0:1.5,-2 1:1.5,-2 2:1.5,-2 3:1.5,-2', table.concat(seen, ' '))");
}

}  // namespace
