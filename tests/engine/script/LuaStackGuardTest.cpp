// Script calls that nest without end stop at the calling thread's real stack, whatever its
// size, with the engine's error instead of a crash.
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/script/ScriptFixture.h"
#include "tests/support/ThreadWithStack.h"

namespace zorvi::test {
namespace {

// again(): runs the file in the global `file` once more, inside the call, and tells whether
// that succeeded; it also notes the stack left in the deepest call.
int again(lua_State* L) {
    lua_getglobal(L, "file");
    const std::string path = luaL_checkstring(L, -1);
    lua_pop(L, 1);
    lua_pushnumber(L, static_cast<lua_Number>(LuaEngine::stackRoom()));
    lua_setglobal(L, "room");
    lua_pushboolean(L, LuaEngine::fromState(L)->executeScriptFile(path) == 0);
    return 1;
}

TEST_F(ScriptTest, AFileChainingIntoItselfEndsWithTheErrorOnSmallAndLargeStacks) {
    engine()->registerFunction("again", again);
    const std::string path =
        writeScript("forever.lua",
                    "depth = depth + 1\n"
                    "if not again() and not refusedAt then refusedAt = depth end\n");
    struct Case {
        const char* what;
        std::size_t stack;
    };
    for (const Case& c : {Case{"8 MB", 8u << 20}, Case{"512 KB", 512u << 10}}) {
        SCOPED_TRACE(c.what);
        log_.clear();
        run("depth, refusedAt, file = 0, nil, '" + path + "'");
        int status = -1;
        testing::runOnThreadWithStack(c.stack, [&] { status = engine()->executeScriptFile(path); });
        EXPECT_EQ(status, 0);  // only the innermost call failed; the chain unwound
        EXPECT_EQ(engine()->callDepth(), 0);
        const auto refusedAt = global("refusedAt").toNumber();
        ASSERT_TRUE(refusedAt.has_value());
        EXPECT_LE(*refusedAt, LuaEngine::kMaxNestedCalls);
        EXPECT_TRUE(log_.contains("too many nested script calls"));
        if (c.stack == (512u << 10)) {
            // The stack, not the count, stopped it: at the margin, one file's frames below it.
            EXPECT_LT(*refusedAt, LuaEngine::kMaxNestedCalls);
            EXPECT_NEAR(*global("room").toNumber(), static_cast<double>(LuaEngine::kStackMargin),
                        16 * 1024);
        }
    }
}

}  // namespace
}  // namespace zorvi::test
