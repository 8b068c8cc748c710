/*
 * Fits the still viewer to side stories: init() keeps side story and mode, and one shared name
 * yields the path of the picture shown, the source for saving and the saved file's name. The still
 * number doesn't pass through create(); scene() sets it on the finished layer before adding it.
 * albumScene() builds a new album from the same side story, hero and mode.
 */
#include "Classes/SideStory/SideStoryAlbumStillDetailScene.h"

#include <cstdio>

#include "Classes/foundation/StoryTables.h"
#include "engine/base/Log.h"

using namespace zorvi;

StillSaver::Result SideStoryAlbumStillDetailScene::isShowPopup = StillSaver::NONE;

Scene* SideStoryAlbumStillDetailScene::scene(_e_side_story_id side, int chara, int still,
                                             _e_side_story_comefrom_mode mode) {
    log("SideStoryAlbumStillDetailScene::scene(%d, %d, %d, %d)", static_cast<int>(side), chara, still,
        static_cast<int>(mode));
    Scene* scene = Scene::create();
    SideStoryAlbumStillDetailScene* layer = create(side, chara, mode);
    if (!scene || !layer) return scene;
    layer->setStillNo(still);
    scene->addChild(layer, 0, TAG);
    return scene;
}

SideStoryAlbumStillDetailScene* SideStoryAlbumStillDetailScene::create(_e_side_story_id side, int chara,
                                                                       _e_side_story_comefrom_mode mode) {
    return createAutoreleased<SideStoryAlbumStillDetailScene>(side, chara, mode);
}

bool SideStoryAlbumStillDetailScene::init(_e_side_story_id side, int chara, _e_side_story_comefrom_mode mode) {
    if (side < 0 || side >= SIDE_STORY_NUM) return false;
    m_side = side;
    m_mode = mode;
    return initViewer(chara);
}

void SideStoryAlbumStillDetailScene::onBtnGoFaq(Ref*) { log("AlbumStillDetailScene::onBtnGoFaq"); }

std::string SideStoryAlbumStillDetailScene::stillName() const {
    char name[64];
    // Side stories count from 0 in the code and from 1 in the names: id 4 with still 2 gives a
    // name ending in _5_2. The buffer holds 63 characters, and a longer name would be cut.
    std::snprintf(name, sizeof name, "%s_%d_%d", g_character_names[m_charaId], static_cast<int>(m_side) + 1, m_stillNo);
    return name;
}

std::string SideStoryAlbumStillDetailScene::stillPicture() const {
    return "Album/Side/Still/zorviforeign_" + stillName() + ".jpg";
}

std::string SideStoryAlbumStillDetailScene::savedSource() const {
    // Spelled out from the language folder down, unlike stillPicture(), whose path starts at
    // Album.
    return "en/hd/Album/Side/Still/zorviforeign_" + stillName() + ".jpg";
}

std::string SideStoryAlbumStillDetailScene::savedFileName() const { return "SideStory_" + stillName() + ".jpg"; }

Scene* SideStoryAlbumStillDetailScene::albumScene() const {
    return SideStoryAlbumScene::scene(m_side, m_charaId, m_mode);
}
