/*
 * Shows which stills a hero's read episodes have opened and lets those be viewed. init() works
 * this out once from the saved episode states; the row pictures and the touch handler both ask
 * isStillOpened(), so a still shown as unknown cannot be entered by touch.
 */
#include "Classes/Album/AlbumStillTableView.h"

#include <cstdio>

#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

AlbumStillTableView* AlbumStillTableView::create(int chara, int height) {
    return createAutoreleased<AlbumStillTableView>(chara, height);
}

Scene* AlbumStillTableView::scene(int chara, int height) {
    Scene* scene = Scene::create();
    if (AlbumStillTableView* grid = create(chara, height); scene && grid) scene->addChild(grid);
    return scene;
}

bool AlbumStillTableView::init(int chara, int height) {
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_stillNum = g_still_num[hero];
    m_opened.assign(static_cast<std::size_t>(m_stillNum), 0);
    const char* name = g_character_names[hero];
    SettingsStore* settings = SettingsStore::getInstance();
    for (int chapter = 1; chapter <= STORY_CHAPTER_MAX; ++chapter) {
        // Only the last chapter has more than one route; the others are looked up with route 1.
        const int routes = chapter == STORY_CHAPTER_MAX ? STORY_ROUTE_MAX : 1;
        for (int route = 1; route <= routes; ++route) {
            const int n = g_character_story_num[hero][getStoryRow(chapter, route)];
            for (int e = 1; e <= n; ++e) {
                // Only a stored 2 counts as read. A missing key reads as 0 and opens nothing.
                if (settings->getIntegerForKey(makeStoryStatusKey(name, chapter, route, e).c_str(), 0) != 2) continue;
                markOpenedStills(getOpenStillNumbers(hero, chapter, route, e), m_opened);
            }
        }
    }
    // The still count and the marks are filled in before this call, since setting up the table may
    // already ask for rows.
    if (!initAlbumTable(hero, height, RowKind::Tiles)) return false;

    askStoragePermission();
    return true;
}

// The range test comes first and guards the index: still 1 reads entry 0, while 0 or a number
// above m_stillNum is simply not opened.
bool AlbumStillTableView::isStillOpened(int still) const {
    return still >= 1 && still <= m_stillNum && m_opened[static_cast<std::size_t>(still - 1)] == 1;
}

Node* AlbumStillTableView::createRowHolder(int idx) {
    const char* name = g_character_names[m_chara];
    return createStillRow(idx, m_stillNum, [this, name](int still) {
        if (!isStillOpened(still)) return std::string("Album/still_icon_unknown.jpg");
        char picture[128];
        std::snprintf(picture, sizeof picture, "Album/Main/Thumbnail/still_icon_%s_%02d.jpg", name, still);
        return std::string(picture);
    });
}

void AlbumStillTableView::onItemTouched(int tag) {
    if (!isStillOpened(tag)) return;
    log("  cell item touch touch_still_no: %i", tag);
    onActionStill(tag);
}

void AlbumStillTableView::onActionStill(int still) {
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
    leaveToScene(AlbumStillDetailScene::scene(m_chara, still));
}
