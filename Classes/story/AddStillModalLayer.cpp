/*
 * Supplies positions, pictures and handlers for a popup that the base class builds, then replaces
 * the running scene according to the button tapped. Each tap follows one order: a sound, input
 * stopped, a half-second fade. The event id kept by the base picks the destination, so both ways
 * out depend on it.
 */
#include "Classes/story/AddStillModalLayer.h"

#include "Classes/Album/AlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/home/TitleScene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

AddStillModalLayer* AddStillModalLayer::create(int chara_id, int event_id) {
    return createAutoreleased<AddStillModalLayer>(chara_id, event_id);
}

AddStillModalLayer::~AddStillModalLayer() = default;

bool AddStillModalLayer::init(int chara_id, int event_id) {
    const Layout layout{384, 172, 304,
                        {"Common/still_get_text.png", 0, 111},
                        {"Common/btn_view_now.png", 0, 15},
                        {"Common/btn_view_later.png", 0, -98},
                        {"Common/btn_x_close.png", 272, 188}};
    return initWithLayout(chara_id, event_id, layout,
                          {menuSelector(this, &AddStillModalLayer::onBtnViewNow),
                           menuSelector(this, &AddStillModalLayer::onBtnViewLater),
                           menuSelector(this, &AddStillModalLayer::onCloseCallback)});
}

void AddStillModalLayer::onBtnViewNow(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Comes before the fade, so that further taps during its half second do not start a second
    // scene change.
    stopInput();
    // The album opens on its stills tab.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
    // With hero 2, event -1 opens AlbumScene::scene(2), while event 3 opens the album of event 3
    // for that hero.
    Scene* album = m_eventId == -1
                       ? AlbumScene::scene(m_charaId)
                       : EventAlbumScene::scene(static_cast<_e_event_id>(m_eventId), m_charaId);
    fadeTo(album, 0.5f, "AddStillModalLayer::onBtnViewNow");
}

void AddStillModalLayer::onBtnViewLater(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    stopInput();
    fadeTo(TitleScene::scene(m_eventId), 0.5f, "AddStillModalLayer::onBtnViewLater");
}

// Closing counts as "later": it also leaves the story.
void AddStillModalLayer::onCloseCallback(Ref* sender) { onBtnViewLater(sender); }
