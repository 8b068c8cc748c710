#pragma once
// Scripts driving the engine through its bindings: a fresh engine and a running empty scene
// per test, frames driven by the test, and two natives for the scripts:
//   note(...)          writes its arguments, joined by spaces, into the journal;
//   watch(node, name)  writes "<name>~" into the journal when the node is destroyed;
//   joined(...)        its arguments through tostring, joined by spaces (a Lua function).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/lua_Node.h"
#include "engine/script/LuaEngine.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {

class LuaBindTest : public DirectorFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    LuaEngine* engine() const { return engine_.get(); }
    lua_State* L() const { return engine_->getLuaState(); }
    void closeEngine() { engine_.reset(); }

    // Runs code that must succeed.
    void run(const std::string& code);
    // The value of a Lua expression (nil, with the error logged, when it fails).
    LuaValue eval(const std::string& expression);
    std::string evalString(const std::string& expression) { return eval(expression).toString(); }
    // Every value of a Lua expression list through tostring, joined by spaces: "3 4", "nil 1".
    std::string values(const std::string& expressions) { return evalString("joined(" + expressions + ")"); }
    // Runs each step's code, then expects the values of its check (see values()).
    struct Step {
        const char* code;
        const char* check;
        const char* expected;
    };
    void runSteps(std::initializer_list<Step> steps);
    // The error message of code that must fail, "" when it succeeded.
    std::string errorOf(const std::string& code);
    // Sets the global `name` to `node`, as the game hands its nodes to scripts.
    void setGlobal(const char* name, Node* node);
    void collectGarbage() { lua_gc(L(), LUA_GCCOLLECT, 0); }

    Scene* scene() const { return scene_.get(); }

    std::unique_ptr<LuaEngine, LuaEngine::Deleter> engine_;
    RefPtr<Scene> scene_;
    LogCapture log_;
};

}  // namespace zorvi::testing
