/*
 * Lays out a header and a button per hero in the framed window, then turns a press back into a
 * hero number. openHeroChoice asks the subclass for each button, then for the row extras, and adds
 * the close cross last. The buttons from holdHeroButton share one handler, which reads the hero
 * from the item tag.
 */
#include "Classes/Album/CharacterSelectModalLayer.h"

#include "Classes/home/HomePopupParts.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

float CharacterSelectModalLayer::heroRowY(int hero) {
    static constexpr float kOffsets[HERO_NUM] = {161, 37, -87, -211};
    return 320 + kOffsets[hero];
}

void CharacterSelectModalLayer::openHeroChoice(const std::string& header) {
    openWindow(WINDOW_HEIGHT);
    hold(Sprite::create(header), 282, 320 + 248);
    for (int hero = 0; hero < HERO_NUM; ++hero) makeHeroButton(hero);
    holdRowExtras();
    holdCloseButton();
}

CustomMenu* CharacterSelectModalLayer::holdHeroButton(int hero, const std::string& picture) {
    return holdButton(picture, 282, heroRowY(hero), menuSelector(this, &CharacterSelectModalLayer::onBtnCharacterSelect),
                      hero);
}

CustomMenu* CharacterSelectModalLayer::holdHeroButton(int hero, const std::string& picture, const Color4B& veil) {
    return holdButton(picture, 282, heroRowY(hero), menuSelector(this, &CharacterSelectModalLayer::onBtnCharacterSelect),
                      veil, hero);
}

void CharacterSelectModalLayer::onBtnCharacterSelect(Ref* sender) {
    const int hero = home_popup::senderTag(sender);
    // Subclasses may index by hero in chooseHero, so a tag outside 0-3 is dropped here.
    if (hero < 0 || hero >= HERO_NUM) return;
    chooseHero(hero);
}
