/*
 * Offers the parts of an event as rows and opens the episode tiles of a part, or replays the
 * prologue. init() works out from the event map how many rows there are and keeps the reading
 * records in m_read. After that partOfRow() turns a row into a part, and isRowEnabled() decides
 * both the grey cover and whether a touch counts. Rows and parts differ by one when there is no
 * prologue, so code here must convert before it uses a row as a part.
 */
#include "Classes/AlbumEvent/EventAlbumStoryTableView.h"

#include <algorithm>
#include <cstdio>

#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/AlbumEvent/EventAlbumKeys.h"
#include "Classes/story/EventStoryScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// Columns of an event-map row.
constexpr int kKind = 1;
// Read only when the kind is 1; it then gives the number of part rows.
constexpr int kCount = 2;

}  // namespace

EventAlbumStoryTableView* EventAlbumStoryTableView::create(_e_event_id event, int chara, int height) {
    return createAutoreleased<EventAlbumStoryTableView>(event, chara, height);
}

Scene* EventAlbumStoryTableView::scene(_e_event_id event, int chara, int height) {
    Scene* scene = Scene::create();
    if (EventAlbumStoryTableView* list = create(event, chara, height); scene && list) scene->addChild(list);
    return scene;
}

bool EventAlbumStoryTableView::init(_e_event_id event, int chara, int height) {
    const int* map = getEventMap(event);
    if (!map) return false;
    log("EventAlbumStoryTableView::init() view_height = %d", height);
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_event = event;
    // The prologue is kept as part 1 of the E_CHARA_PROLOGUE hero, so its episode count tells
    // whether the event has one.
    m_hasPrologue = getEventStoryNum(event, E_CHARA_PROLOGUE, 1) > 0;
    m_name = g_character_names[hero];
    // Kind 0 gives EVENT_PART_NUM rows, kind 1 the map's own count and any other kind none. A
    // count of 3 makes three part rows, or four rows with a prologue. The count has to stay within
    // EVENT_PART_NUM, the number of parts m_read holds.
    m_partNum = map[kKind] == 0 ? EVENT_PART_NUM : map[kKind] == 1 ? map[kCount] : 0;
    SettingsStore* settings = SettingsStore::getInstance();
    // Fills the whole table whatever the part count is; isRowEnabled() later looks only at the
    // episodes a part has.
    for (int part = 1; part <= EVENT_PART_NUM; ++part) {
        for (int e = 1; e <= EPISODES_READ; ++e) {
            const std::string key = makeEventStoryStatusKey(event, m_name.c_str(), part, 1, e);
            if (settings->getIntegerForKey(key.c_str(), 0) != 2) continue;
            m_read[static_cast<std::size_t>(part - 1)][static_cast<std::size_t>(e - 1)] = 2;
            log(" ---->  keyStoryStatus: [%s] = %d", key.c_str(), 2);
        }
    }
    return initAlbumTable(hero, height, RowKind::Whole);
}

int EventAlbumStoryTableView::numberOfCellsInTableView(TableView*) { return m_partNum + (m_hasPrologue ? 1 : 0); }

bool EventAlbumStoryTableView::isRowEnabled(int row) const {
    // The row must be checked before it is converted, as part - 1 is used as an index into m_read
    // below.
    if (row < 0 || row >= m_partNum + (m_hasPrologue ? 1 : 0)) return false;
    const int part = partOfRow(row);
    if (part == 0) return true;
    // Limits the search to episodes that exist and to the width of m_read: a part of five looks at
    // entries 0 to 4, and a part of ten stops after eight. With a count of 0 the loop does not run
    // and the row stays disabled.
    const int n = std::min(getEventStoryNum(m_event, m_chara, part), EPISODES_READ);
    const auto& read = m_read[static_cast<std::size_t>(part - 1)];
    for (int e = 0; e < n; ++e) {
        if (read[static_cast<std::size_t>(e)] == 2) return true;
    }
    return false;
}

Node* EventAlbumStoryTableView::createRowHolder(int idx) {
    Sprite* base = Sprite::create("Album/Story/scenario_title_base_" + m_name + ".png");
    if (!base) return nullptr;
    // 47 is half of ROW_HEIGHT, which puts the base at the middle of the row.
    base->setPosition(m_winSize.width / 2, 47 * m_scale);
    const int part = partOfRow(idx);
    char title[128];
    if (part == 0) {
        std::snprintf(title, sizeof title, "Album/Story/zorviforeign_%s.png", "chapter_prologue");
    } else {
        std::snprintf(title, sizeof title, "Album/Story/scenario_title_enable_%d_%d.png", part, 1);
    }
    if (Sprite* picture = Sprite::create(title)) {
        picture->setPosition(m_winSize.width / 2, 47 * m_scale);
        base->addChild(picture);
    }
    if (part != 0 && !isRowEnabled(idx)) {
        if (LayerColor* grey = LayerColor::create(Color4B(0, 0, 0, 156), m_winSize.width, ROW_HEIGHT * m_scale)) {
            // Order 2 puts the cover above the title picture, which is added with the default
            // order.
            base->addChild(grey, 2);
        }
    }
    return base;
}

void EventAlbumStoryTableView::onRowTouched(int row) {
    log("EventAlbumStoryTableView::tableCellTouched row=%d", row);
    // Also turns away rows outside the list, so partOfRow() below gets a valid one.
    if (!isRowEnabled(row)) return;
    const int part = partOfRow(row);
    if (part == 0) {
        startPrologue();
        return;
    }
    moveStoryScene(part, 1);
}

// Plays part 1, route 1, episode 1 as the prologue hero and passes this list's hero last, so the
// story can return to the right album. When no story scene can be made, the album simply stays.
void EventAlbumStoryTableView::startPrologue() {
    log("EventAlbumStoryTableView::startPrologue()");
    // The list stays on the album under the fade.
    if (Scene* story = EventStoryScene::scene(m_event, E_CHARA_PROLOGUE, 1, 1, 1, 1, g_love_point[0], true, m_chara)) {
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, story));
    }
}

void EventAlbumStoryTableView::moveStoryScene(int part, int route) {
    leaveToScene(EventAlbumStorySelectScene::scene(m_event, m_chara, part, route));
}
