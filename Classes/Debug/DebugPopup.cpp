/*
 * Fills a popup frame with one message and an OK button whose press plays a sound and dismisses
 * the popup. setPopupContent reads m_message and m_scale, so both must be set before the frame is
 * filled; init stores the message once the base set-up has succeeded.
 */
#include "Classes/Debug/DebugPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"

using namespace zorvi;

DebugPopup* DebugPopup::create(const std::string& message) { return createAutoreleased<DebugPopup>(message); }

bool DebugPopup::init(const std::string& message) {
    if (!BasePopup::init()) return false;
    m_message = message;
    return true;
}

DebugPopup::~DebugPopup() = default;

int DebugPopup::popupHeight() { return POPUP_HEIGHT; }

bool DebugPopup::withRectangleAD() { return false; }

void DebugPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    if (Label* label = Label::create(m_message, "arial", 32 * s)) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(282 * s, 206 * s));
        frame->addChild(label, 1);
    }
    CustomMenu* ok = CustomMenu::create("Common/btn_ok_simple.png", this, menuSelector(this, &DebugPopup::onClickOk));
    // Without a button the message still stays on the frame; only the log tells that OK is absent.
    if (!ok) {
        log("DebugPopup::setPopupContent: the OK button could not be made");
        return;
    }
    ok->setPosition(Vec2(282 * s, 90 * s));
    frame->addChild(ok->getMenu(), 1);
}

void DebugPopup::onClickOk(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    dismiss();
}
