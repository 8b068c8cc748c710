#pragma once
// A script's touch handler on a layer: a targeted touch delegate of its own, registered with
// the director's touch dispatcher, that calls a Lua function with (kind, x, y). Any layer can
// get one, also a game class the engine knows nothing about (a story layer handed to a script).
//
// The function is asked only while its layer is running and touch-enabled
// (layer:setTouchEnabled(true)), as the dispatcher does for the layer itself. It gets kind 0
// (began) for every touch; when it claims (true or a non-zero number, see
// callLuaTouchHandler), it gets kind 1 (moved), 2 (ended) or 3 (cancelled) for that touch.
// Coordinates are window points, origin bottom-left. A claim swallows the touch when the layer
// swallows (the default).
//
// Registration. The delegate takes the layer's touch priority and swallowing when the handler
// is registered, and again when scripts change them through the layer bindings. It stays
// registered while its layer is away from the screen (doing nothing then) and is removed when
// the script unregisters the handler or when the script engine closes. Registering again
// replaces the function and keeps the delegate's place in the dispatch order.
//
// Lifetime. Each engine keeps its handlers; a handler retains its layer, as a script's handle
// does, so the layer outlives neither. A function of a closed engine is never called.
//
// Render thread only.
#include <lua.hpp>

#include "engine/base/Ref.h"
#include "engine/input/TouchDelegate.h"
#include "engine/script/LuaCallback.h"

namespace zorvi {

class Layer;

class ScriptTouchHandler : public Ref, public TouchDelegate {
public:
    // Makes `fn` the handler of `layer` in the engine that owns `L`.
    static void registerHandler(lua_State* L, Layer* layer, LuaCallback fn);
    // Removes the layer's handler, if it has one in that engine.
    static void unregisterHandler(lua_State* L, Layer* layer);
    // The handler of `layer` in that engine, or null.
    static ScriptTouchHandler* find(lua_State* L, const Layer* layer);
    // Re-reads the layer's touch priority and swallowing (after the script changed them).
    static void layerTouchSettingsChanged(lua_State* L, Layer* layer);

    ScriptTouchHandler(Layer* layer, LuaCallback fn);
    ~ScriptTouchHandler() override;

    Layer* getLayer() const { return layer_.get(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    struct Registry;

    bool isActive() const;
    void registerWithDispatcher();
    void unregisterWithDispatcher();
    void followLayerSettings();

    RefPtr<Layer> layer_;
    LuaCallback fn_;
    int priority_ = 0;
    bool swallows_ = true;
};

}  // namespace zorvi
