/*
 * Lets the player pick the hero whose album of one side story is to open: exec() opens the hero
 * rows of the base popup, and the overrides give each row its picture, its lock icon and its
 * action. The side story checked and kept by init() decides in all three whether a hero is
 * enabled. A choice closes the popup and replaces the running scene with that hero's album.
 */
#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"

#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

SideStoryAlbumCharacterSelectModalLayer* SideStoryAlbumCharacterSelectModalLayer::create(
    _e_side_story_id side_story_id) {
    return createAutoreleased<SideStoryAlbumCharacterSelectModalLayer>(side_story_id);
}

bool SideStoryAlbumCharacterSelectModalLayer::init(_e_side_story_id side_story_id) {
    // Checked before the base set-up, so an id such as -1 or SIDE_STORY_NUM is refused before
    // anything is built or kept.
    if (side_story_id < 0 || side_story_id >= SIDE_STORY_NUM) return false;
    if (!CharacterSelectModalLayer::init()) return false;
    m_sideStoryId = side_story_id;
    return true;
}

std::string SideStoryAlbumCharacterSelectModalLayer::lockIconPicture(int state) {
    return "Album/SideSelect/zorviforeign_icon_lock_" + std::to_string(state) + ".png";
}

void SideStoryAlbumCharacterSelectModalLayer::exec() {
    log("SideStoryAlbumCharacterSelectModalLayer::exec() side_story_id=%d", m_sideStoryId);
    openHeroChoice("Album/CharaSelect/zorviforeign_side_header_album_chara.png");
}

CustomMenu* SideStoryAlbumCharacterSelectModalLayer::makeHeroButton(int hero) {
    const std::string number = std::to_string(hero + 1);
    if (isEnableSideStoryCharaId(m_sideStoryId, hero)) {
        return holdHeroButton(hero, "Album/CharaSelect/zorviforeign_album_chara_" + number + ".png");
    }
    // A disabled row: a press shows no feedback, the handler ignores it.
    return holdHeroButton(hero, "Album/CharaSelect/zorviforeign_album_chara_disable_" + number + ".png",
                          Color4B(0, 0, 0, 0));
}

void SideStoryAlbumCharacterSelectModalLayer::holdRowExtras() {
    for (int hero = 0; hero < HERO_NUM; ++hero) {
        if (!isEnableSideStoryCharaId(m_sideStoryId, hero)) continue;
        Sprite* icon = Sprite::create(lockIconPicture(getLockState(m_sideStoryId, hero)));
        // Without its picture a row merely lacks the icon; the other rows still get theirs.
        if (!icon) continue;
        // The icons share their tag: held untagged so that none replaces another.
        icon->setTag(LOCK_ICON_TAG);
        hold(icon, 282 + 237, heroRowY(hero) + 10, NO_TAG, 2);
    }
}

void SideStoryAlbumCharacterSelectModalLayer::chooseHero(int hero) {
    // Disabled rows are buttons too, so this check must come before the sound and close(), which
    // would otherwise end the choice.
    if (!isEnableSideStoryCharaId(m_sideStoryId, hero)) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Copied first because the popup may be gone after close(); from then on only locals are used.
    const _e_side_story_id side = m_sideStoryId;
    close();
    if (Scene* album = SideStoryAlbumScene::scene(side, hero, E_SIDE_STORY_COMEFROM_CHARA_SELECT)) {
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, album));
    }
}
