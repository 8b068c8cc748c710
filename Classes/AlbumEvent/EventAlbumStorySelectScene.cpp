/*
 * Assembles the episode-tile screen of one event part and remembers where its back button leads.
 * init() checks the event, sets up the shared screen, stores the album tab and then adds the tile
 * list together with its header. The tiles do their own record reading and replaying.
 */
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"

#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectTableView.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

Scene* EventAlbumStorySelectScene::scene(_e_event_id event_id, int chara_id, int part, int route) {
    log("EventAlbumStorySelectScene::scene(%d, %d, %d, %d)", static_cast<int>(event_id), chara_id, part, route);
    Scene* scene = Scene::create();
    EventAlbumStorySelectScene* layer = create(event_id, chara_id, part, route);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

EventAlbumStorySelectScene* EventAlbumStorySelectScene::create(_e_event_id event_id, int chara_id, int part,
                                                               int route) {
    return createAutoreleased<EventAlbumStorySelectScene>(event_id, chara_id, part, route);
}

bool EventAlbumStorySelectScene::init(_e_event_id event_id, int chara_id, int part, int route) {
    if (event_id < E_EVENT_ID_JANUARY || event_id >= EVENT_NUM) return false;
    // An unknown hero falls back to hero 0, unlike an event out of range, which fails the whole
    // screen.
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    // The list height below is taken from the inherited m_winSize and m_scale, so it must stay
    // after this setup.
    if (!initScreen("EventAlbumStorySelectScene", hero)) return false;
    m_eventId = event_id;
    m_part = part;
    m_route = route;
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);

    addBackground();
    // Part p shows the main album's header of chapter p.
    const int height = static_cast<int>(m_winSize.height - 454 * m_scale);
    // The list gets what is left of the window after 454 design units: with a height of 1136 and a
    // scale of 1 that is 682.
    addTileScreen(EventAlbumStorySelectTableView::create(event_id, hero, part, route, height),
                  createChapterHeader(part, route));
    return true;
}

Scene* EventAlbumStorySelectScene::backScene() { return EventAlbumScene::scene(m_eventId, m_chara); }
