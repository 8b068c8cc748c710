#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"

using namespace zorvi;

Scene* EventAlbumStorySelectScene::scene(_e_event_id event_id, int chara_id, int part, int route) {
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<EventAlbumStorySelectScene>();
    if (!scene || !layer) return scene;
    layer->m_eventId = event_id;
    layer->m_charaId = chara_id;
    layer->m_part = part;
    layer->m_route = route;
    scene->addChild(layer, 0, TAG);
    return scene;
}
