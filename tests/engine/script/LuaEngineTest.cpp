/*
 * Exercises the script engine through real Lua chunks: the tests run code or files, then compare
 * status codes, globals, captured log text and the height of the Lua stack. ScriptTest supplies an
 * open engine and a script folder, and natives registered here let a script call back into C++,
 * which in turn may start more scripts on the same state. Failures are expected to come back as a
 * status and a log entry with the stack unchanged. Objects are tracked through Thing::alive, which
 * shows when an engine has really closed and let go of what its scripts held.
 */
#include "engine/script/LuaEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/ScriptEngineManager.h"
#include "tests/engine/script/ScriptFixture.h"

using namespace zorvi;
using namespace zorvi::test;

namespace {

int answer(lua_State* L) {
    lua_pushinteger(L, 42);
    return 1;
}

TEST_F(ScriptTest, EachEngineStartsFreshWithLibrariesAndBindings) {
    engine()->registerFunction("answer", answer);
    run("leak = 1; string.leak = 2");
    EXPECT_EQ(global("leak").toNumber(), 1.0);

    // Opened while the fixture's engine is still running, so a global, a change to the string
    // table or a registered function would show up here if the two states shared anything.
    EnginePtr other(LuaEngine::create());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->executeString(
                  "assert(leak == nil and string.leak == nil and answer == nil)\n"
                  "assert(string.format and table.concat and math.floor and io.open and os.time)\n"
                  "assert(debug.traceback and coroutine.wrap and jit.version)\n"
                  "assert(type(log) == 'function' and type(Thing) == 'table')"),
              0);
    EXPECT_EQ(LuaEngine::fromState(other->getLuaState()), other.get());
    EXPECT_EQ(LuaEngine::fromState(L()), engine());
}

TEST_F(ScriptTest, ManagerOwnsTheCurrentEngine) {
    auto* manager = ScriptEngineManager::getInstance();
    LuaEngine* first = LuaEngine::create();
    // The manager takes ownership here, so first dangles after setScriptEngine(second) and must
    // not be used or deleted by the test.
    manager->setScriptEngine(first);
    EXPECT_EQ(manager->getScriptEngine(), first);
    manager->setScriptEngine(first);  // the same engine again is kept, not destroyed
    // A global keeps the object reachable, so no garbage collection frees it: the count can fall
    // to 0 only when the state closes.
    ASSERT_EQ(first->executeString("held = Thing.new()"), 0);
    EXPECT_EQ(Thing::alive, 1);

    LuaEngine* second = LuaEngine::create();
    manager->setScriptEngine(second);  // destroys the first, which releases what it held
    EXPECT_EQ(manager->getScriptEngine(), second);
    EXPECT_EQ(Thing::alive, 0);

    ASSERT_EQ(second->executeString("held = Thing.new()"), 0);
    manager->removeScriptEngine();
    EXPECT_EQ(manager->getScriptEngine(), nullptr);
    EXPECT_EQ(Thing::alive, 0);

    manager->setScriptEngine(LuaEngine::create());
    ASSERT_EQ(manager->getScriptEngine()->executeString("held = Thing.new()"), 0);
    ScriptEngineManager::destroyInstance();
    EXPECT_EQ(Thing::alive, 0);
    EXPECT_EQ(ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
}

TEST_F(ScriptTest, ScriptFilesReportTheirErrors) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no such file
        int status;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"good.lua", "ran = 'yes'", 0, {}},
        {"missing.lua", nullptr, LUA_ERRFILE, {"lua: error in ", "missing.lua", "cannot open"}},
        {"syntax.lua", "x = = 1", LUA_ERRSYNTAX, {"lua: error in ", "syntax.lua:1:"}},
        {"runtime.lua", "local t = nil\nreturn t.field", LUA_ERRRUN,
         {"lua: error in ", "runtime.lua:2: attempt to index", "stack traceback:"}},
        {"raises.lua", "error('scene broke')", LUA_ERRRUN, {"raises.lua:1: scene broke"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        // A missing file still gets a path inside the script folder, so it fails because it cannot
        // be opened and not because the path lies outside the assets.
        std::string path = c.text ? writeScript(c.name, c.text) : dir_ + "/" + c.name;
        const int top = lua_gettop(L());
        EXPECT_EQ(engine()->executeScriptFile(path), c.status);
        EXPECT_EQ(lua_gettop(L()), top);
        for (const auto& fragment : c.logged) EXPECT_TRUE(log_.contains(fragment)) << fragment;
        if (c.status != 0) {
            EXPECT_TRUE(log_.contains(path)) << "the log names the file";
        } else {
            EXPECT_TRUE(log_.lines().empty());
        }
    }
    EXPECT_EQ(global("ran").toString(), "yes");
}

TEST_F(ScriptTest, FailedCallsAreLoggedAndLeaveTheStackAsItWas) {
    run("notAFunction = 3\n"
        "function raises() error('went wrong') end\n"
        "function raisesTable() error({}) end\n"
        "function raisesPrintable() error(setmetatable({}, {__tostring = function() return 'printable' end})) end\n"
        "function badArgument() local v = Thing.value(5) return v end\n"
        "function deep(n) return deep(n + 1) + 1 end\n");
    struct Case {
        const char* function;
        std::string error;
    };
    const Case cases[] = {
        {"missing", "attempt to call global 'missing' (a nil value)"},
        {"notAFunction", "attempt to call global 'notAFunction' (a number value)"},
        {"raises", ":2: went wrong"},
        {"raisesTable", "(error object is a table value)"},
        {"raisesPrintable", "printable"},
        {"badArgument", "bad argument #1 to 'value' (Thing expected, got number)"},
        {"deep", "stack overflow"},
    };
    lua_pushstring(L(), "caller's value");  // a call must not disturb what lies below it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        log_.clear();
        const int top = lua_gettop(L());
        LuaCallResult r = engine()->callGlobalFunction(c.function, {1, "two"}, 2);
        EXPECT_EQ(lua_gettop(L()), top);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, LUA_ERRRUN);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(r.values.empty());
        EXPECT_TRUE(log_.contains(std::string("lua: error in function '") + c.function + "': "));
        EXPECT_TRUE(log_.contains(c.error));
    }
    EXPECT_STREQ(lua_tostring(L(), -1), "caller's value");
    lua_pop(L(), 1);

    LuaCallResult r = engine()->callGlobalFunction("raises");
    EXPECT_NE(r.traceback.find("stack traceback:"), std::string::npos);
    EXPECT_NE(r.traceback.find("]:2: in function"), std::string::npos) << r.traceback;
}

TEST_F(ScriptTest, CallsCarryArgumentsAndResults) {
    run("function echo(...) return ... end\n"
        "function types(...)\n"
        "  local out = {}\n"
        "  for i = 1, select('#', ...) do out[i] = type((select(i, ...))) end\n"
        "  return table.concat(out, ',')\n"
        "end\n"
        "function one() return 'only' end\n");
    auto* thing = new Thing;
    // The length is given because the literal would otherwise end at its zero byte; all three
    // bytes must come back through Lua.
    std::string bytes("a\0b", 3);
    const std::vector<LuaValue> args = {
        3, 2.5, "text", bytes, true, false, LuaValue(), LuaValue::object(thing, "Thing"),
    };

    // select('#', ...) counts the nil in the seventh place too, so all eight arguments are
    // reported, and the inner parentheses in types cut select down to one value.
    LuaCallResult t = engine()->callGlobalFunction("types", args, 1);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t[0].toString(), "number,number,string,string,boolean,boolean,nil,userdata");

    const int top = lua_gettop(L());
    LuaCallResult r = engine()->callGlobalFunction("echo", args, LUA_MULTRET);
    EXPECT_EQ(lua_gettop(L()), top);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.values.size(), args.size());
    EXPECT_EQ(r[0].toNumber(), 3.0);
    EXPECT_EQ(r[1].toNumber(), 2.5);
    EXPECT_EQ(r[2].toString(), "text");
    EXPECT_EQ(r[3].toString(), bytes);
    EXPECT_EQ(r[4].type(), LuaValue::Type::Boolean);
    EXPECT_TRUE(r[4].toBoolean());
    EXPECT_FALSE(r[5].toBoolean());
    EXPECT_TRUE(r[6].isNil());
    EXPECT_EQ(r[7].toObject(), thing);
    EXPECT_EQ(r[7].typeName(), "Thing");

    // Missing results are filled with nil up to the three asked for; reading past them, as
    // padded[9] does, also gives nil.
    LuaCallResult padded = engine()->callGlobalFunction("one", {}, 3);
    ASSERT_EQ(padded.values.size(), 3u);
    EXPECT_EQ(padded[0].toString(), "only");
    EXPECT_TRUE(padded[1].isNil() && padded[2].isNil() && padded[9].isNil());
    EXPECT_TRUE(engine()->callGlobalFunction("one").values.empty());

    r = LuaCallResult();
    t = LuaCallResult();
    // Gives back the reference that new created. Userdata made for the calls may hold the object
    // longer, until TearDown closes the engine and then checks that no Thing is left.
    thing->release();
}

TEST_F(ScriptTest, ResultsReadAsNumbersTheWayLuaDoes) {
    struct Case {
        const char* expression;
        std::optional<double> number;
        LuaValue::Type type;
    };
    // Strings convert by Lua's own rules while their type stays String: ' 0x1E0 ' is 1*256 + 14*16
    // = 480 with the spaces ignored, but trailing letters as in '480px' give no number at all.
    const Case cases[] = {
        {"480", 480.0, LuaValue::Type::Number},
        {"'480'", 480.0, LuaValue::Type::String},
        {"' 0x1E0 '", 480.0, LuaValue::Type::String},
        {"'4.5e1'", 45.0, LuaValue::Type::String},
        {"'480px'", std::nullopt, LuaValue::Type::String},
        {"''", std::nullopt, LuaValue::Type::String},
        {"nil", std::nullopt, LuaValue::Type::Nil},
        {"true", std::nullopt, LuaValue::Type::Boolean},
        {"{}", std::nullopt, LuaValue::Type::Other},
        {"print", std::nullopt, LuaValue::Type::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expression);
        run(std::string("function result() return ") + c.expression + " end");
        LuaCallResult r = engine()->callGlobalFunction("result", {}, 1);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r[0].type(), c.type);
        EXPECT_EQ(r[0].toNumber(), c.number);
    }
    EXPECT_EQ(LuaValue("480").toNumber(), std::nullopt) << "strings made in C++ are not converted";
}

// Reads its arguments from the top of the stack, as the story's natives do.
int endScript(lua_State* L) {
    // Comes first because index -3 is valid only with three values in the call's stack frame. More
    // than three are accepted, and the extra ones in front are ignored.
    LuaBindings::checkArgumentCount(L, 3);
    const char* label = luaL_checkstring(L, -3);
    lua_Integer skip = luaL_checkinteger(L, -2);
    const char* flag = luaL_checkstring(L, -1);
    // lua_pushfstring reads an int for %d, and lua_Integer may be wider, hence the cast.
    lua_pushfstring(L, "%s/%d/%s", label, static_cast<int>(skip), flag);
    lua_setglobal(L, "ended");
    return 0;
}

TEST_F(ScriptTest, RegisteredFunctionsTakeTheirArgumentsFromTheTop) {
    engine()->registerFunction("EndScript", endScript);
    run("EndScript('label2', 0, 'flagA')");
    EXPECT_EQ(global("ended").toString(), "label2/0/flagA");
    // With four arguments index -3 is the second one, so the label is 'label3' and 'ignored' is
    // never read.
    run("EndScript('ignored', 'label3', 7, 'flagB')");
    EXPECT_EQ(global("ended").toString(), "label3/7/flagB");

    // A mistyped argument is a script error inside the calling script.
    run("ok, message = pcall(EndScript, 'label1', 'seven', 'flag')");
    EXPECT_FALSE(global("ok").toBoolean());
    const std::string message = global("message").toString();
    EXPECT_NE(message.find("bad argument #3"), std::string::npos) << message;
    EXPECT_NE(message.find("(number expected, got string)"), std::string::npos) << message;
    // Too few arguments: an error, never a read below the stack.
    EXPECT_EQ(engine()->executeString("EndScript('label1')", "=scene"), LUA_ERRRUN);
    // The '=' before a chunk name tells Lua to show the rest as it stands, which gives 'scene:1:'
    // in place of a quoted source string.
    EXPECT_TRUE(log_.contains("scene:1: EndScript: 3 arguments expected, got 1"));
    engine()->registerFunction("secondLast", [](lua_State* L) {
        // With one argument, index -2 lies below the frame; toRef has to report that as no value
        // rather than inspect what is there.
        toRef<Thing>(L, -2, "Thing");
        return 0;
    });
    run("ok, message = pcall(secondLast, Thing.new())");
    EXPECT_NE(global("message").toString().find("(Thing expected, got no value)"), std::string::npos)
        << global("message").toString();
}

TEST_F(ScriptTest, ErrorsRaisedInNativesDestroyTheirLocals) {
    // Natives rely on this to hold RefPtr and std::string locals across luaL_check* calls.
    static int destroyed = 0;
    struct Guard {
        ~Guard() { ++destroyed; }
    };
    engine()->registerFunction("raiseWithLocals", [](lua_State* L) {
        Guard guard;
        // held takes its own reference, so after the release below it is the sole owner; if
        // unwinding skipped its destructor, Thing::alive would stay at 1.
        RefPtr<Thing> held(new Thing);
        held->release();
        std::string text(100, 'x');
        // luaL_error does not return: control leaves by unwinding, and a plain longjmp would pass
        // over the destructors of the three locals.
        return luaL_error(L, "raised with %d locals", 3);
    });
    EXPECT_EQ(engine()->executeString("raiseWithLocals()"), LUA_ERRRUN);
    EXPECT_TRUE(log_.contains("raised with 3 locals"));
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Thing::alive, 0);
}

// nest(): runs the file in the global `nestedFile` again, as EndScript runs the next scene.
int nest(lua_State* L) {
    lua_getglobal(L, "nestedFile");
    // Copied because Lua guarantees the pointer only while the string stays on the stack, and it
    // is popped before the path is used.
    std::string path = luaL_checkstring(L, -1);
    lua_pop(L, 1);
    lua_pushinteger(L, LuaEngine::fromState(L)->executeScriptFile(path));
    return 1;
}

TEST_F(ScriptTest, ScriptFilesNestInsideNativesDeeply) {
    engine()->registerFunction("nest", nest);
    // here is a local of each run and depth a shared global, so the final assert shows that the
    // nested file lowered depth again and that the outer file's locals survived the calls made
    // inside it.
    std::string path = writeScript("chain.lua",
                                   "depth = depth + 1\n"
                                   "local here = depth\n"
                                   "deepest = math.max(deepest, depth)\n"
                                   "if depth < target then\n"
                                   "  local status = nest()\n"
                                   "  assert(status == 0, 'nested file failed: ' .. status)\n"
                                   "end\n"
                                   "assert(here == depth) depth = depth - 1\n");
    lua_pushstring(L(), path.c_str());
    lua_setglobal(L(), "nestedFile");

    struct Case {
        const char* how;
        int target;
    };
    // The executeString that starts the chain counts as a call too, which leaves room for
    // kMaxNestedCalls - 1 files. A target of 200 makes 201 calls open at the deepest point.
    const Case cases[] = {
        {"nest()", 200},
        {"nest()", LuaEngine::kMaxNestedCalls - 1},
        {"coroutine.wrap(function() nest() end)()", 200},  // natives called from a coroutine
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how + std::string(" to ") + std::to_string(c.target));
        run("depth, deepest, target = 0, 0, " + std::to_string(c.target));
        const int top = lua_gettop(L());
        ASSERT_EQ(engine()->executeString(c.how), 0);
        EXPECT_EQ(lua_gettop(L()), top);
        EXPECT_EQ(global("deepest").toNumber(), c.target);
        EXPECT_EQ(engine()->callDepth(), 0);
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(ScriptTest, EndlessNestingStopsWithAnErrorInsteadOfACrash) {
    engine()->registerFunction("nest", nest);
    std::string path = writeScript("forever.lua",
                                   "depth = depth + 1\n"
                                   "if nest() ~= 0 then refusedAt = depth end\n");
    run("depth = 0; nestedFile = '" + path + "'");
    // Only the innermost nest() is refused. That file records its depth and ends normally, so the
    // files around it see status 0 and this call succeeds too. The file started here is the first
    // call, so the refusal comes at a depth of exactly kMaxNestedCalls.
    EXPECT_EQ(engine()->executeScriptFile(path), 0);
    EXPECT_EQ(global("refusedAt").toNumber(), LuaEngine::kMaxNestedCalls);
    EXPECT_TRUE(log_.contains("too many nested script calls"));
}

int dropEngine(lua_State* L) {
    ScriptEngineManager::getInstance()->removeScriptEngine();
    // L is still usable although the manager has let go of the engine: closing waits for the
    // running call. Until then the engine reports itself as not open and refuses new code with a
    // nonzero status.
    LuaEngine* engine = LuaEngine::fromState(L);
    lua_pushboolean(L, engine->isOpen());
    lua_pushinteger(L, engine->executeString("ranAfterDrop = true"));
    return 2;
}

TEST_F(ScriptTest, AnEngineRemovedDuringItsOwnCallClosesWhenTheCallReturns) {
    LuaEngine* engine = LuaEngine::create();
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    engine->registerFunction("dropEngine", dropEngine);
    std::string path = writeScript("drop.lua",
                                   "local keep = Thing.new(3)\n"
                                   "local open, status = dropEngine()\n"
                                   "assert(not open and status ~= 0 and not ranAfterDrop)\n"
                                   "assert(keep:value() == 3)  -- the script goes on to its end\n"
                                   "log('finished after drop')\n");
    // The running script reaches its end with keep still alive, and the state closes on the way
    // out. The engine pointer must not be used after this line.
    EXPECT_EQ(engine->executeScriptFile(path), 0);
    EXPECT_EQ(ScriptEngineManager::getInstance()->getScriptEngine(), nullptr);
    EXPECT_EQ(Thing::alive, 0) << "the engine closed when its call returned";
    EXPECT_TRUE(log_.contains("closes when the call returns"));
    EXPECT_TRUE(log_.contains("finished after drop"));
}

TEST_F(ScriptTest, LogJoinsItsArgumentsAndPrintGoesToTheLog) {
    run("log('scene', 3, true, nil)\n"
        "print('printed', Thing.new(1) ~= nil)\n"
        "log(setmetatable({}, {__tostring = function() return 'custom' end}))\n"
        "local n = 12 log(n) assert(type(n) == 'number')\n");
    // Arguments are joined by tabs, nil is written out, and __tostring is honoured. Comparing the
    // whole list also shows that nothing else was logged.
    std::vector<std::string> expected = {"scene\t3\ttrue\tnil", "printed\ttrue", "custom", "12"};
    EXPECT_EQ(log_.lines(), expected);
}

}  // namespace
