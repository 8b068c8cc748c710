#include "Classes/home/SplashScene.h"

#include "Classes/foundation/TimeManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

Scene* SplashScene::scene() {
    Scene* scene = Scene::create();
    SplashScene* layer = SplashScene::create();
    if (!scene || !layer) return nullptr;
    layer->setTag(TAG);
    scene->addChild(layer);
    return scene;
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    TimeManager::getInstance();
    return true;
}

void SplashScene::onEnter() {
    Layer::onEnter();
    log("SplashScene::onEnter");
    RecoveryTimeManager::getInstance();
}
