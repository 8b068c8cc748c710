#pragma once
// Shared by the script engine tests: a fresh engine per test, a folder for script files,
// and engine objects of a test class that count themselves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/script/LuaBindings.h"
#include "engine/script/LuaEngine.h"
#include "engine/storage/FileUtils.h"

namespace zorvi::test {

// Bound to Lua as "Thing"; SubThing as "SubThing", derived from it.
struct Thing : Ref {
    static int alive;
    int value = 7;
    Thing() { ++alive; }
    ~Thing() override { --alive; }
};

struct SubThing : Thing {};

using EnginePtr = std::unique_ptr<LuaEngine, LuaEngine::Deleter>;

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zorvi-script-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Script files run only from the installed assets: the test folder stands in for them.
        savedAssetRoot_ = FileUtils::getInstance()->getAssetRoot();
        FileUtils::getInstance()->setAssetRoot(dir_);
        engine_.reset(LuaEngine::create());
        ASSERT_NE(engine_, nullptr);
    }
    void TearDown() override {
        engine_.reset();
        FileUtils::getInstance()->setAssetRoot(savedAssetRoot_);
        std::filesystem::remove_all(dir_);
        EXPECT_EQ(Thing::alive, 0) << "a test leaked or over-released a Thing";
    }

    LuaEngine* engine() const { return engine_.get(); }
    lua_State* L() const { return engine_->getLuaState(); }

    std::string writeScript(const std::string& name, const std::string& text) const {
        std::string path = dir_ + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    // Runs code that must succeed.
    void run(const std::string& code) const { ASSERT_EQ(engine_->executeString(code), 0) << code; }

    // The global `name` as a LuaValue.
    LuaValue global(const char* name) const {
        lua_getglobal(L(), name);
        LuaValue v = LuaValue::fromStack(L(), -1);
        lua_pop(L(), 1);
        return v;
    }

    void collectGarbage() const { lua_gc(L(), LUA_GCCOLLECT, 0); }

    // Sets the global `name` to `object` as userdata of `type`.
    void setObject(const char* name, Ref* object, const char* type) const {
        engine_->pushRef(object, type);
        lua_setglobal(L(), name);
    }

    std::string dir_;
    std::string savedAssetRoot_;
    EnginePtr engine_;
    LogCapture log_;
};

}  // namespace zorvi::test
