/*
 * Reads how far a hero's main story was played and shows it as a list of chapter rows that open
 * stories or episode screens. init copies the episode records from the settings store into
 * m_status and only then lets the base class build the table. The table then asks createRowHolder
 * for pictures, and a touch comes back through onRowTouched. Both consult isRowEnabled for the
 * chapter rows, so a greyed row is also one that does not open.
 */
#include "Classes/Album/AlbumStoryTableView.h"

#include <cstdio>

#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StoryScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

AlbumStoryTableView* AlbumStoryTableView::create(int chara, int height) {
    return createAutoreleased<AlbumStoryTableView>(chara, height);
}

Scene* AlbumStoryTableView::scene(int chara, int height) {
    Scene* scene = Scene::create();
    if (AlbumStoryTableView* list = create(chara, height); scene && list) scene->addChild(list);
    return scene;
}

bool AlbumStoryTableView::init(int chara, int height) {
    // An unknown hero number becomes hero 0 before it indexes the name and episode tables. The
    // base gets the same corrected number, so m_chara agrees with m_name.
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    m_name = g_character_names[hero];
    SettingsStore* settings = SettingsStore::getInstance();
    m_status.assign(STORY_ROW_NUM, {});
    for (int row = 1; row <= STORY_ROW_NUM; ++row) {
        const int n = g_character_story_num[hero][row - 1];
        std::vector<int>& records = m_status[static_cast<std::size_t>(row - 1)];
        for (int e = 1; e <= n; ++e) {
            // An episode without a stored record reads as 0 and so counts as unread.
            records.push_back(settings->getIntegerForKey(
                makeStoryStatusKey(m_name.c_str(), chapterOfRow(row), routeOfRow(row), e).c_str(), 0));
        }
    }
    // Comes last: during this call the table asks for rows, and those need m_name and m_status.
    return initAlbumTable(hero, height, RowKind::Whole);
}

bool AlbumStoryTableView::isRowEnabled(int row) const {
    if (row == 0) return true;
    // Row r keeps its records at index r - 1, so the range check has to come before the lookup.
    if (row < 0 || row > STORY_ROW_NUM) return false;
    for (int record : m_status[static_cast<std::size_t>(row - 1)]) {
        if (record == 2) return true;
    }
    return false;
}

Node* AlbumStoryTableView::createRowHolder(int idx) {
    Sprite* base = Sprite::create("Album/Story/scenario_title_base_" + m_name + ".png");
    if (!base) return nullptr;
    base->setPosition(m_winSize.width / 2, 47 * m_scale);
    char title[128];
    if (idx == 0) {
        std::snprintf(title, sizeof title, "Album/Story/zorviforeign_%s.png", "chapter_prologue");
    } else {
        std::snprintf(title, sizeof title, "Album/Story/scenario_title_enable_%d_%d.png", chapterOfRow(idx),
                      routeOfRow(idx));
    }
    if (Sprite* picture = Sprite::create(title)) {
        picture->setPosition(m_winSize.width / 2, 47 * m_scale);
        base->addChild(picture);
    }
    if (idx == 0) return base;
    // Looked up by row number, not by chapter: the three endings are rows 20, 21 and 22 here,
    // though all belong to chapter 20.
    if (BonusStoryConfig::getInstance()->isExistBonusStory(m_chara, idx)) {
        if (Sprite* mark = createBlinkingMark("Bonus/zorviforeign_icon_bonus_scenario_select_%d.png")) {
            mark->setPosition(m_winSize.width / 2, 47 * m_scale);
            base->addChild(mark);
        }
    }
    if (!isRowEnabled(idx)) {
        // At z 2 the grey covers the title and the mark, which are added at the default z.
        if (LayerColor* grey = LayerColor::create(Color4B(0, 0, 0, 128), m_winSize.width, ROW_HEIGHT * m_scale)) {
            base->addChild(grey, 2);
        }
    }
    return base;
}

void AlbumStoryTableView::onRowTouched(int row) {
    log("AlbumStoryTableView::tableCellTouched row=%d", row);
    if (row == 0) {
        startPrologue();
        return;
    }
    if (!isRowEnabled(row)) return;
    // Row 21, for example, gives chapter 20 and route 21 - 19 = 2.
    moveStoryScene(chapterOfRow(row), routeOfRow(row));
}

void AlbumStoryTableView::startPrologue() {
    // The list stays on the album under the fade.
    if (Scene* story = StoryScene::scene(E_CHARA_PROLOGUE, "main", 1, 1, 1, 1, 100, true, m_chara)) {
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, story));
    }
}

void AlbumStoryTableView::moveStoryScene(int chapter, int route) {
    leaveToScene(AlbumStorySelectScene::scene(m_chara, chapter, route));
}
