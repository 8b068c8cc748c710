#include "Classes/home/HowtoScene.h"

using namespace zorvi;

Scene* HowtoScene::scene(bool afterPrologue) {
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<HowtoScene>();
    if (!scene || !layer) return scene;
    layer->m_afterPrologue = afterPrologue;
    scene->addChild(layer, 0, TAG);
    return scene;
}
