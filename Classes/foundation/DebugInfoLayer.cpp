/*
 * Registers a debug scene and fills its layer once the remote configuration has arrived. Entering
 * the scene sends the request, and the result comes back in callback(), which shows either the
 * panel or an error popup. The popup's onRetry() sends the same request, so the cycle can repeat
 * until one succeeds.
 */
#include "Classes/foundation/DebugInfoLayer.h"

#include "Classes/foundation/DebugUtil.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

// The value is not used; its initialiser runs the registration at program start. The factory
// reports a failure by returning null with `error` filled in.
[[maybe_unused]] const bool kRegistered = [] {
    SceneRegistry::getInstance()->registerFactory(
        "debug-info", "", [](const std::vector<std::string>& args, std::string& error) -> Scene* {
            if (!args.empty()) {
                error = "debug-info: no arguments expected";
                return nullptr;
            }
            Scene* built = DebugInfoLayer::scene();
            if (!built) error = "debug-info: the scene cannot be made";
            return built;
        });
    return true;
}();

}  // namespace

Scene* DebugInfoLayer::scene() {
    Scene* scene = Scene::create();
    DebugInfoLayer* layer = DebugInfoLayer::create();
    if (!scene || !layer) return nullptr;
    layer->setTag(TAG);
    scene->addChild(layer);
    return scene;
}

bool DebugInfoLayer::init() { return Layer::init(); }

void DebugInfoLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AppConfig::getInstance()->requestAppConfig(this);
}

void DebugInfoLayer::callback(_e_AppConfigResult_ result) {
    log("DebugInfoLayer::callback result=%d", static_cast<int>(result));
    if (result != E_APP_CONFIG_RESULT_SUCCESS) {
        if (AppConfigErrorPopup* popup = AppConfigErrorPopup::create()) {
            popup->setErrorType(result, this)->show();
        }
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    // Serves the first result as well as later ones, as it builds the panel when none is there.
    DebugUtil::reloadDebugInfoView(this, DebugUtil::getDebugInfoString(), window, Vec2(0, 0));
}

void DebugInfoLayer::onRetry() { AppConfig::getInstance()->requestAppConfig(this); }
