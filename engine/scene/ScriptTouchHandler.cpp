/*
 * Passes touches on layers to Lua functions, with at most one handler for a layer in each Lua
 * state. A Registry kept in the state owns the handlers; registering adds a handler there and then
 * to the touch dispatcher, and unregistering undoes both. The dispatcher calls the onTouch
 * methods, which test isActive and hand the touch's location to callLuaTouchHandler. Each handler
 * remembers the priority and swallowing it was registered with, so followLayerSettings can tell
 * what has changed on the layer.
 */
#include "engine/scene/ScriptTouchHandler.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"

namespace zorvi {

// The handlers of one engine, in a userdata of its registry: closing the state collects it,
// which takes every handler off the dispatcher and lets go of the layers.
struct ScriptTouchHandler::Registry {
    std::vector<RefPtr<ScriptTouchHandler>> handlers;

    ~Registry() {
        // Runs before the vector gives up its references, so each handler is still alive while it
        // is taken off the dispatcher.
        for (auto& handler : handlers) handler->unregisterWithDispatcher();
    }

    auto position(const Layer* layer) {
        return std::find_if(handlers.begin(), handlers.end(),
                            [layer](const RefPtr<ScriptTouchHandler>& h) { return h->getLayer() == layer; });
    }

    static int collect(lua_State* L) {
        // Only the destructor is called, since Lua owns the userdata's memory and frees it itself.
        static_cast<Registry*>(lua_touserdata(L, 1))->~Registry();
        return 0;
    }

    // The registry of the state that owns L; made on first use when `create` is set.
    static Registry* of(lua_State* L, bool create) {
        // Only the address matters, as a key that no other code in the process shares. Coroutines
        // share their state's registry table, so they find the same entry.
        static char key;
        lua_pushlightuserdata(L, &key);
        lua_rawget(L, LUA_REGISTRYINDEX);
        // A missing entry is nil, for which lua_touserdata returns null.
        auto* registry = static_cast<Registry*>(lua_touserdata(L, -1));
        lua_pop(L, 1);
        if (registry || !create) return registry;

        void* memory = lua_newuserdata(L, sizeof(Registry));
        lua_newtable(L);
        lua_pushcfunction(L, collect);
        // Set before the metatable is attached, because Lua may look for __gc only at that moment.
        lua_setfield(L, -2, "__gc");
        lua_setmetatable(L, -2);
        // No Lua call comes between attaching the metatable and this construction, so the
        // collector cannot run collect on raw memory.
        registry = new (memory) Registry;
        lua_pushlightuserdata(L, &key);
        // Puts the key below the userdata, the order lua_rawset expects. It pops both, leaving the
        // stack as it was found.
        lua_insert(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
        return registry;
    }
};

namespace {
TouchDispatcher* dispatcher() { return Director::getInstance()->getTouchDispatcher(); }
}  // namespace

void ScriptTouchHandler::registerHandler(lua_State* L, Layer* layer, LuaCallback fn) {
    if (!layer) return;
    Registry* registry = Registry::of(L, true);
    auto it = registry->position(layer);
    // A second registration for the same layer swaps only the function; the handler keeps its
    // place, priority and swallowing in the dispatcher.
    if (it != registry->handlers.end()) {
        (*it)->fn_ = std::move(fn);
        return;
    }
    auto* handler = new ScriptTouchHandler(layer, std::move(fn));
    registry->handlers.emplace_back(handler);
    handler->release();  // the registry holds it
    handler->registerWithDispatcher();
}

void ScriptTouchHandler::unregisterHandler(lua_State* L, Layer* layer) {
    Registry* registry = Registry::of(L, false);
    if (!registry) return;
    auto it = registry->position(layer);
    if (it == registry->handlers.end()) return;
    // This reference keeps the handler alive past the erase, which may drop the last other one,
    // until it is off the dispatcher.
    RefPtr<ScriptTouchHandler> handler = *it;
    registry->handlers.erase(it);
    handler->unregisterWithDispatcher();
}

ScriptTouchHandler* ScriptTouchHandler::find(lua_State* L, const Layer* layer) {
    Registry* registry = Registry::of(L, false);
    if (!registry) return nullptr;
    auto it = registry->position(layer);
    return it == registry->handlers.end() ? nullptr : it->get();
}

void ScriptTouchHandler::layerTouchSettingsChanged(lua_State* L, Layer* layer) {
    if (ScriptTouchHandler* handler = find(L, layer)) handler->followLayerSettings();
}

ScriptTouchHandler::ScriptTouchHandler(Layer* layer, LuaCallback fn) : layer_(layer), fn_(std::move(fn)) {}

ScriptTouchHandler::~ScriptTouchHandler() = default;

void ScriptTouchHandler::registerWithDispatcher() {
    // Both values are stored as well as passed on, as the record followLayerSettings compares the
    // layer with.
    priority_ = layer_->getTouchPriority();
    swallows_ = layer_->isSwallowsTouches();
    dispatcher()->addTargetedDelegate(this, priority_, swallows_);
}

void ScriptTouchHandler::unregisterWithDispatcher() { dispatcher()->removeDelegate(this); }

void ScriptTouchHandler::followLayerSettings() {
    // Tested first because registering anew reads the priority too, so a change of both settings
    // needs only this branch.
    if (layer_->isSwallowsTouches() != swallows_) {
        // Swallowing is fixed at registration: register anew, as the layer itself does.
        unregisterWithDispatcher();
        registerWithDispatcher();
    } else if (layer_->getTouchPriority() != priority_) {
        priority_ = layer_->getTouchPriority();
        dispatcher()->setPriority(priority_, this);
    }
}

bool ScriptTouchHandler::isActive() const {
    // Checked for each event, not just the first: if the layer stops running or is disabled during
    // a touch, the script gets no further calls for it, not even Ended or Cancelled.
    return layer_->isRunning() && layer_->isTouchEnabled() && fn_.isCallable();
}

bool ScriptTouchHandler::onTouchBegan(Touch* touch) {
    if (!isActive()) return false;
    const Vec2 p = touch->getLocation();
    // The script's answer goes back to the dispatcher as the claim on the touch; the other three
    // callbacks drop the result.
    return callLuaTouchHandler(fn_, LuaTouchKind::Began, p.x, p.y);
}

void ScriptTouchHandler::onTouchMoved(Touch* touch) {
    if (!isActive()) return;
    const Vec2 p = touch->getLocation();
    callLuaTouchHandler(fn_, LuaTouchKind::Moved, p.x, p.y);
}

void ScriptTouchHandler::onTouchEnded(Touch* touch) {
    if (!isActive()) return;
    const Vec2 p = touch->getLocation();
    callLuaTouchHandler(fn_, LuaTouchKind::Ended, p.x, p.y);
}

void ScriptTouchHandler::onTouchCancelled(Touch* touch) {
    if (!isActive()) return;
    const Vec2 p = touch->getLocation();
    callLuaTouchHandler(fn_, LuaTouchKind::Cancelled, p.x, p.y);
}

}  // namespace zorvi
