#pragma once
// A script engine: one LuaJIT state (Lua 5.1 API) with the standard libraries and every
// registered binding (see LuaBindings). Engines share nothing: a global set in one is not
// seen by another. Render thread only.
//
// Every call into Lua made through the engine is protected: errors are logged as
// "lua: error in <what>: <message>" followed by the traceback, and returned; the stack is
// left as it was before the call, on success and on error.
//
// Nesting. A native called from a script may run another script or call back into Lua (a
// scenario's end-of-scene native runs the next scene file inside the call, so an episode nests
// its files one in another, 150 deep and more). LuaJIT 2.1 does not count nested C calls
// (there is no limit of 200 as in the reference Lua 5.1): protected calls nest until the Lua
// stack is full (LUAI_MAXSTACK slots, about 8000 files deep). The C stack gives out long
// before: a nested file costs about 1 KB of it, three times that in a sanitizer build, and
// threads differ (512 KB stacks; about 1 MB usable on a thread that made a Java VM, whatever
// `ulimit -s` says). So every call checks the calling thread's real stack, whose bounds are
// read once per thread (pthread_getattr_np, at the thread's first script call: a Java VM made
// on a thread must be made before that): a call is refused while less than kStackMargin
// remains, and also past kMaxNestedCalls nested calls. A script that chains into itself
// forever gets "too many nested script calls" in its innermost call, and the chain unwinds
// normally. The margin covers one more nested file, what a native does at the deepest level
// (an episode's end builds its popups and the next screen there), a Java call (the VM needs
// its guard and shadow pages) and the error's own logging. Nesting works from natives called
// inside coroutines too.
//
// Destroying an engine while a call into it is on the stack (a native removing the current
// engine) is deferred: the engine stops accepting calls and callbacks at once and is
// destroyed when its outermost call returns.
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <lua.hpp>

#include "engine/base/Ref.h"
#include "engine/script/LuaCallResult.h"
#include "engine/script/LuaValue.h"

namespace zorvi {

class LuaEngine;

// Shared by an engine and every handle that refers into it (LuaCallback): `engine` is null
// once the engine is closing, so a handle can tell that its engine is gone.
struct LuaEngineLink {
    LuaEngine* engine = nullptr;
};

class LuaEngine {
public:
    static constexpr int kMaxNestedCalls = 1000;
    // Stack a call leaves for what it runs (larger in sanitizer builds, whose frames are).
    static const std::size_t kStackMargin;

    // Bytes of the calling thread's stack below the caller's frame (SIZE_MAX when the
    // thread's stack bounds cannot be read).
    static std::size_t stackRoom();

    // A new engine, owned by the caller (usually handed to ScriptEngineManager); null, with
    // a log line, when no state can be made.
    static LuaEngine* create();
    // Destroys the engine: closes its state, which releases every object the scripts held.
    // Deferred while a call into it is on the stack (see above). Null is ignored.
    static void destroy(LuaEngine* engine);
    struct Deleter {
        void operator()(LuaEngine* engine) const { destroy(engine); }
    };

    LuaEngine(const LuaEngine&) = delete;
    LuaEngine& operator=(const LuaEngine&) = delete;

    // The engine that owns `L` (its main state or one of its coroutines), or null.
    static LuaEngine* fromState(lua_State* L);
    lua_State* getLuaState() const { return L_; }
    const std::shared_ptr<LuaEngineLink>& link() const { return link_; }
    // False once the engine is closing: every call is then refused.
    bool isOpen() const { return link_->engine != nullptr; }
    // Protected calls of this engine currently on the stack.
    int callDepth() const { return depth_; }

    // Runs a script file by its full path, which must name a file of the installed assets
    // (FileUtils::isInstalledAsset; anything else is LUA_ERRFILE). 0 on success, else the Lua
    // status (LUA_ERRFILE, LUA_ERRSYNTAX, LUA_ERRRUN, ...), with a log line naming the file.
    int executeScriptFile(const std::string& fullPath);
    // Runs a chunk of source. Error messages name it by `chunkName` (Lua's rules: "=name"
    // shows as name, "@file" as a file), by default by its source text.
    int executeString(const std::string& code, const char* chunkName = nullptr);

    // Sets the global `name` to a C function.
    void registerFunction(const char* name, lua_CFunction function);

    // Calls the global function `name` with the arguments, asking for `nresults` results
    // (LUA_MULTRET for all). A missing global or one that is not a function is an error.
    LuaCallResult callGlobalFunction(const char* name, std::initializer_list<LuaValue> args = {},
                                     int nresults = 0);
    LuaCallResult callGlobalFunction(const char* name, const std::vector<LuaValue>& args, int nresults);

    // Calls the function on the top of the engine's stack (getLuaState()) with `args`; the
    // function is popped, the results are returned. `what` names the call in the log.
    LuaCallResult callFunction(const std::vector<LuaValue>& args, int nresults, const char* what);

    // Calls the function lying under `nargs` arguments on the top of the engine's stack
    // (getLuaState(), also from natives running in a coroutine); both are popped, the
    // results are returned. `what` names the call in the log. For bindings that call Lua
    // functions they hold.
    LuaCallResult protectedCall(int nargs, int nresults, const char* what);

    // Pushes an engine object as userdata of its binding type (see LuaBindings::pushRef).
    bool pushRef(Ref* object, const char* typeName);

private:
    LuaEngine() = default;
    ~LuaEngine();
    bool open();
    // The message and traceback of the failed call whose error object is on the top.
    LuaCallResult failure(int status, const char* what);
    // Ends a protected call; destroys the engine when that was its last call and it is closing.
    void leaveCall();
    static int errorHandler(lua_State* L);

    lua_State* L_ = nullptr;
    std::shared_ptr<LuaEngineLink> link_ = std::make_shared<LuaEngineLink>();
    int depth_ = 0;
    bool destroyWhenIdle_ = false;
    std::string pendingTraceback_;
};

}  // namespace zorvi
