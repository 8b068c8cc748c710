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
    const int height = static_cast<int>(m_winSize.height - 454 * m_scale);
    if (AlbumStorySelectTableView* list = AlbumStorySelectTableView::create(hero, chapter, route, height)) {
        list->setPosition(0, 194 * m_scale);
        addChild(list, 2, LIST_TAG);
    }
    addHeader();
    const std::string frame = std::string("Album/Story/Detail/album_story_frame_") + g_character_names[hero] + ".png";
    if (Sprite* picture = Sprite::create(frame)) {
        picture->setAnchorPoint(Vec2(0, 0));
        picture->setPosition(0, m_winSize.height - 260 * m_scale);
        addChild(picture, 1);
    }
    addButton("Common/btn_back.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, 147 * m_scale, 10);
    addBlackBars(10);
    applyEntryAdvert();
    return true;
}

void AlbumStorySelectScene::addHeader() {
    const char* name = g_character_names[m_chara];
    char picture[160];
    if (m_chapter == STORY_CHAPTER_MAX) {
        std::snprintf(picture, sizeof picture, "Album/Story/Detail/album_story_header_%d_%d_%s.jpg", m_chapter, m_route,
                      name);
    } else {
        std::snprintf(picture, sizeof picture, "Album/Story/Detail/album_story_header_base_%s.jpg", name);
    }
    Sprite* header = Sprite::create(picture);
    if (!header) return;
    header->setAnchorPoint(Vec2(0, 0));
    header->setPosition(0, m_winSize.height - 220 * m_scale);
    addChild(header, 1);
    if (m_chapter == STORY_CHAPTER_MAX) return;
    std::snprintf(picture, sizeof picture, "Album/Story/Detail/album_story_header_%d_%d.png", m_chapter, m_route);
    if (Sprite* title = Sprite::create(picture)) {
        title->setAnchorPoint(Vec2(0, 0));
        title->setPosition(0, 0);
        header->addChild(title);
    }
}

Scene* AlbumStorySelectScene::backScene() { return AlbumScene::scene(m_chara); }
