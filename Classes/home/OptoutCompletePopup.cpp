/*
 * Shows the closing page of the opt-out with the layout shared with the confirmation popup, and
 * ends the application from its single button.
 */
#include "Classes/home/OptoutCompletePopup.h"

#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/OptoutConfirmPopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

// The height kept here does not size the popup; popupHeight() returns the constant.
bool OptoutCompletePopup::init(int height) {
    m_createHeight = height;
    return BasePopup::init();
}

void OptoutCompletePopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    optout_popup::addPage(frame, m_webView, "url_optout_complete_link_android", m_winSize, s);
    if (CustomMenu* ok = CustomMenu::create("Common/btn_ok_simple.png", this,
                                            menuSelector(this, &OptoutCompletePopup::onClickOk))) {
        ok->setAnchorPoint(Vec2(0.5f, 0.5f));
        ok->setPosition(282 * s, 120 * s);
        frame->addChild(ok->getMenu());
    }
}

void OptoutCompletePopup::onClickOk(Ref*) {
    log("OptoutCompletePopup::onClickOk");
    // The consent reset must outlive the end.
    SettingsStore::getInstance()->flush();
    Director::getInstance()->end();
}

void OptoutCompletePopup::onExit() {
    // The page is held by m_webView, not by the frame, so it is closed explicitly before the base
    // class leaves.
    m_webView.close();
    BasePopup::onExit();
}
