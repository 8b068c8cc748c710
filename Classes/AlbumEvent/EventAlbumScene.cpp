#include "Classes/AlbumEvent/EventAlbumScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

Scene* EventAlbumScene::scene(_e_event_id event_id, int chara_id) {
    log("EventAlbumScene::scene(%d, %d)", static_cast<int>(event_id), chara_id);
    Scene* scene = Scene::create();
    auto* layer = createAutoreleased<EventAlbumScene>();
    if (!scene || !layer) return scene;
    layer->m_eventId = event_id;
    layer->m_charaId = chara_id;
    scene->addChild(layer, 0, TAG);
    return scene;
}
