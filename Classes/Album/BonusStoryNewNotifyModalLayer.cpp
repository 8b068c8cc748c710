/*
 * Fills the framed popup with a title picture, two buttons that leave the screen and a close
 * cross. exec opens the window and queues these pieces, and the base class adds them to it once
 * the scale-in has ended. Both leaving buttons go through leaveFor and differ only in the scene
 * they build for it.
 */
#include "Classes/Album/BonusStoryNewNotifyModalLayer.h"

#include "Classes/Album/AlbumScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/HowtoScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

BonusStoryNewNotifyModalLayer* BonusStoryNewNotifyModalLayer::create(int chara) {
    return createAutoreleased<BonusStoryNewNotifyModalLayer>(chara);
}

bool BonusStoryNewNotifyModalLayer::init(int chara) {
    // The hero is tested before the base init, which changes the director's content scale factor,
    // so a refused hero has no such effect.
    if (chara < E_CHARA_TEPPEI || chara > E_CHARA_NAOMI) return false;
    if (!FramedSelectModalLayer::init()) return false;
    m_chara = chara;
    return true;
}

void BonusStoryNewNotifyModalLayer::exec() {
    log("BonusStoryNewNotifyModalLayer::exec() chara=%d", m_chara);
    // This comes before holdCloseButton, which places the cross from the height stored here: 640
    // gives y 634.
    openWindow(WINDOW_HEIGHT);
    hold(Sprite::create("Bonus/zorviforeign_text_addto_bonus.png"), 282, 476);
    holdButton("Bonus/zorviforeign_btn_bonus_album.png", 282, 238,
               menuSelector(this, &BonusStoryNewNotifyModalLayer::onBtnGotoAlbum));
    holdButton("Bonus/zorviforeign_howto_bonus.png", 282, 106,
               menuSelector(this, &BonusStoryNewNotifyModalLayer::onBtnHowtoText), Color4B(255, 255, 255, 128));
    holdCloseButton();
}

void BonusStoryNewNotifyModalLayer::leaveFor(Scene* next) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    setKeypadEnabled(false);
    // Removes this layer from the scene graph, so the lines after it use only the parameter and no
    // member.
    close();
    home_popup::fadeTo(next);
}

void BonusStoryNewNotifyModalLayer::onBtnGotoAlbum(Ref*) { leaveFor(AlbumScene::scene(m_chara)); }

void BonusStoryNewNotifyModalLayer::onBtnHowtoText(Ref*) { leaveFor(HowtoScene::scene(false)); }

void BonusStoryNewNotifyModalLayer::update(float) {}

void BonusStoryNewNotifyModalLayer::onEnterTransitionDidFinish() {
    FramedSelectModalLayer::onEnterTransitionDidFinish();
    scheduleUpdate();
}

void BonusStoryNewNotifyModalLayer::onExitTransitionDidStart() {
    unscheduleUpdate();
    FramedSelectModalLayer::onExitTransitionDidStart();
}
