// The host's start scene "shop": the main story's title screen with the heart shop opened
// over it on the first frame, as the title's shop button opens it.
#include <string>
#include <vector>

#include "Classes/home/TitleScene.h"
#include "Classes/story/TicketManager.h"
#include "engine/director/SceneRegistry.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

Scene* shopScene(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty()) {
        error = "shop: no arguments expected";
        return nullptr;
    }
    Scene* scene = TitleScene::scene(-1);
    if (!scene) {
        error = "shop: the title screen cannot be made";
        return nullptr;
    }
    // callPurchase opens the shop on the running scene: once this one runs.
    scene->scheduleOnce([](float) { TicketManager::getInstance()->callPurchase(); }, 0, "InAppPurchaseStartScene");
    return scene;
}

const bool registered = (SceneRegistry::getInstance()->registerFactory("shop", "", shopScene), true);

}  // namespace
