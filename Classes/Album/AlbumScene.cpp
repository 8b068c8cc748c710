/*
 * Fills the shared two-tab screen with one hero's main album. init() runs initScreen() first,
 * because the window size and scale set there place the buttons and bars that follow; the tab
 * functions then supply a list and a header for whichever tab is asked for.
 */
#include "Classes/Album/AlbumScene.h"

#include <string>

#include "Classes/Album/AlbumStillTableView.h"
#include "Classes/Album/AlbumStoryTableView.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

Scene* AlbumScene::scene(int chara_id) {
    log("AlbumScene::scene(%d)", chara_id);
    Scene* scene = Scene::create();
    AlbumScene* layer = create(chara_id);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

AlbumScene* AlbumScene::create(int chara_id) { return createAutoreleased<AlbumScene>(chara_id); }

bool AlbumScene::init(int chara_id) {
    // An id outside 0-3 becomes hero 0, which keeps later lookups by hero inside the tables.
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    if (!initScreen("AlbumScene", hero)) return false;
    addBackground();
    addTabs();
    addButton("Common/btn_to_top.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, 147 * m_scale, 10);
    // On a window 640 points wide the centre is (480, 147).
    addButton("Common/zorviforeign_btn_to_chara2.png", &AlbumScene::onBtnBackChara, m_winSize.width * 3 / 4,
              147 * m_scale, 12);
    addBlackBars(10);
    applyEntryAdvert();
    return true;
}

Node* AlbumScene::createTabList(bool still, int height) {
    if (still) return AlbumStillTableView::create(m_chara, height);
    return AlbumStoryTableView::create(m_chara, height);
}

Node* AlbumScene::createTabHeader(bool still) {
    return Sprite::create(std::string("Album/Main/album_header_") + (still ? "still_" : "story_") +
                          g_character_names[m_chara] + ".jpg");
}

void AlbumScene::onBtnBackChara(Ref*) {
    log("AlbumScene::onBtnBackChara");
    openCharacterSelector(E_EVENT_ID_NONE);
}
