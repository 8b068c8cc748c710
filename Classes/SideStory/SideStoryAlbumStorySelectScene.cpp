/*
 * Puts together the screen of one chapter's episode tiles: background, hero header with the
 * chapter title on it, and the tile list below. init checks its arguments, keeps them in members
 * and builds everything in one go. The same members later rebuild the album in backScene, so the
 * player returns to the side story and hero he left.
 */
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"

#include <string>

#include "Classes/SideStory/SideStoryAlbumStorySelectTableView.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

Scene* SideStoryAlbumStorySelectScene::scene(_e_side_story_id side, int chara_id, int chapter, bool prologue,
                                             _e_side_story_comefrom_mode mode) {
    log("SideStoryAlbumStorySelectScene::scene(%d, %d, %d, %d, %d)", static_cast<int>(side), chara_id, chapter,
        prologue ? 1 : 0, static_cast<int>(mode));
    Scene* scene = Scene::create();
    SideStoryAlbumStorySelectScene* layer = create(side, chara_id, chapter, prologue, mode);
    if (!scene || !layer) return scene;
    scene->addChild(layer, 0, TAG);
    return scene;
}

SideStoryAlbumStorySelectScene* SideStoryAlbumStorySelectScene::create(_e_side_story_id side, int chara_id,
                                                                       int chapter, bool prologue,
                                                                       _e_side_story_comefrom_mode mode) {
    return createAutoreleased<SideStoryAlbumStorySelectScene>(side, chara_id, chapter, prologue, mode);
}

bool SideStoryAlbumStorySelectScene::init(_e_side_story_id side, int chara_id, int chapter, bool prologue,
                                          _e_side_story_comefrom_mode mode) {
    // The chapter is checked for a prologue too, although the prologue tables are read at slot 0;
    // callers must pass a valid number such as 1.
    if (side < 0 || side >= SIDE_STORY_NUM || chapter < 1 || chapter > SIDE_STORY_CHAPTER_MAX) return false;
    const int hero = chara_id >= 0 && chara_id < STORY_HERO_NUM ? chara_id : 0;
    if (!initScreen("SideStoryAlbumStorySelectScene", hero)) return false;
    m_side = side;
    m_chapter = chapter;
    m_prologue = prologue;
    m_mode = mode;
    // The still grid writes 1 under the same key, so whichever screen was opened last decides the
    // album's tab.
    SettingsStore::getInstance()->setIntegerForKey("album_old_tab", 0);

    addBackground();
    Sprite* header =
        Sprite::create(std::string("Album/Story/Detail/album_story_header_base_") + g_character_names[hero] + ".jpg");
    if (header) {
        // A prologue is shared by all heroes and has its own table row, read at slot 0; a hero's
        // chapter 3 is read at slot 2.
        const char* file = prologue ? g_side_story_title_file[SIDE_STORY_PROLOGUE_ROW][side][0]
                                    : g_side_story_title_file[hero][side][chapter - 1];
        if (Sprite* title = Sprite::create(std::string("Album/Story/Detail/zorviforeign_album_story_header_") + file +
                                           ".png")) {
            // Anchor and position at zero lay the title's lower left corner on the header's, so
            // both pictures line up without further offsets.
            title->setAnchorPoint(Vec2(0, 0));
            title->setPosition(0, 0);
            header->addChild(title);
        }
    }
    // The list gets what 454 design units of other content leave: a window 1136 high at scale 1
    // gives 682.
    const int height = static_cast<int>(m_winSize.height - 454 * m_scale);
    addTileScreen(SideStoryAlbumStorySelectTableView::create(side, hero, chapter, prologue, height), header,
                  EntryAdvert::TextOnly);
    return true;
}

int SideStoryAlbumStorySelectScene::enterBgm() const { return E_BGM_TOP_SCENE; }

Scene* SideStoryAlbumStorySelectScene::backScene() { return SideStoryAlbumScene::scene(m_side, m_chara, m_mode); }
