#include "Classes/home/SplashScene.h"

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

bool SplashScene::init() { return Layer::init(); }
