/*
 * Builds the notice popup invisibly, asks the notice page for its version number, then either
 * reveals the frame and web view or closes unseen. The answer to the probe lands in
 * onNoticeHttpRequestCompleted(), which compares it with the number saved for the language. That
 * method and the close button both end in close(), and beginClosing() lets just the first of them
 * through. The checkbox feeds m_ticked, which the close button reads to decide whether the version
 * is saved. onExit() repeats the cleanup for a popup that leaves the scene by another way.
 */
#include "Classes/home/ImportantNoticePopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/PageNumberScan.h"
#include "Classes/home/PagePopupParts.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/WebPageProbe.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr float kWindowTop = 850;
constexpr int kTickedItem = 1;

// The path of the selected language is part of the key, so a notice dismissed in one language can
// still appear after a switch to another.
std::string noticeVersionKey() {
    return std::string("last_notice_version_") +
           LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage());
}

// Null when the picture cannot be loaded; the caller then leaves out the whole checkbox.
MenuItem* checkBoxItem(const char* picture) {
    Sprite* sprite = Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setScale(0.6f);
    return MenuItemSprite::create(sprite, nullptr);
}

}  // namespace

void ImportantNoticePopup::setLastNoticeVersion(int version) {
    SettingsStore::getInstance()->setIntegerForKey(noticeVersionKey(), version);
}

int ImportantNoticePopup::getLastNoticeVersion() { return SettingsStore::getInstance()->getIntegerForKey(noticeVersionKey(), 0); }

ImportantNoticePopup::~ImportantNoticePopup() = default;

void ImportantNoticePopup::show() {
    // The popup leaves the banners alone, on entering as on leaving.
    setEnableAdControl(false);
    FullScreenBasePopup::show();
    getNoticeFromServer(web_page::pageUrl("url_important_notice_android"));
}

void ImportantNoticePopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    // Hidden until the probe finds a newer version. The web view is revealed by a call of its own,
    // so the two have to be shown together.
    frame->setVisible(false);
    setEnableAdControl(false);
    page_popup::addFullScreenWindow(frame, m_winSize, s, kWindowTop);

    WebView::setReceiver(this);
    m_webView.open(w / 2 - 250 * s, h - 836 * s, 500 * s, 500 * s, web_page::pageUrl("url_important_notice_android"));

    MenuItem* off = checkBoxItem("Common/btn_checkbox_off.png");
    MenuItem* on = checkBoxItem("Common/btn_checkbox_on.png");
    // Both pictures are needed. Without them m_toggle stays null and m_ticked false, so the close
    // button saves nothing and the notice can return next time.
    if (off && on) {
        m_toggle = MenuItemToggle::create(menuSelector(this, &ImportantNoticePopup::toggleAction), {off, on}, this);
    }
    if (m_toggle) {
        m_toggle->setSelectedIndex(0);
        if (Menu* box = Menu::create(m_toggle)) {
            box->setContentSize(Size(60 * s, 60 * s));
            box->setAnchorPoint(Vec2(0, 0));
            box->setPosition(Vec2(w / 2 - 160 * s, 320 * s));
            frame->addChild(box);
        }
    }
    // A literal: the strings files have no entry for it.
    if (Label* label = Label::create("このお知らせを表示しない", "Helvetica", 26 * s, Size(600 * s, 0),
                                     TextHAlignment::CENTER)) {
        label->setColor(Color3B(255, 255, 255));
        label->setAnchorPoint(Vec2(0.5f, 0));
        label->setPosition(w / 2 + 30, 290 * s);
        frame->addChild(label);
    }
    page_popup::addFullScreenCloseButton(frame, m_winSize, s, 890, this, menuSelector(this, &ImportantNoticePopup::onClickBtnClose));
}

void ImportantNoticePopup::getNoticeFromServer(const std::string& url) {
    web_page::sendProbe(this, url, [this](bool succeeded, std::string_view body) { onNoticeHttpRequestCompleted(succeeded, body); });
}

void ImportantNoticePopup::onNoticeHttpRequestCompleted(bool succeeded, std::string_view body) {
    if (m_closing) return;  // closed before the answer came
    if (succeeded) {
        m_noticeVersion = readPageNumber(body, "version");
        const int stored = getLastNoticeVersion();
        log("ImportantNoticePopup::onNoticeHttpRequestCompleted: notice version %d, dismissed %d", m_noticeVersion, stored);
        // With 3 saved, version 4 is shown; once 4 is saved, 4 > 4 fails and the popup closes
        // unseen. A page without a version gives 0, which does not exceed the default of 0 either.
        if (m_noticeVersion > stored) {
            if (m_frame) m_frame->setVisible(true);
            m_webView.show();
            return;
        }
    } else {
        log("ImportantNoticePopup::onNoticeHttpRequestCompleted: the notice page did not answer");
    }
    StartPageScene::isFront = true;
    if (beginClosing()) close();
}

void ImportantNoticePopup::toggleAction(Ref*) { m_ticked = m_toggle && m_toggle->getSelectedIndex() == kTickedItem; }

void ImportantNoticePopup::onClickBtnClose(Ref*) {
    StartPageScene::isFront = true;
    // A second tap stops here, before it can save the version, play the sound or close again.
    if (!beginClosing()) return;
    RefPtr<ImportantNoticePopup> keep(this);  // dismiss() lets go of the popup
    if (m_ticked) setLastNoticeVersion(m_noticeVersion);
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close();
}

void ImportantNoticePopup::callbackFromJS(WebView*, const std::string& message) {
    web_page::handleNoticeMessage(this, "ImportantNoticePopup", message);
}

bool ImportantNoticePopup::beginClosing() {
    if (m_closing) return false;
    m_closing = true;
    return true;
}

void ImportantNoticePopup::close() {
    // The web view is a member, so it is closed before dismiss() gives up the popup.
    m_webView.close();
    dismiss();
}

void ImportantNoticePopup::onExit() {
    // May follow close(), in which case the web view is closed a second time.
    m_webView.close();
    WebView::releaseReceiver(this);
    StartPageScene::isFront = true;
    FullScreenBasePopup::onExit();
}
