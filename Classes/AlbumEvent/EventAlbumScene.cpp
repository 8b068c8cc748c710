#include "Classes/AlbumEvent/EventAlbumScene.h"

using namespace zorvi;

Scene* EventAlbumScene::scene(_e_event_id event_id, int chara_id) {
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<EventAlbumScene>();
    if (!scene || !layer) return scene;
    layer->m_eventId = event_id;
    layer->m_charaId = chara_id;
    scene->addChild(layer, 0, TAG);
    return scene;
}
