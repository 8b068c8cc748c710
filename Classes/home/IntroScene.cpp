#include "Classes/home/IntroScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* IntroScene::scene(bool fromMenu) {
    log("IntroScene::scene(%d)", fromMenu ? 1 : 0);
    Scene* scene = Scene::create();
    IntroScene* layer = IntroScene::create(fromMenu);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

IntroScene* IntroScene::create(bool fromMenu) { return createAutoreleased<IntroScene>(fromMenu); }

bool IntroScene::init(bool fromMenu) {
    if (!BackToTitleLayer::init("IntroScene", fromMenu)) return false;
    m_fromMenu = fromMenu;
    addBackgroundAndBars(10);
    return true;
}
