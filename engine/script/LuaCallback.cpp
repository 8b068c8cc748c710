/*
 * Keeps a Lua function in the registry so that C++ can call it later. A shared Slot holds its
 * reference; call() pushes the function back and hands it to LuaEngine::callFunction, and
 * callLuaTouchHandler reads the first result as a yes or no. The link's engine pointer, nulled on
 * closing, guards every use of the state.
 */
#include "engine/script/LuaCallback.h"

#include "engine/base/Log.h"

namespace zorvi {

struct LuaCallback::Slot {
    std::shared_ptr<LuaEngineLink> link;
    int ref = LUA_NOREF;

    Slot(std::shared_ptr<LuaEngineLink> l, int r) : link(std::move(l)), ref(r) {}
    // A copied Slot would unref the same reference twice.
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
        // The engine nulls this pointer before lua_close, so handles dropped by collectors during
        // closing skip the unref.
        if (link->engine) luaL_unref(link->engine->getLuaState(), LUA_REGISTRYINDEX, ref);
    }
};

LuaCallback LuaCallback::fromStack(lua_State* L, int index) {
    luaL_checktype(L, index, LUA_TFUNCTION);
    LuaEngine* engine = LuaEngine::fromState(L);
    if (!engine) luaL_error(L, "this Lua state belongs to no script engine");
    // luaL_ref pops what it stores; the copy leaves the caller's argument in place.
    lua_pushvalue(L, index);
    LuaCallback callback;
    callback.slot_ = std::make_shared<Slot>(engine->link(), luaL_ref(L, LUA_REGISTRYINDEX));
    return callback;
}

bool LuaCallback::isCallable() const { return slot_ && slot_->link->engine; }

LuaCallResult LuaCallback::call(std::initializer_list<LuaValue> args, int nresults) const {
    LuaEngine* engine = slot_ ? slot_->link->engine : nullptr;
    if (!engine) {
        LuaCallResult refused;
        refused.status = LUA_ERRRUN;
        refused.error = slot_ ? "callback into a closed script engine" : "empty callback";
        log("lua: %s not made", refused.error.c_str());
        return refused;
    }
    // The slot can go while the call runs (the callback drops its own handle): keep it.
    std::shared_ptr<Slot> keep = slot_;
    // The function goes first: callFunction pushes the arguments above it.
    lua_rawgeti(engine->getLuaState(), LUA_REGISTRYINDEX, keep->ref);
    return engine->callFunction(std::vector<LuaValue>(args), nresults, "callback");
}

bool callLuaTouchHandler(const LuaCallback& handler, LuaTouchKind kind, float x, float y) {
    // Asking for one result turns a handler that returns nothing into nil, hence no claim.
    LuaCallResult result = handler.call({static_cast<int>(kind), x, y}, 1);
    if (!result) return false;
    const LuaValue& answer = result[0];
    switch (answer.type()) {
    case LuaValue::Type::Boolean:
        return answer.toBoolean();
    case LuaValue::Type::Number:
        return *answer.toNumber() != 0;
    default:
        return false;
    }
}

}  // namespace zorvi
