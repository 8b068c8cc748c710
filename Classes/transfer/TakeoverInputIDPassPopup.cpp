/*
 * Shows a popup with two input boxes and passes on an ID and password that meet the rules.
 * setParam() chooses the mode, setPopupContent() builds title, explanation and boxes for it, and
 * onInputFinish() reads the boxes, runs checkInput() and either shows the refusal or calls the
 * listener. The boxes' own editing events are ignored: their text matters only when Execute is
 * pressed.
 */
#include "Classes/transfer/TakeoverInputIDPassPopup.h"

#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/EditBox.h"

using namespace zorvi;

namespace {

// The Japanese sentence is itself the key into the strings file, as are the placeholders and the
// refusals in checkInput(), so changing a character here also changes the key.
constexpr const char* kAndroidOnly = "引継ぎ機能はAndroidからAndroidへのみ利用ができます。";

std::string localized(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

// Bytes, not characters: a non-ASCII character counts several and then fails the letter rule.
bool longEnough(const std::string& text) { return text.size() >= TakeoverInputIDPassPopup::MIN_LENGTH; }

// An empty text passes, as it holds no forbidden character; the length rule has to refuse it
// first.
bool allowedCharacters(const std::string& text) {
    for (const char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string explanation(bool isTransfer) {
    if (isTransfer)
        return localized("TakeOverExecWarning") + "\n\n" + localized(kAndroidOnly) + "\n\n" +
               localized("TakeOverExecWarningCharacter");
    return localized("TakeOverMakeWarning") + "\n\n" + localized(kAndroidOnly);
}

}  // namespace

TakeoverInputIDPassPopup* TakeoverInputIDPassPopup::create(int height) {
    auto* popup = new TakeoverInputIDPassPopup();
    // A failed set-up leaves the popup with no other holder, so it is deleted here and not
    // autoreleased.
    if (!popup->init(height)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool TakeoverInputIDPassPopup::init(int height) {
    m_popupHeight = height;
    return BasePopup::init();
}

// Must come before the content is built: setPopupContent() reads the mode for the title, the
// explanation and the prefilled boxes, and a later change would reach only onInputFinish().
void TakeoverInputIDPassPopup::setParam(bool isTransfer, TakeoverInputIDPassPopupCallBack* listener) {
    m_isTransfer = isTransfer;
    m_listener = listener;
}

std::string TakeoverInputIDPassPopup::checkInput(const std::string& id, const std::string& password) {
    // "ab_12" has 5 bytes and is refused here. Three kana take 9 bytes in UTF-8, pass this rule
    // and are refused by the next one, as their bytes are not ASCII.
    if (!longEnough(id)) return localized("IDは6文字以上で\n入力してください");
    if (!allowedCharacters(id)) return localized("使用できない文字が\nIDに含まれています");
    if (!longEnough(password)) return localized("Passwordは6文字以上で\n入力してください");
    if (!allowedCharacters(password)) return localized("使用できない文字が\nPasswordに含まれています");
    return "";
}

void TakeoverInputIDPassPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float h = static_cast<float>(m_popupHeight);

    if (Label* title = Label::create(localized(m_isTransfer ? "TakeOverExecTitle" : "TakeOverMakeTitle"), "arial",
                                     24 * s)) {
        title->setColor(Color3B(255, 240, 146));
        title->setAnchorPoint(Vec2(0.5f, 0.5f));
        title->setPosition(Vec2(282 * s, (h - 70) * s));
        frame->addChild(title, 1);
    }

    // An empty line is an empty label: it keeps its 20 units.
    const std::vector<std::string> lines = split(explanation(m_isTransfer), '\n');
    // The first line sits 12 units higher for each further line and the lines are 20 apart, so a
    // longer text grows 12 units up and 8 down. With 5 lines at a height of 750, they run from 483
    // to 403.
    const float n = static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Label* label = Label::create(lines[i], "arial", 20 * s);
        if (!label) continue;
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(282 * s, (h / 2 + 60 + 12 * (n - 1) - 20 * static_cast<float>(i)) * s));
        frame->addChild(label, 1);
    }

    m_idBox = makeBox(frame, 230, "IDを入力", ID_BOX_TAG);
    m_passwordBox = makeBox(frame, 170, "Passwordを入力", PASSWORD_BOX_TAG);
    // makeBox() is shared by both boxes, so the hidden input is switched on only for this one.
    if (m_passwordBox) m_passwordBox->setInputFlag(EditBox::InputFlag::Password);
    // Only register mode brings back the stored ID and password; a transfer needs those registered
    // for the data being fetched, so its boxes start empty.
    if (!m_isTransfer) {
        if (m_idBox) m_idBox->setText(TakeoverUtils::getUserInputId());
        if (m_passwordBox) m_passwordBox->setText(TakeoverUtils::getUserInputPassword());
    }

    if (CustomMenu* execute = CustomMenu::create("Common/zorviforeign_btn_execute.png", this,
                                                 menuSelector(this, &TakeoverInputIDPassPopup::onInputFinish))) {
        execute->setPosition(Vec2(282 * s, 100 * s));
        frame->addChild(execute->getMenu(), 1);
    }
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &TakeoverInputIDPassPopup::onClickClose));
}

// Makes one box centred at height `y` and adds it to the frame under `tag`. Null when the box
// can't be made, which is why the callers test their pointers.
EditBox* TakeoverInputIDPassPopup::makeBox(Node* frame, float y, const char* placeholder, int tag) {
    const float s = m_scale;
    EditBox* box = EditBox::create(Size(400 * s, 40 * s), Scale9Sprite::create("Common/form.png"));
    if (!box) return nullptr;
    box->setFontColor(Color3B(65, 15, 22));
    box->setFontSize(static_cast<int>(24 * s));
    box->setPosition(Vec2(282 * s, y * s));
    box->setMaxLength(MAX_LENGTH);
    box->setPlaceHolder(localized(placeholder));
    box->setInputMode(EditBox::InputMode::SingleLine);
    box->setReturnType(EditBox::KeyboardReturnType::Done);
    box->setTouchPriority(EditBox::DEFAULT_TOUCH_PRIORITY);
    box->setTouchEnabled(true);
    box->setDelegate(this);
    frame->addChild(box, 1, tag);
    return box;
}

void TakeoverInputIDPassPopup::onInputFinish(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // A missing box reads as empty text, which checkInput() refuses as too short, so the listener
    // isn't called with it.
    const std::string id = m_idBox ? m_idBox->getText() : std::string();
    const std::string password = m_passwordBox ? m_passwordBox->getText() : std::string();
    const std::string refusal = checkInput(id, password);
    if (!refusal.empty()) {
        if (PopupModalLayer* message = PopupModalLayer::create()) {
            message->setText(refusal);
            message->setType(E_POPUP_TYPE_OK);
            // Added to the popup itself at order 100 so that it lies over the content; the early
            // return keeps the listener from hearing of refused input.
            addChild(message, 100);
            message->exec();
        }
        return;
    }
    if (m_listener) m_listener->onInputIDPassPopupInputFinish(m_isTransfer, id, password);
}

void TakeoverInputIDPassPopup::onClickClose(Ref*) {
    RefPtr<TakeoverInputIDPassPopup> keep(this);  // the listener and dismiss() let go of it
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The listener hears of the closing before the popup is dismissed, and is_front is set last,
    // once the popup has been told to go.
    if (m_listener) m_listener->onInputIDPassPopupClose();
    dismiss();
    TakeoverScene::is_front = true;
}
