/*
 * Shows which stills of an event a hero has opened and leads from a thumbnail to the viewer.
 * init() turns the stored reading records into one flag per still, and both the row pictures and
 * the touch handling ask isStillOpened() about those flags. The records are not read again
 * afterwards, so a later change in them appears only in a newly made grid.
 */
#include "Classes/AlbumEvent/EventAlbumStillTableView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/AlbumEvent/EventAlbumKeys.h"
#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

EventAlbumStillTableView* EventAlbumStillTableView::create(_e_event_id event, int chara, int height) {
    return createAutoreleased<EventAlbumStillTableView>(event, chara, height);
}

Scene* EventAlbumStillTableView::scene(_e_event_id event, int chara, int height) {
    Scene* scene = Scene::create();
    if (EventAlbumStillTableView* grid = create(event, chara, height); scene && grid) scene->addChild(grid);
    return scene;
}

bool EventAlbumStillTableView::init(_e_event_id event, int chara, int height) {
    if (!getEventMap(event)) return false;
    log("EventAlbumStillTableView::init()");
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_event = event;
    // A negative count becomes 0, since the cast to size_t below would turn it into a huge vector
    // size.
    m_stillNum = std::max(0, getEventStillNum(event, hero));
    m_opened.assign(static_cast<std::size_t>(m_stillNum), 0);
    const char* name = g_character_names[hero];
    SettingsStore* settings = SettingsStore::getInstance();
    for (int part = 1; part <= EVENT_PART_NUM; ++part) {
        for (int e = 1; e <= EPISODES_READ; ++e) {
            // Only a record of exactly 2 counts as read; an absent one gives the default 0 and
            // opens nothing. The route is fixed at 1.
            if (settings->getIntegerForKey(makeEventStoryStatusKey(event, name, part, 1, e).c_str(), 0) != 2) continue;
            markOpenedStills(getOpenEventStillNumbers(event, hero, part, 1, e), m_opened);
        }
    }
    return initAlbumTable(hero, height, RowKind::Tiles);
}

bool EventAlbumStillTableView::isStillOpened(int still) const {
    // The range test comes first and guards the index: still 1 is entry 0, while still 0 or
    // m_stillNum + 1 is simply not opened.
    return still >= 1 && still <= m_stillNum && m_opened[static_cast<std::size_t>(still - 1)] == 1;
}

Node* EventAlbumStillTableView::createRowHolder(int idx) {
    const char* name = g_character_names[m_chara];
    Node* row = createStillRow(idx, m_stillNum, [this, idx, name](int still) {
        // Rows hold four stills, so idx * 4 is the number of stills in the rows above: 8 for row
        // 2.
        log("  --- idx=%d index_main=%d still_number=%d", idx, idx * 4, still);
        if (!isStillOpened(still)) return std::string("Album/still_icon_unknown.jpg");
        char picture[128];
        std::snprintf(picture, sizeof picture, "Album/Event/Thumbnail/event_still_icon_%d_%s_%02d.jpg",
                      static_cast<int>(m_event), name, still);
        return std::string(picture);
    });
    log("  --- init end ---");
    return row;
}

void EventAlbumStillTableView::onItemTouched(int tag) {
    // The item's tag is the still number itself, so the same flag that chose the placeholder also
    // makes it inert.
    if (!isStillOpened(tag)) return;
    log("  cell item touch touch_still_no: %i", tag);
    onActionStill(tag);
}

void EventAlbumStillTableView::onActionStill(int still) {
    log("EventAlbumScene::onActionStill");
    // Stored before leaving so that the album reopens on the still tab; the episode-tile screen
    // stores 0 under the same key for the story tab.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
    leaveToScene(EventAlbumStillDetailScene::scene(m_event, m_chara, still));
}
