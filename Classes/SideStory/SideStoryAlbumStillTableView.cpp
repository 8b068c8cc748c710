/*
 * Fills a grid with one side story's stills for one hero and opens the touched one in the still
 * viewer. init walks the hero's chapters, collects the still numbers of the unlocked ones in
 * m_opened, and only then has the base build the table. After that, the tile pictures and the
 * touches both go through isStillOpened, so a tile that shows the unknown picture is also one that
 * ignores touches. The opened flags are gathered once, in init, and a chapter unlocked later shows
 * up only in a newly created grid.
 */
#include "Classes/SideStory/SideStoryAlbumStillTableView.h"

#include <cstdio>
#include <string>

#include "Classes/SideStory/SideStoryAdConfig.h"
#include "Classes/SideStory/SideStoryAlbumStillDetailScene.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

SideStoryAlbumStillTableView* SideStoryAlbumStillTableView::create(_e_side_story_id side, int chara, int height,
                                                                   _e_side_story_comefrom_mode mode) {
    return createAutoreleased<SideStoryAlbumStillTableView>(side, chara, height, mode);
}

Scene* SideStoryAlbumStillTableView::scene(_e_side_story_id side, int chara, int height,
                                           _e_side_story_comefrom_mode mode) {
    Scene* scene = Scene::create();
    // A grid that fails init leaves the scene empty rather than null, so callers get something to
    // run either way.
    if (SideStoryAlbumStillTableView* grid = create(side, chara, height, mode); scene && grid) scene->addChild(grid);
    return scene;
}

bool SideStoryAlbumStillTableView::init(_e_side_story_id side, int chara, int height,
                                        _e_side_story_comefrom_mode mode) {
    // side indexes the tables below and is refused when out of range, while a hero out of range
    // falls back to hero 0.
    if (side < 0 || side >= SIDE_STORY_NUM) return false;
    log("SideStoryAlbumStillTableView::init():: side_story_id::%d chara_id::%d", static_cast<int>(side), chara);
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_side = side;
    m_mode = mode;
    m_stillNum = g_side_story_still_num[hero][side];
    m_opened.assign(static_cast<std::size_t>(m_stillNum), 0);
    for (int chapter = 1; chapter <= g_side_story_chapter_num[hero][side]; ++chapter) {
        // A chapter is skipped only when both the chapter table and the ticket leave it locked;
        // either one is enough to count its stills.
        if (!isUnlockSideStory(hero, side, chapter) &&
            !SideStoryAdConfig::isUnlockSideStoryTicketLockStatus(hero, side, chapter)) {
            continue;
        }
        const std::string numbers = getOpenSideStoryStillNumbers(hero, side, chapter);
        log("SideStoryAlbumStillTableView::getOpenStillNumbers::%s", numbers.c_str());
        markOpenedStills(numbers, m_opened);
    }
    if (!initAlbumTable(hero, height, RowKind::Tiles)) return false;

    if (m_stillNum == 0) {
        // The text goes into the first colour layer among the children, not into this layer, so
        // the child list being walked does not change. A label that cannot be made ends the
        // search, and init still succeeds.
        for (Node* child : getChildren()) {
            auto* background = dynamic_cast<LayerColor*>(child);
            if (!background) continue;
            Label* none = Label::create(
                LanguageManager::LocalizedString("この外伝ストーリーに\nスチルはありません", "none"), "Helvetica",
                36 * m_scale);
            if (!none) break;
            none->setAnchorPoint(Vec2(0.5f, 0.5f));
            none->setColor(Color3B(255, 255, 255));
            none->setPosition(background->getContentSize().width / 2, background->getContentSize().height / 2);
            background->addChild(none);
            break;
        }
    }

    askStoragePermission();
    return true;
}

bool SideStoryAlbumStillTableView::isStillOpened(int still) const {
    // Still numbers start at 1 and entries at 0, so still 3 reads entry 2. With 6 stills, 0 and 7
    // are turned away before the vector is indexed.
    return still >= 1 && still <= m_stillNum && m_opened[static_cast<std::size_t>(still - 1)] == 1;
}

Node* SideStoryAlbumStillTableView::createRowHolder(int idx) {
    const char* name = g_character_names[m_chara];
    Node* row = createStillRow(idx, m_stillNum, [this, idx, name](int still) {
        log("  --- idx=%d index_main=%d still_number=%d", idx, idx * 4, still);
        std::string picture = "Album/still_icon_unknown.jpg";
        if (isStillOpened(still)) {
            char file[128];
            // Picture folders count side stories from 1: side story 0 reads folder 1, so its
            // second still ends in "_1_2.png".
            std::snprintf(file, sizeof file, "Album/Side/Thumbnail/zorviforeign_%s_%d_%d.png", name,
                          static_cast<int>(m_side) + 1, still);
            picture = file;
        }
        log("  filename = %s", picture.c_str());
        return picture;
    });
    log("  --- init end ---");
    return row;
}

void SideStoryAlbumStillTableView::onItemTouched(int tag) {
    if (!isStillOpened(tag)) return;
    log("  cell item touch touch_still_no: %i", tag);
    onActionStill(tag);
}

void SideStoryAlbumStillTableView::onActionStill(int still) {
    log("AlbumScene::onActionStill");
    // Stored before leaving, because the album built on the way back picks its tab from this key.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 1);
    leaveToScene(SideStoryAlbumStillDetailScene::scene(m_side, m_chara, still, m_mode));
}
