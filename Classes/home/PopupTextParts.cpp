/*
 * Builds centred labels and picture buttons for small popups and adds them to the frame, returning
 * the new node so that the caller can adjust it.
 */
#include "Classes/home/PopupTextParts.h"

#include "Classes/foundation/CustomMenu.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"

using namespace zorvi;

namespace popup_text {

Node* addText(Node* frame, const std::string& text, float fontSize, float x, float y, float scale, float wrapWidth) {
    // Height 0 sets no limit, so wrapped text can take as many lines as it needs.
    Label* label = Label::create(text, "arial", fontSize * scale, Size(wrapWidth * scale, 0), TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setColor(Color3B::WHITE);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(x * scale, y * scale));
    frame->addChild(label, 1);
    return label;
}

Node* addButton(Node* frame, const char* picture, Ref* target, const MenuCallback& handler, float x, float y,
                float scale, float pictureScale) {
    CustomMenu* button = CustomMenu::create(picture, target, handler);
    if (!button) {
        log("popup_text::addButton: no picture %s", picture);
        return nullptr;
    }
    // `scale` affects the position alone: with scale 2 and pictureScale 0.5, x 100 lands at 200
    // and the item is drawn at half size.
    button->getItem()->setScale(pictureScale);
    button->setPosition(Vec2(x * scale, y * scale));
    frame->addChild(button->getMenu());
    return button->getItem();
}

}  // namespace popup_text
