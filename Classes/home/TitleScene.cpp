#include "Classes/home/TitleScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

bool TitleScene::isShopBtnFlash = false;

Scene* TitleScene::scene(int event_id) {
    log("TitleScene::scene(%d)", event_id);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<TitleScene>();
    if (!scene || !layer) return scene;
    layer->m_eventId = event_id;
    scene->addChild(layer, 0, TAG);
    return scene;
}
