/*
 * Builds the screen that shows one side story's chapters and stills for one hero, with a set of
 * buttons that depends on how the player got there. scene() wraps the layer, init() marks the side
 * story viewed and then assembles tabs and buttons, and createTabList() hands side story, hero and
 * mode on to the list of the chosen tab. The to-list and to-character buttons don't change the
 * scene themselves: they put a selector popup beside this layer, and a choice made there can lead
 * to a new album.
 */
#include "Classes/SideStory/SideStoryAlbumScene.h"

#include <string>

#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumStillTableView.h"
#include "Classes/SideStory/SideStoryAlbumStoryTableView.h"
#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

Scene* SideStoryAlbumScene::scene(_e_side_story_id side, int chara_id, _e_side_story_comefrom_mode mode) {
    log("SideStoryAlbumScene::scene(%d, %d, %d)", static_cast<int>(side), chara_id, static_cast<int>(mode));
    Scene* scene = Scene::create();
    SideStoryAlbumScene* layer = create(side, chara_id, mode);
    // A failed layer still gives a scene, only an empty one, so a non-null result doesn't prove
    // that the album is in it.
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

SideStoryAlbumScene* SideStoryAlbumScene::create(_e_side_story_id side, int chara_id,
                                                 _e_side_story_comefrom_mode mode) {
    return createAutoreleased<SideStoryAlbumScene>(side, chara_id, mode);
}

bool SideStoryAlbumScene::init(_e_side_story_id side, int chara_id, _e_side_story_comefrom_mode mode) {
    if (side < 0 || side >= SIDE_STORY_NUM) return false;
    // A hero out of range falls back to 0, while a side story out of range fails the whole set-up.
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    m_side = side;
    m_mode = mode;
    // False until init() ends: createTabHeader() reads it to tell a header made during the set-up
    // from those of later tab switches.
    m_built = false;
    if (!initScreen("SideStoryAlbumScene", hero)) return false;
    // Every touch goes to the tabs, the menus and the popups.
    setTouchEnabled(false);
    setViewSideStoryStatus(side, true);
    addBackground();
    addTabs();
    const float y = 147 * m_scale;
    addButton("Common/btn_to_top.png", &AlbumScreenLayer::onBtnBack, m_winSize.width / 2, y, 10);
    if (mode == E_SIDE_STORY_COMEFROM_CHARA_SELECT) {
        addButton("Common/zorviforeign_btn_to_side1.png", &SideStoryAlbumScene::onBtnBackSideStory,
                  m_winSize.width / 2 + 6 * m_scale, y, 12);
        addButton("Common/zorviforeign_btn_to_chara1.png", &SideStoryAlbumScene::onBtnBackChara,
                  m_winSize.width * 5 / 6 + 2 * m_scale, y, 11);
    } else {
        addButton("Common/zorviforeign_btn_to_side2.png", &SideStoryAlbumScene::onBtnBackSideStory,
                  m_winSize.width * 3 / 4, y, 12);
    }
    addBlackBars(10);
    requestTextAdvert();
    m_built = true;
    return true;
}

void SideStoryAlbumScene::onEnter() {
    SideStoryMovieAdController::getInstance()->setSideAdMovieFukidashiShow(false);
    AlbumTabScreenLayer::onEnter();
}

int SideStoryAlbumScene::enterBgm() const { return E_BGM_TOP_SCENE; }

Node* SideStoryAlbumScene::createTabList(bool still, int height) {
    if (still) return SideStoryAlbumStillTableView::create(m_side, m_chara, height, m_mode);
    return SideStoryAlbumStoryTableView::create(m_side, m_chara, height, m_mode);
}

void SideStoryAlbumScene::createSideStoryAlbumTableView() {
    // This leaves 194 units free below the list and 330 above: with a height of 1136 and a scale
    // of 1 the list is 612 high and ends at 806.
    Node* list = createTabList(false, static_cast<int>(m_winSize.height - 524 * m_scale));
    if (!list) return;
    list->setPosition(0, 194 * m_scale);
    addChild(list, 2, STORY_LIST_TAG);
}

Node* SideStoryAlbumScene::createTabHeader(bool still) {
    return createTitledHeader(std::string("Album/Side/zorviforeign_album_header_") + (still ? "still_" : "story_") +
                                  g_character_names[m_chara] + ".jpg",
                              g_side_story_name[m_side], m_built ? 24 : 22);
}

// The main title, whatever story mode is stored.
Scene* SideStoryAlbumScene::backScene() { return TitleScene::scene(-1); }

void SideStoryAlbumScene::onBtnBackSideStory(Ref*) {
    log("SideStoryAlbumScene::onBtnBackSideStory");
    // Stored before the checks below, so the tab is reset even when no popup can be opened.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);
    SideStoryAlbumSelectModalLayer* list = SideStoryAlbumSelectModalLayer::create();
    if (!list || !getParent()) return;
    // The popup becomes a sibling of this layer, which is why a parent is required, and it is in
    // place before exec() builds its window.
    getParent()->addChild(list, SELECTOR_Z);
    list->exec();
}

void SideStoryAlbumScene::onBtnBackChara(Ref*) {
    log("SideStoryAlbumScene::onBtnBackChara");
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);
    // The popup gets this album's side story, so only the hero can change; a choice there opens an
    // album in character mode, which has this button again.
    SideStoryAlbumCharacterSelectModalLayer* popup = SideStoryAlbumCharacterSelectModalLayer::create(m_side);
    if (!popup || !getParent()) return;
    getParent()->addChild(popup, SELECTOR_Z);
    popup->exec();
}
