#include "Classes/home/ContactScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* ContactScene::scene() {
    log("ContactScene::scene()");
    Scene* scene = Scene::create();
    ContactScene* layer = ContactScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

bool ContactScene::init() {
    if (!BackToTitleLayer::init("ContactScene")) return false;
    addBackgroundAndBars(10);
    addBackButton();
    return true;
}
