#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* EventAlbumStorySelectScene::scene(_e_event_id event_id, int chara_id, int part, int route) {
    log("EventAlbumStorySelectScene::scene(%d, %d, %d, %d)", static_cast<int>(event_id), chara_id, part, route);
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
