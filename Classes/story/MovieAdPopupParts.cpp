/*
 * Builds the nodes the reward-movie popups share and adds them to the frame they pass in. A
 * picture that cannot be loaded is logged and left out, so the rest of the popup still appears.
 */
#include "Classes/story/MovieAdPopupParts.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

namespace movie_ad_popup {

void addCharacter(Node* frame, int kind, int number) {
    if (number < 1 || number > 4) number = 1;
    const std::string path =
        "Title/Ad/Popup/zorviforeign_popup_chara_" + std::to_string(kind) + "_" + std::to_string(number) + ".png";
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        log("MovieAdPopup: %s could not be loaded", path.c_str());
        return;
    }
    const Size frameSize = frame->getContentSize();
    // Half the sprite's height above the top edge puts its feet on that edge: on a frame 356 high,
    // a sprite 200 high is centred at y 456.
    sprite->setPosition(Vec2(frameSize.width / 2, frameSize.height + sprite->getContentSize().height / 2));
    frame->addChild(sprite);
}

void addPicture(Node* frame, const std::string& path, const Vec2& position) {
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        log("MovieAdPopup: %s could not be loaded", path.c_str());
        return;
    }
    sprite->setPosition(position);
    frame->addChild(sprite);
}

CustomMenu* addButton(Node* frame, const char* image, Ref* target, const MenuCallback& selector) {
    CustomMenu* button = CustomMenu::create(image, target, selector);
    if (!button) {
        log("MovieAdPopup: the button %s could not be made", image);
        return nullptr;
    }
    // Just the menu becomes a child of the frame; the CustomMenu goes back to the caller for
    // positioning.
    frame->addChild(button->getMenu());
    return button;
}

}  // namespace movie_ad_popup
