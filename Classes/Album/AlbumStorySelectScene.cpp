/*
 * Puts together the episode tiles of one chapter and route. init() stores both before calling
 * createHeader(), which reads them to choose the picture, and leaves the placing of list and
 * header to addTileScreen().
 */
#include "Classes/Album/AlbumStorySelectScene.h"

#include <cstdio>

#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStorySelectTableView.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

Scene* AlbumStorySelectScene::scene(int chara_id, int chapter, int route) {
    log("AlbumStorySelectScene::scene(%d, %d, %d)", chara_id, chapter, route);
    Scene* scene = Scene::create();
    AlbumStorySelectScene* layer = create(chara_id, chapter, route);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

AlbumStorySelectScene* AlbumStorySelectScene::create(int chara_id, int chapter, int route) {
    return createAutoreleased<AlbumStorySelectScene>(chara_id, chapter, route);
}

bool AlbumStorySelectScene::init(int chara_id, int chapter, int route) {
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    if (!initScreen("AlbumStorySelectScene", hero)) return false;
    m_chapter = chapter;
    m_route = route;
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);

    addBackground();
    // The 454 units are the 194 below the list plus the 260 from the frame's lower edge to the top
    // of the window. At 640 x 960 the list is 506 high and ends at y 700, where the frame starts.
    const int height = static_cast<int>(m_winSize.height - 454 * m_scale);
    addTileScreen(AlbumStorySelectTableView::create(hero, chapter, route, height), createHeader());
    return true;
}

Node* AlbumStorySelectScene::createHeader() const {
    if (m_chapter != STORY_CHAPTER_MAX) return createChapterHeader(m_chapter, m_route);
    char picture[160];
    std::snprintf(picture, sizeof picture, "Album/Story/Detail/album_story_header_%d_%d_%s.jpg", m_chapter, m_route,
                  g_character_names[m_chara]);
    return Sprite::create(picture);
}

// m_chara is the hero init() settled on, so an id out of range leads back to hero 0's album.
Scene* AlbumStorySelectScene::backScene() { return AlbumScene::scene(m_chara); }
