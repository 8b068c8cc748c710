#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"

#include "engine/base/Log.h"

using namespace zorvi;

SideStoryAlbumCharacterSelectModalLayer* SideStoryAlbumCharacterSelectModalLayer::create(
    _e_side_story_id side_story_id) {
    return createAutoreleased<SideStoryAlbumCharacterSelectModalLayer>(side_story_id);
}

bool SideStoryAlbumCharacterSelectModalLayer::init(_e_side_story_id side_story_id) {
    if (!CharacterSelectModalLayer::init()) return false;
    m_sideStoryId = side_story_id;
    return true;
}

void SideStoryAlbumCharacterSelectModalLayer::exec() {
    log("SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d", m_sideStoryId);
    openHeroChoice("Album/CharaSelect/zorviforeign_side_header_album_chara.png");
}

// The rows come with the side-story album.
CustomMenu* SideStoryAlbumCharacterSelectModalLayer::makeHeroButton(int) { return nullptr; }

void SideStoryAlbumCharacterSelectModalLayer::chooseHero(int hero) {
    log("SideStoryAlbumCharacterSelectModalLayer::chooseHero(%d)", hero);
}
