/*
 * Opens one event still in the shared viewer by supplying the names it works with. scene() makes
 * the layer for an event and hero, then sets the still number, and the overrides build their paths
 * on demand from those three values. The shown and the saved picture therefore cannot point at
 * different stills.
 */
#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"

#include <cstdio>

#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "engine/base/Log.h"

using namespace zorvi;

// Static, so it outlives any one viewer; pendingResult() hands out a reference to this one slot.
StillSaver::Result EventAlbumStillDetailScene::isShowPopup = StillSaver::NONE;

Scene* EventAlbumStillDetailScene::scene(_e_event_id event, int chara, int still) {
    log("EventAlbumStillDetailScene::scene(%d, %d, %d)", static_cast<int>(event), chara, still);
    Scene* scene = Scene::create();
    EventAlbumStillDetailScene* layer = create(event, chara);
    if (!scene || !layer) return scene;
    // The number must be set before the layer is used, because stillName() reads m_stillNo and
    // create() does not receive it.
    layer->setStillNo(still);
    scene->addChild(layer, 0, TAG);
    return scene;
}

EventAlbumStillDetailScene* EventAlbumStillDetailScene::create(_e_event_id event, int chara) {
    return createAutoreleased<EventAlbumStillDetailScene>(event, chara);
}

bool EventAlbumStillDetailScene::init(_e_event_id event, int chara) {
    // Only the event is checked here; the hero is left to initViewer(), whose result becomes this
    // method's.
    if (event < E_EVENT_ID_JANUARY || event >= EVENT_NUM) return false;
    m_eventId = event;
    return initViewer(chara);
}

void EventAlbumStillDetailScene::onBtnGoFaq(Ref*) { log("EventAlbumStillDetailScene::onBtnGoFaq"); }

std::string EventAlbumStillDetailScene::stillName(int number) const {
    char name[64];
    // For event id 0 and still 3, stillPicture() passes 0 and gets "0_<hero>_03", while
    // savedFileName() passes 1 and gets "1_<hero>_03".
    std::snprintf(name, sizeof name, "%d_%s_%02d", number, g_character_names[m_charaId], m_stillNo);
    return name;
}

std::string EventAlbumStillDetailScene::stillPicture() const {
    return "Album/Event/Still/event_still_" + stillName(m_eventId) + ".jpg";
}

std::string EventAlbumStillDetailScene::savedSource() const {
    return "en/hd/Album/Event/Still/event_still_" + stillName(m_eventId) + ".jpg";
}

// The month, not the event id.
std::string EventAlbumStillDetailScene::savedFileName() const { return "event_" + stillName(m_eventId + 1) + ".jpg"; }

Scene* EventAlbumStillDetailScene::albumScene() const { return EventAlbumScene::scene(m_eventId, m_charaId); }
