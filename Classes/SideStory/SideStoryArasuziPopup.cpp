/*
 * Fills the popup frame with a picture picked by side story id, one bottom button and a close
 * cross, then answers the two presses. Both handlers run the same sequence of sound, listener call
 * and dismissal. The id and the go-to choice are read only while the content is built, so setting
 * them later does not change what is on screen.
 */
#include "Classes/SideStory/SideStoryArasuziPopup.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

using namespace zorvi;

SideStoryArasuziPopup::~SideStoryArasuziPopup() = default;

int SideStoryArasuziPopup::popupHeight() { return POPUP_HEIGHT; }

bool SideStoryArasuziPopup::withRectangleAD() { return false; }

void SideStoryArasuziPopup::setPopupContent(Node* frame) {
    const int width = m_width;
    const int height = m_height;
    // The pictures are numbered from 1 and the ids from 0: id 0 loads the file ending in _1.png.
    const std::string synopsis =
        "Title/SideStoryArasuzi/zorviforeign_side_story_" + std::to_string(m_sideStoryId + 1) + ".png";
    if (Sprite* picture = Sprite::create(synopsis)) {
        picture->setPosition(Vec2(static_cast<float>(width / 2), static_cast<float>(height / 2)));
        frame->addChild(picture);
    }
    const char* bottom = m_gotoCharaSelect ? "Title/SideStoryArasuzi/zorviforeign_btn_goto_side.png"
                                           : "Title/SideStoryArasuzi/btn_back_popup.png";
    if (CustomMenu* button =
            CustomMenu::create(bottom, this, menuSelector(this, &SideStoryArasuziPopup::onClickBtnBack))) {
        button->setAnchorPoint(Vec2(0.5f, 0));
        button->setPosition(Vec2(static_cast<float>(width / 2), 40 * m_scale));
        frame->addChild(button->getMenu());
    } else {
        log("SideStoryArasuziPopup::setPopupContent: no bottom button");
    }
    if (CustomMenu* close = CustomMenu::create("Common/btn_x_close.png", this,
                                               menuSelector(this, &SideStoryArasuziPopup::onClickBtnClose))) {
        // The point 60% across and up the picture sits on the frame's corner, so the cross sticks
        // out by 40% of its size.
        close->setAnchorPoint(Vec2(0.6f, 0.6f));
        close->setPosition(Vec2(static_cast<float>(width), static_cast<float>(height)));
        frame->addChild(close->getMenu());
    } else {
        log("SideStoryArasuziPopup::setPopupContent: no close button");
    }
}

void SideStoryArasuziPopup::onClickBtnBack(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The listener may change scenes; the popup stays alive until it is dismissed here.
    RefPtr<SideStoryArasuziPopup> keep(this);
    if (m_listener) m_listener->onClickBtnBack();
    dismiss();
}

void SideStoryArasuziPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    // Same guard as in onClickBtnBack: dismiss() still needs this object after the listener has
    // run.
    RefPtr<SideStoryArasuziPopup> keep(this);
    if (m_listener) m_listener->onClickBtnClose();
    dismiss();
}
