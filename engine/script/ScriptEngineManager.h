#pragma once
// Holds the current script engine. The engine stays current until it is replaced or removed;
// the manager owns it and destroys it then (see LuaEngine::destroy for an engine removed
// while one of its calls runs). Render thread only.
namespace zorvi {

class LuaEngine;

class ScriptEngineManager {
public:
    static ScriptEngineManager* getInstance();
    // Destroys the current engine and the manager; the next getInstance() makes a new one.
    static void destroyInstance();

    LuaEngine* getScriptEngine() const { return engine_; }
    // Takes ownership of `engine` and makes it current; the engine it replaces is destroyed.
    // Setting the current engine again changes nothing; null is the same as removing.
    void setScriptEngine(LuaEngine* engine);
    // Destroys the current engine, if any.
    void removeScriptEngine();

    ScriptEngineManager(const ScriptEngineManager&) = delete;
    ScriptEngineManager& operator=(const ScriptEngineManager&) = delete;

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();

    LuaEngine* engine_ = nullptr;
};

}  // namespace zorvi
