#include "Classes/home/HowtoScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* HowtoScene::scene(bool afterPrologue) {
    log("HowtoScene::scene(%d)", afterPrologue ? 1 : 0);
    Scene* scene = Scene::create();
    HowtoScene* layer = HowtoScene::create(afterPrologue);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

HowtoScene* HowtoScene::create(bool afterPrologue) { return createAutoreleased<HowtoScene>(afterPrologue); }

bool HowtoScene::init(bool afterPrologue) {
    if (!BackToTitleLayer::init("HowtoScene")) return false;
    m_afterPrologue = afterPrologue;
    addBackgroundAndBars(2);
    addBackButton();
    return true;
}
