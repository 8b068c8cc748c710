/*
 * Builds the skip question and its two buttons, and passes the answer to the listener. create
 * stores the listener and the album flag after init, and setPopupContent reads the flag to choose
 * the wording, so the content must be built after create has returned, which is what show is for.
 * Both buttons follow the same order: sound, dismissal, then the listener.
 */
#include "Classes/story/PrologueSkipPopup.h"

#include <string>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"

using namespace zorvi;

namespace {

// The button scaled to 0.8 with its menu, at `position` given before that scaling.
void addScaledButton(Node* frame, CustomMenu* button, const Vec2& position) {
    if (!button) {
        log("PrologueSkipPopup::setPopupContent: a button could not be made");
        return;
    }
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->getMenu()->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(position);
    // The scale is set on the menu, so it applies to the button inside it.
    button->getMenu()->setScale(0.8f);
    frame->addChild(button->getMenu());
}

}  // namespace

PrologueSkipPopup* PrologueSkipPopup::create(PrologueSkipPopupListener* listener, bool fromAlbum) {
    auto* popup = new PrologueSkipPopup();
    // Until autorelease is called the popup belongs to this function, so a failed init has to
    // delete it here.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->m_listener = listener;
    popup->m_fromAlbum = fromAlbum;
    popup->autorelease();
    return popup;
}

PrologueSkipPopup::~PrologueSkipPopup() = default;

int PrologueSkipPopup::popupHeight() { return POPUP_HEIGHT; }

bool PrologueSkipPopup::withRectangleAD() { return false; }

void PrologueSkipPopup::setPopupContent(Node* frame) {
    // Whole pixels: a width of 641 gives 320.
    const int halfWidth = m_width / 2;
    // In normal play a second line says that the prologue can be read again from the album.
    const std::string question =
        m_fromAlbum ? LanguageManager::LocalizedString("プロローグをスキップしますか？", "none")
                    : LanguageManager::LocalizedString("プロローグをスキップしますか？\n（アルバムから読み返せます）", "none");
    if (Label* label = Label::create(question, "arial", 24 * m_scale,
                                     Size(), TextHAlignment::CENTER)) {
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(static_cast<float>(halfWidth), static_cast<float>(m_bodyHeight) - 50 * m_scale));
        frame->addChild(label, 1);
    }

    // Both buttons share this height; with a bottom margin value of 100 and a scale of 1 it is
    // (100 - 50) * 0.8 = 40.
    const float buttonY = (static_cast<float>(m_marginTop) - 50 * m_scale) * 0.8f;
    addScaledButton(frame,
                    CustomMenu::create("Common/btn_ok_simple.png", this,
                                       menuSelector(this, &PrologueSkipPopup::onClickOk)),
                    Vec2((static_cast<float>(halfWidth) + 160 * m_scale) * 0.8f, buttonY));
    addScaledButton(frame,
                    CustomMenu::create("Common/btn_cancel.png", this,
                                       menuSelector(this, &PrologueSkipPopup::onClickCancel)),
                    Vec2((static_cast<float>(halfWidth) - 170 * m_scale) * 0.8f, buttonY));
}

void PrologueSkipPopup::onClickOk(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Taken into a local because dismiss destroys the popup, and m_listener with it; the listener
    // is then free to replace the scene.
    PrologueSkipPopupListener* listener = m_listener;
    dismiss();
    if (listener) listener->onClickOk();
}

void PrologueSkipPopup::onClickCancel(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    PrologueSkipPopupListener* listener = m_listener;
    dismiss();
    if (listener) listener->onClickCancel();
}
