#include "engine/script/LuaEngine.h"

#include <pthread.h>

#include <cstdint>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/script/LuaBindings.h"
#include "engine/storage/FileUtils.h"

namespace zorvi {
namespace {

char engineKey;  // registry: lightuserdata of the owning LuaEngine

// Room for the function, the error handler and what pushing one object uses for a moment.
constexpr int kPushRoom = 8;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZORVI_SANITIZED_STACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZORVI_SANITIZED_STACK 1
#endif
#endif

// The lowest address the calling thread's stack may reach, read once per thread; 0 when the
// thread's stack cannot be read (then only the count cap applies).
std::uintptr_t readStackLimit() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    const int status = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    return status == 0 ? reinterpret_cast<std::uintptr_t>(low) : 0;
}

std::uintptr_t threadStackLimit() {
    thread_local const std::uintptr_t limit = readStackLimit();
    return limit;
}

int panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    log("lua: unprotected error: %s", message ? message : "(not a string)");
    std::abort();
}

int openState(lua_State* L) {
    luaL_openlibs(L);
    LuaBindings::installAll(L);
    return 0;
}

// Global reads and writes that no script metatable on _G can intercept.
void rawGetGlobal(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
}

}  // namespace

// Measured: a nested scene file takes about 1 KB (3.2 KB under ASan), an episode's end with its
// popup or the next screen 13 KB (19 KB); a Java call needs the VM's guard and shadow pages,
// about 96 KB. The rest is reserve.
#ifdef ZORVI_SANITIZED_STACK
const std::size_t LuaEngine::kStackMargin = 256 * 1024;
#else
const std::size_t LuaEngine::kStackMargin = 192 * 1024;
#endif

std::size_t LuaEngine::stackRoom() {
    const std::uintptr_t limit = threadStackLimit();
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (limit == 0) return SIZE_MAX;
    return here > limit ? here - limit : 0;
}

LuaEngine* LuaEngine::create() {
    auto* engine = new LuaEngine;
    if (!engine->open()) {
        delete engine;
        return nullptr;
    }
    return engine;
}

bool LuaEngine::open() {
    L_ = luaL_newstate();
    if (!L_) {
        log("lua: cannot create a Lua state");
        return false;
    }
    lua_atpanic(L_, panic);
    lua_pushlightuserdata(L_, &engineKey);
    lua_pushlightuserdata(L_, this);
    lua_rawset(L_, LUA_REGISTRYINDEX);
    // Libraries and bindings run protected: a failing installer is a log line, not a panic.
    if (lua_cpcall(L_, openState, nullptr) != 0) {
        const char* message = lua_tostring(L_, -1);
        log("lua: cannot install the bindings: %s", message ? message : "(not a string)");
        return false;
    }
    link_->engine = this;
    return true;
}

LuaEngine::~LuaEngine() {
    link_->engine = nullptr;
    // Runs the collectors of every userdata, which releases the objects scripts held.
    if (L_) lua_close(L_);
}

void LuaEngine::destroy(LuaEngine* engine) {
    if (!engine) return;
    if (engine->depth_ > 0) {
        log("lua: engine destroyed inside one of its calls; it closes when the call returns");
        engine->link_->engine = nullptr;
        engine->destroyWhenIdle_ = true;
        return;
    }
    delete engine;
}

LuaEngine* LuaEngine::fromState(lua_State* L) {
    if (!L) return nullptr;
    lua_pushlightuserdata(L, &engineKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* engine = static_cast<LuaEngine*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return engine;
}

int LuaEngine::executeScriptFile(const std::string& fullPath) {
    if (!isOpen()) {
        log("lua: error in %s: the script engine is closed", fullPath.c_str());
        return LUA_ERRRUN;
    }
    // Code comes from the installed assets only: never a name relative to the working folder,
    // nor a file of the writable folder or a link out of the assets.
    if (!FileUtils::getInstance()->isInstalledAsset(fullPath)) {
        lua_pushfstring(L_, "cannot open %s: not a file of the installed assets", fullPath.c_str());
        return failure(LUA_ERRFILE, fullPath.c_str()).status;
    }
    int status = luaL_loadfile(L_, fullPath.c_str());
    if (status != 0) return failure(status, fullPath.c_str()).status;
    // Nothing of `this` may be touched after the call: it can destroy the engine.
    return protectedCall(0, 0, fullPath.c_str()).status;
}

int LuaEngine::executeString(const std::string& code, const char* chunkName) {
    const char* what = chunkName ? chunkName : "a string";
    if (!isOpen()) {
        log("lua: error in %s: the script engine is closed", what);
        return LUA_ERRRUN;
    }
    int status = luaL_loadbuffer(L_, code.data(), code.size(), chunkName ? chunkName : code.c_str());
    if (status != 0) return failure(status, what).status;
    return protectedCall(0, 0, what).status;
}

void LuaEngine::registerFunction(const char* name, lua_CFunction function) {
    lua_pushstring(L_, name);
    lua_pushcfunction(L_, function);
    lua_rawset(L_, LUA_GLOBALSINDEX);
}

LuaCallResult LuaEngine::callGlobalFunction(const char* name, std::initializer_list<LuaValue> args, int nresults) {
    return callGlobalFunction(name, std::vector<LuaValue>(args), nresults);
}

LuaCallResult LuaEngine::callGlobalFunction(const char* name, const std::vector<LuaValue>& args, int nresults) {
    const std::string what = std::string("function '") + name + "'";
    if (!isOpen()) {
        lua_pushstring(L_, "the script engine is closed");
        return failure(LUA_ERRRUN, what.c_str());
    }
    rawGetGlobal(L_, name);
    if (!lua_isfunction(L_, -1)) {
        lua_pushfstring(L_, "attempt to call global '%s' (a %s value)", name, luaL_typename(L_, -1));
        lua_remove(L_, -2);
        return failure(LUA_ERRRUN, what.c_str());
    }
    return callFunction(args, nresults, what.c_str());
}

LuaCallResult LuaEngine::callFunction(const std::vector<LuaValue>& args, int nresults, const char* what) {
    if (!lua_checkstack(L_, static_cast<int>(args.size()) + kPushRoom)) {
        lua_pop(L_, 1);
        lua_pushstring(L_, "too many arguments");
        return failure(LUA_ERRRUN, what);
    }
    for (const auto& arg : args) arg.push(L_);
    return protectedCall(static_cast<int>(args.size()), nresults, what);
}

LuaCallResult LuaEngine::protectedCall(int nargs, int nresults, const char* what) {
    const int base = lua_gettop(L_) - nargs - 1;
    if (!isOpen() || depth_ >= kMaxNestedCalls || stackRoom() < kStackMargin) {
        lua_settop(L_, base);
        lua_pushstring(L_, isOpen() ? "too many nested script calls" : "the script engine is closed");
        LuaCallResult refused = failure(LUA_ERRRUN, what);
        return refused;
    }
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, errorHandler, 1);
    lua_insert(L_, base + 1);

    ++depth_;
    pendingTraceback_.clear();
    const int status = lua_pcall(L_, nargs, nresults, base + 1);
    LuaCallResult result;
    if (status == 0) {
        const int top = lua_gettop(L_);
        result.values.reserve(static_cast<std::size_t>(top - base - 1));
        for (int i = base + 2; i <= top; ++i) result.values.push_back(LuaValue::fromStack(L_, i));
        lua_settop(L_, base);
    } else {
        result = failure(status, what);
        lua_settop(L_, base);
    }
    leaveCall();
    return result;
}

bool LuaEngine::pushRef(Ref* object, const char* typeName) {
    return LuaBindings::pushRef(L_, object, typeName);
}

LuaCallResult LuaEngine::failure(int status, const char* what) {
    LuaCallResult result;
    result.status = status;
    if (const char* message = lua_tostring(L_, -1)) {
        result.error = message;
        // A runaway recursion can leave the error handler itself no stack room; the fault
        // is still the script's stack overflow, not the handler's.
        if (status == LUA_ERRERR && result.error.find("stack overflow") != std::string::npos)
            result.status = LUA_ERRRUN;
    } else {
        result.error = std::string("(error object is a ") + luaL_typename(L_, -1) + " value)";
    }
    lua_pop(L_, 1);
    result.traceback.swap(pendingTraceback_);
    if (result.traceback.empty()) {
        log("lua: error in %s: %s", what, result.error.c_str());
    } else {
        log("lua: error in %s: %s\n%s", what, result.error.c_str(), result.traceback.c_str());
    }
    return result;
}

void LuaEngine::leaveCall() {
    if (--depth_ == 0 && destroyWhenIdle_) delete this;
}

int LuaEngine::errorHandler(lua_State* L) {
    auto* self = static_cast<LuaEngine*>(lua_touserdata(L, lua_upvalueindex(1)));
    if (!lua_isstring(L, 1)) {
        if (!luaL_callmeta(L, 1, "__tostring") || !lua_isstring(L, -1)) {
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
        lua_replace(L, 1);
    }
    luaL_traceback(L, L, nullptr, 1);
    self->pendingTraceback_ = lua_tostring(L, -1);
    lua_settop(L, 1);
    return 1;
}

}  // namespace zorvi
