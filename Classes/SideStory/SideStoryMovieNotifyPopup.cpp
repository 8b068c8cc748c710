/*
 * Fills a popup with one notice picture and an OK button. setPopupContent wires the button to
 * onClickBtnClose, which dismisses the popup and fades to the title scene.
 */
#include "Classes/SideStory/SideStoryMovieNotifyPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/TitleScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

SideStoryMovieNotifyPopup::~SideStoryMovieNotifyPopup() = default;

int SideStoryMovieNotifyPopup::popupHeight() { return POPUP_HEIGHT; }

bool SideStoryMovieNotifyPopup::withRectangleAD() { return false; }

void SideStoryMovieNotifyPopup::setPopupContent(Node* frame) {
    const float centreX = static_cast<float>(m_width) / 2;
    if (Sprite* notice = Sprite::create("Title/Ad/Popup/zorviforeign_popup_side_notice.png")) {
        // The picture's centre sits 736 / 2 + 40 = 408 design units up, 40 above the middle of the
        // popup.
        notice->setPosition(Vec2(centreX, (POPUP_HEIGHT / 2 + 40) * m_scale));
        frame->addChild(notice);
    }
    CustomMenu* ok = CustomMenu::create("Common/btn_ok_simple.png", this,
                                        menuSelector(this, &SideStoryMovieNotifyPopup::onClickBtnClose));
    if (!ok) {
        log("SideStoryMovieNotifyPopup::setPopupContent: no OK button");
        return;
    }
    // Anchoring at the bottom edge makes 32 the gap under the button, whatever its height.
    ok->setAnchorPoint(Vec2(0.5f, 0));
    ok->setPosition(Vec2(centreX, 32 * m_scale));
    frame->addChild(ok->getMenu());
}

void SideStoryMovieNotifyPopup::onClickBtnClose(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
    // If no title scene comes back, the popup is already dismissed and the current screen stays.
    if (Scene* title = TitleScene::scene(-1)) {
        Director::getInstance()->replaceScene(TransitionFade::create(0.5f, title));
    }
}
