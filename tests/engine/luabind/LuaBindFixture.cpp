/*
 * Prepares the engine, the running scene and the helper functions for the binding tests, and turns
 * Lua results into values or text they can compare. The natives are plain functions with no object
 * of their own, so they find the current test's journal through one shared pointer, which is set
 * before any script runs and cleared once the engine and the scene are gone.
 */
#include "tests/engine/luabind/LuaBindFixture.h"

#include "engine/scene/Node.h"
#include "engine/script/LuaBindings.h"

namespace zorvi::testing {
namespace {

Journal* journal = nullptr;

int note(lua_State* L) {
    std::string line;
    for (int i = 1; i <= lua_gettop(L); ++i) {
        lua_getglobal(L, "tostring");
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        line += (i > 1 ? " " : "") + std::string(lua_tostring(L, -1));
        lua_pop(L, 1);
    }
    journal->add(line);
    return 0;
}

// Writes "<name>~" when released for the last time, which a node does as it is destroyed.
struct Watch : Ref {
    std::string name;
    Journal* into = nullptr;
    ~Watch() override { into->add(name + "~"); }
};

int watch(lua_State* L) {
    Node* node = toRef<Node>(L, 1, "Node");
    auto* w = new Watch;
    w->name = luaL_checkstring(L, 2);
    w->into = journal;
    node->setUserObject(w);
    // The node now holds the watch, so giving up the reference from new leaves the node as its
    // only owner.
    w->release();
    return 0;
}

}  // namespace

void LuaBindTest::SetUp() {
    DirectorFixture::SetUp();
    journal = &journal_;
    engine_.reset(LuaEngine::create());
    ASSERT_NE(engine_, nullptr);
    engine_->registerFunction("note", note);
    engine_->registerFunction("watch", watch);
    run("function joined(...) local t = {} for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end "
        "return table.concat(t, ' ') end");
    scene_ = Scene::create();
    director()->runWithScene(scene_.get());
    frame();
}

void LuaBindTest::TearDown() {
    // The engine goes first, letting go of the nodes that scripts hold while the director is still
    // there.
    closeEngine();
    scene_.reset();
    DirectorFixture::TearDown();
    journal = nullptr;
}

void LuaBindTest::run(const std::string& code) {
    ASSERT_EQ(engine_->executeString(code, "=test"), 0) << code;
}

LuaValue LuaBindTest::eval(const std::string& expression) {
    const std::string code = "return " + expression;
    if (luaL_loadbuffer(L(), code.data(), code.size(), "=test") != 0) {
        ADD_FAILURE() << lua_tostring(L(), -1);
        lua_pop(L(), 1);
        return {};
    }
    LuaCallResult result = engine_->protectedCall(0, 1, "test");
    EXPECT_TRUE(result.ok()) << expression << ": " << result.error;
    // Only one result was asked for, so a list of expressions keeps just its first value; values()
    // gets round that by joining the list into one string.
    return result[0];
}

void LuaBindTest::runSteps(std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
        run(s.code);
        EXPECT_EQ(values(s.check), s.expected) << "after " << s.code << ": " << s.check;
    }
}

std::string LuaBindTest::errorOf(const std::string& code) {
    // Passed out through a global because run() reports only success or failure.
    run("local ok, message = pcall(function() " + code + " end) failure = not ok and message or ''");
    lua_getglobal(L(), "failure");
    std::string message = lua_tostring(L(), -1);
    lua_pop(L(), 1);
    return message;
}

void LuaBindTest::setGlobal(const char* name, Node* node) {
    luaPushNode(L(), node);
    lua_setglobal(L(), name);
}

}  // namespace zorvi::testing
