#pragma once
// A Lua function held by C++ (touch handlers, action callbacks). Copies share one reference
// to the function; the last copy to go drops it. The handle knows its engine: once that
// engine is closing or closed, calling does nothing but log, and dropping the handle no
// longer touches the engine. Render thread only.
#include <initializer_list>
#include <memory>

#include <lua.hpp>

#include "engine/script/LuaCallResult.h"
#include "engine/script/LuaEngine.h"
#include "engine/script/LuaValue.h"

namespace zorvi {

class LuaCallback {
public:
    LuaCallback() = default;  // empty: calling it is an error result

    // Refers to the function at `index` of a state owned by a LuaEngine. A value that is not
    // a function is a Lua error ("bad argument"), for natives that take a callback.
    static LuaCallback fromStack(lua_State* L, int index);

    bool isEmpty() const { return !slot_; }
    // The engine is still open.
    bool isCallable() const;

    // Calls the function in protected mode (see LuaEngine::protectedCall). With no open
    // engine nothing is called: a log line and an error result.
    LuaCallResult call(std::initializer_list<LuaValue> args = {}, int nresults = 0) const;

private:
    struct Slot;
    std::shared_ptr<Slot> slot_;
};

// Touch kinds handed to a script's touch handler.
enum class LuaTouchKind { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

// Calls a touch handler with (kind, x, y) and tells whether it claimed the touch: it claims
// by returning true or a non-zero number. false, nil, 0, nothing, any other value, an error
// or a closed engine do not claim.
bool callLuaTouchHandler(const LuaCallback& handler, LuaTouchKind kind, float x, float y);

}  // namespace zorvi
