#include "Classes/home/HowtoScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* HowtoScene::scene(bool afterPrologue) {
    log("HowtoScene::scene(%d)", afterPrologue ? 1 : 0);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<HowtoScene>();
    if (!scene || !layer) return scene;
    layer->m_afterPrologue = afterPrologue;
    scene->addChild(layer, 0, TAG);
    return scene;
}
