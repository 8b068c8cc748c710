/*
 * Lists the episodes of one event part as tiles and replays those already read. init() copies the
 * reading records into m_status, which decides whether a tile reacts to touch, while
 * createRowHolder() asks the settings store directly for how a tile looks. Both build their keys
 * through recordKey(), so they look at the same records. A touch on a read tile ends in
 * onActionStory(), and tile 0 goes to the adverts instead.
 */
#include "Classes/AlbumEvent/EventAlbumStorySelectTableView.h"

#include <algorithm>
#include <string>

#include "Classes/AlbumEvent/EventAlbumKeys.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/EventStoryScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

EventAlbumStorySelectTableView* EventAlbumStorySelectTableView::create(_e_event_id event, int chara, int part,
                                                                       int route, int height) {
    return createAutoreleased<EventAlbumStorySelectTableView>(event, chara, part, route, height);
}

Scene* EventAlbumStorySelectTableView::scene(_e_event_id event, int chara, int part, int route, int height) {
    Scene* scene = Scene::create();
    if (EventAlbumStorySelectTableView* list = create(event, chara, part, route, height); scene && list) {
        scene->addChild(list);
    }
    return scene;
}

bool EventAlbumStorySelectTableView::init(_e_event_id event, int chara, int part, int route, int height) {
    if (!getEventMap(event)) return false;
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    log("EventAlbumStorySelectTableView::init() chara_id[%d] scenario_no[%d] senario_sub_no[%d]", hero, part, route);
    // These four members must be set before the loop below, because recordKey() builds the key
    // from them.
    m_event = event;
    m_chara = hero;
    m_part = part;
    m_route = route;
    // Clamped at 0, so that a negative count gives an empty list of episodes instead of a huge
    // vector size.
    m_episodeNum = std::max(0, getEventStoryNum(event, hero, part));
    m_status.assign(static_cast<std::size_t>(m_episodeNum), 0);
    SettingsStore* settings = SettingsStore::getInstance();
    for (int e = 1; e <= m_episodeNum; ++e) {
        const std::string key = recordKey(e);
        // Anything but 2 leaves the entry at 0, so a record with another value counts as unread
        // just like an absent one.
        if (settings->getIntegerForKey(key.c_str(), 0) != 2) continue;
        m_status[static_cast<std::size_t>(e - 1)] = 2;
        log(" ---->  keyStoryStatus: [%s] = %d", key.c_str(), 2);
    }
    return initAlbumTable(hero, height, RowKind::Tiles);
}

std::string EventAlbumStorySelectTableView::recordKey(int episode) const {
    return makeEventStoryStatusKey(m_event, g_character_names[m_chara], m_part, m_route, episode);
}

bool EventAlbumStorySelectTableView::isRead(int episode) const {
    // Episodes count from 1 and entries from 0: with five episodes, 5 reads entry 4, while 0 and 6
    // are refused before the index is used.
    return episode >= 1 && episode <= m_episodeNum && m_status[static_cast<std::size_t>(episode - 1)] == 2;
}

Node* EventAlbumStorySelectTableView::createRowHolder(int idx) {
    SettingsStore* settings = SettingsStore::getInstance();
    // Read again as the tile is made; no bonus marks in the events.
    return createEpisodeTileRow(
        idx, m_episodeNum, [&](int t) { return settings->getIntegerForKey(recordKey(t).c_str(), 0) == 2; }, nullptr);
}

void EventAlbumStorySelectTableView::onItemTouched(int tag) {
    // Tile 0 has no record and isRead(0) is false, so it has to be handled before that test.
    if (tag == 0) {
        log("  cell item touch touch_still_no: %i", 0);
        onActionAd();
        return;
    }
    if (!isRead(tag)) return;
    log("  cell item touch touch_still_no: %i", tag);
    onActionStory(tag);
}

void EventAlbumStorySelectTableView::onActionAd() {
    log("EventAlbumStorySelectTableView::onActionAd");
    AdManager::getInstance()->showAdWall();
}

void EventAlbumStorySelectTableView::onActionStory(int episode) {
    log("EventAlbumStorySelectTableView::onActionStory");
    log(" ----- last_flag = %s", g_last_flag[0]);
    // Stored before the story scene is made, so the flags are already in place when the replay is
    // built.
    SettingsStore::getInstance()->setStringForKey("album_story_flag", g_last_flag[0]);
    leaveToScene(EventStoryScene::scene(m_event, m_chara, m_part, m_route, episode, 1, g_love_point[0], true, 0));
}
