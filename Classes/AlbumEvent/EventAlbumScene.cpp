/*
 * Fits the shared two-tab album screen to one event and one hero. init() stores the event and has
 * the base class set up the hero and the common parts, then adds its own navigation buttons.
 * createTabList() and createTabHeader() supply each tab's content from m_eventId and m_chara. The
 * event button opens its selector over this screen without replacing it.
 */
#include "Classes/AlbumEvent/EventAlbumScene.h"

#include <string>

#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"
#include "Classes/AlbumEvent/EventAlbumStillTableView.h"
#include "Classes/AlbumEvent/EventAlbumStoryTableView.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

Scene* EventAlbumScene::scene(_e_event_id event_id, int chara_id) {
    log("EventAlbumScene::scene(%d, %d)", static_cast<int>(event_id), chara_id);
    Scene* scene = Scene::create();
    EventAlbumScene* layer = create(event_id, chara_id);
    // A layer refused by init() still yields a scene, only an empty one; null is returned just
    // when the scene itself cannot be made.
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

EventAlbumScene* EventAlbumScene::create(_e_event_id event_id, int chara_id) {
    return createAutoreleased<EventAlbumScene>(event_id, chara_id);
}

bool EventAlbumScene::init(_e_event_id event_id, int chara_id) {
    if (event_id < E_EVENT_ID_JANUARY || event_id >= EVENT_NUM) return false;
    // A bad event makes init() fail, but a bad hero falls back to 0, so -1 opens the first hero's
    // album.
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    // The event has to be stored before the tabs are added, because the tab overrides read it and
    // would otherwise see January.
    m_eventId = event_id;
    if (!initScreen("EventAlbumScene", hero)) return false;
    addBackground();
    addTabs();
    const float y = 147 * m_scale;
    addButton("Common/btn_to_top.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, y, 10);
    addButton("Common/zorviforeign_btn_to_event.png", &EventAlbumScene::onBtnBackEvent,
              m_winSize.width / 2 + 6 * m_scale, y, 12);
    addButton("Common/zorviforeign_btn_to_chara1.png", &EventAlbumScene::onBtnBackChara,
              m_winSize.width * 5 / 6 + 2 * m_scale, y, 11);
    addBlackBars(10);
    applyEntryAdvert();
    return true;
}

Node* EventAlbumScene::createTabList(bool still, int height) {
    if (still) return EventAlbumStillTableView::create(m_eventId, m_chara, height);
    return EventAlbumStoryTableView::create(m_eventId, m_chara, height);
}

Node* EventAlbumScene::createTabHeader(bool still) {
    // The inner parentheses are needed because ?: binds more weakly than +.
    return createTitledHeader(std::string("Album/Event/event_album_header_") + (still ? "still_" : "story_") +
                                  g_character_names[m_chara] + ".jpg",
                              g_event_short_name[m_eventId], 24);
}

void EventAlbumScene::onBtnBackEvent(Ref*) {
    log("EventAlbumScene::onBtnBackEvent");
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);
    AlbumEventSelectModalLayer* selector = AlbumEventSelectModalLayer::create();
    if (!selector || !getParent()) return;
    // The selector becomes a sibling of this layer, since it later adds the character selector to
    // its own parent and then removes itself.
    getParent()->addChild(selector, SELECTOR_Z);
    selector->exec();
}

void EventAlbumScene::onBtnBackChara(Ref*) {
    log("EventAlbumScene::onBtnBackChara");
    openCharacterSelector(m_eventId);
}
