#include "Classes/Album/AlbumStorySelectScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* AlbumStorySelectScene::scene(int chara_id, int chapter, int route) {
    log("AlbumStorySelectScene::scene(%d, %d, %d)", chara_id, chapter, route);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<AlbumStorySelectScene>();
    if (!scene || !layer) return scene;
    layer->m_charaId = chara_id;
    layer->m_chapter = chapter;
    layer->m_route = route;
    scene->addChild(layer, 0, TAG);
    return scene;
}
