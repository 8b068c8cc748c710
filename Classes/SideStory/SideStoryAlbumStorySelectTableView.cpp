/*
 * Lists the episodes of one chapter or prologue as tiles and starts the touched one. The tile
 * number is the whole protocol between drawing and touching: the base hands it back as the tag, 0
 * leads to the advert wall and any other number is the episode to play.
 */
#include "Classes/SideStory/SideStoryAlbumStorySelectTableView.h"

#include "Classes/foundation/StoryTables.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/SideStoryScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

SideStoryAlbumStorySelectTableView* SideStoryAlbumStorySelectTableView::create(_e_side_story_id side, int chara,
                                                                               int chapter, bool prologue,
                                                                               int height) {
    return createAutoreleased<SideStoryAlbumStorySelectTableView>(side, chara, chapter, prologue, height);
}

Scene* SideStoryAlbumStorySelectTableView::scene(_e_side_story_id side, int chara, int chapter, bool prologue,
                                                 int height) {
    Scene* scene = Scene::create();
    if (SideStoryAlbumStorySelectTableView* list = create(side, chara, chapter, prologue, height); scene && list) {
        scene->addChild(list);
    }
    return scene;
}

bool SideStoryAlbumStorySelectTableView::init(_e_side_story_id side, int chara, int chapter, bool prologue,
                                              int height) {
    if (side < 0 || side >= SIDE_STORY_NUM || chapter < 1 || chapter > SIDE_STORY_CHAPTER_MAX) return false;
    const int hero = chara >= 0 && chara < STORY_HERO_NUM ? chara : 0;
    log("SideStoryAlbumStorySelectTableView::init() chara_id[%d] scenario_no[%d]", hero, chapter);
    m_side = side;
    m_chara = hero;
    m_chapter = chapter;
    m_prologue = prologue;
    // Set before the table is built, since the row count comes from it. The advert tile takes a
    // place as well: 9 episodes fill 2 rows, 10 episodes need 3.
    m_episodeNum = prologue ? g_side_story_character_story_num[SIDE_STORY_PROLOGUE_ROW][side][0]
                            : g_side_story_character_story_num[hero][side][chapter - 1];
    // The base adds one to the height it is given.
    return initAlbumTable(hero, height - 1, RowKind::Tiles);
}

Node* SideStoryAlbumStorySelectTableView::createRowHolder(int idx) {
    // The first callback answers true for every tile, so no episode is held back here.
    return createEpisodeTileRow(idx, m_episodeNum, [](int) { return true; }, nullptr);
}

void SideStoryAlbumStorySelectTableView::onItemTouched(int tag) {
    log("  cell item touch touch_still_no: %i", tag);
    // Tile 0 must return here, or it would go on to play an episode 0.
    if (tag == 0) {
        onActionAd();
        return;
    }
    onActionStory(tag);
}

void SideStoryAlbumStorySelectTableView::onActionAd() {
    log("SideStoryAlbumStorySelectTableView::onActionAd");
    AdManager::getInstance()->showAdWall();
}

void SideStoryAlbumStorySelectTableView::onActionStory(int episode) {
    log("SideStoryAlbumStorySelectTableView::onActionStory");
    log(" ----- last_flag = %s", "");
    SettingsStore::getInstance()->setStringForKey("album_story_flag", "");
    // The hero comes before the side story in this call, the reverse of create and scene in this
    // class. The prologue flag goes along because chapter and episode alone do not tell a prologue
    // from a chapter.
    leaveToScene(SideStoryScene::scene(m_chara, m_side, m_chapter, episode, 1, m_prologue));
}
