#include "Classes/Album/AlbumScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* AlbumScene::scene(int chara_id) {
    log("AlbumScene::scene(%d)", chara_id);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<AlbumScene>();
    if (!scene || !layer) return scene;
    layer->m_charaId = chara_id;
    scene->addChild(layer, 0, TAG);
    return scene;
}
