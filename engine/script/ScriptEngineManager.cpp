#include "engine/script/ScriptEngineManager.h"

#include <utility>

#include "engine/script/LuaEngine.h"

namespace zorvi {
namespace {

ScriptEngineManager*& instance() {
    static ScriptEngineManager* manager = nullptr;
    return manager;
}

}  // namespace

ScriptEngineManager* ScriptEngineManager::getInstance() {
    if (!instance()) instance() = new ScriptEngineManager;
    return instance();
}

void ScriptEngineManager::destroyInstance() {
    delete std::exchange(instance(), nullptr);
}

ScriptEngineManager::~ScriptEngineManager() { removeScriptEngine(); }

void ScriptEngineManager::setScriptEngine(LuaEngine* engine) {
    if (engine == engine_) return;
    // The old engine leaves before it is destroyed, so nothing it runs while closing finds it
    // current.
    LuaEngine::destroy(std::exchange(engine_, engine));
}

void ScriptEngineManager::removeScriptEngine() { setScriptEngine(nullptr); }

}  // namespace zorvi
