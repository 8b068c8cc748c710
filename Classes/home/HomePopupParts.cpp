/*
 * Builds the shared close button and hero list, and offers helpers for reading a pressed item's
 * tag and for changing scenes. A hero's index becomes the tag of its button, which a click handler
 * can read back with senderTag. A picture that cannot be created is left out and the rest is still
 * built.
 */
#include "Classes/home/HomePopupParts.h"

#include <string>

#include "Classes/foundation/CustomMenu.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

namespace home_popup {

void addCloseButton(Node* frame, int width, int height, Ref* target, const MenuCallback& handler) {
    CustomMenu* close = CustomMenu::create("Common/btn_x_close.png", target, handler);
    if (!close) return;
    // The point at 60 percent of the button's width and height lies on the corner, so a button 100
    // wide reaches 60 inwards and 40 outwards.
    close->setAnchorPoint(Vec2(0.6f, 0.6f));
    close->setPosition(static_cast<float>(width), static_cast<float>(height));
    frame->addChild(close->getMenu());
}

void addHeroRows(Node* frame, int width, float scale, int headerY, int marked, Ref* target,
                 const MenuCallback& handler) {
    const float x = static_cast<float>(width / 2);
    if (Sprite* header = Sprite::create("Profile/zorviforeign_header_chara.png")) {
        header->setPosition(x, headerY * scale);
        frame->addChild(header);
    }
    // Rows are 120 units apart, from hero 0 at the top (456) to hero 3 at the bottom (96).
    static const int rowY[4] = {456, 336, 216, 96};
    for (int hero = 0; hero < 4; ++hero) {
        const std::string picture = "Profile/zorviforeign_chara_select_" + std::to_string(hero + 1) + ".png";
        const float y = rowY[hero] * scale;
        // The marked hero gets no handler and so cannot be chosen again. A value of -1 equals no
        // index, which leaves four buttons.
        if (hero == marked) {
            Sprite* row = Sprite::create(picture);
            if (!row) continue;
            row->setPosition(x, y);
            if (Sprite* marker = Sprite::create("Profile/zorviforeign_chara_select.png")) {
                const Size size = row->getContentSize();
                // The marker is a child of the row, so its position counts from the row's
                // lower-left corner.
                marker->setPosition(size.width / 2, size.height / 2);
                row->addChild(marker);
            }
            frame->addChild(row);
            continue;
        }
        CustomMenu* button = CustomMenu::create(picture.c_str(), target, handler);
        if (!button) continue;
        // The tag counts from 0 although the file names count from 1: the button showing "_3.png"
        // carries tag 2.
        button->setIndexTag(hero);
        button->setPosition(x, y);
        frame->addChild(button->getMenu());
    }
}

int senderTag(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // A cast of null gives null, so one test covers both cases, and -1 cannot be mistaken for a
    // hero from 0 to 3.
    return node ? node->getTag() : -1;
}

void fadeTo(Scene* next) {
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(0.5f, next));
}

}  // namespace home_popup
