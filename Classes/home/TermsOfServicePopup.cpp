/*
 * Stores the privacy-policy consent of the current display language and runs the full-screen popup
 * that asks for it. setPopupContent() sends the page probe and opens the web view; the probe's
 * answer leaves numbers and a flag behind, which the next update() turns into a visible page. The
 * start button, the close button and a failed probe all pass beginClosing(), so the first of them
 * acts. The start also records consent and then waits, through the atomic this_, for the SDK
 * answer that fades to the opening scene.
 */
#include "Classes/home/TermsOfServicePopup.h"

#include <ctime>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/PageNumberScan.h"
#include "Classes/home/PagePopupParts.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/WebPageProbe.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

bool TermsOfServicePopup::is_showing = false;
std::atomic<TermsOfServicePopup*> TermsOfServicePopup::this_{nullptr};

namespace {

constexpr float kWindowTop = 910;

// "<prefix><folder of the current display language>".
std::string languageKey(const char* prefix) {
    // The language is looked up at each call, so switching it makes the functions below use
    // another record at once.
    return prefix + std::string(LanguageManager::getLocalizePath(LanguageManager::getSelectedLanguage()));
}

std::string versionKey() { return languageKey("last_privacy_policy_version_"); }
std::string consentTimeKey() { return languageKey("last_privacy_policy_agreed_"); }
std::string periodKey() { return languageKey("privacy_policy_consent_period_"); }

SettingsStore* settings() { return SettingsStore::getInstance(); }

}  // namespace

// --- consent -----------------------------------------------------------------------------

bool TermsOfServicePopup::isShowTermsOfServicePopup(int version) {
    // An absent version reads as 0 here, so a language without a consent asks for one, while
    // getLastPrivacyPolicyVersion() reads 1 for it. Stored 2 against page version 3 asks again;
    // stored 3 against 3 does not.
    const int stored = settings()->getIntegerForKey(versionKey(), 0);
    return stored == 0 || stored < version;
}

// Adds whole days and keeps the time of day: 31 January plus 30 days ends on 2 March in a common
// year.
__time_st TermsOfServicePopup::consentPeriodEnd(const std::string& consentTime, int days) {
    const __time_st consent = parseTimeSt(consentTime);
    // Calendar arithmetic on the device-local fields, without a zone: parseTimeSt has already
    // made them local, and a second correction would move the end by the zone's offset.
    std::tm fields = toTm(consent);
    // The cast comes before the multiplication so the product is formed in time_t; a 32-bit int
    // would overflow from 24,856 days on. timegm and gmtime_r both apply no zone, so the local
    // fields come back unshifted.
    const std::time_t end = timegm(&fields) + static_cast<std::time_t>(days) * 24 * 60 * 60;
    std::tm out{};
    gmtime_r(&end, &out);
    return fromTm(out);
}

// True means the period has run out, despite the name. With 30 days stored it is false on the day
// of consent; with 0 days it is true at once.
bool TermsOfServicePopup::isConsentRetensionPeriod() {
    const int days = getConsentRetensionDays();
    const std::string consentTime = getConsentTime();
    // An unreadable time counts as no consent time.
    if (days < 0 || !isTimeServiceText(consentTime)) return false;
    const __time_st today = parseTimeSt(getLocalTime());
    return countDaysDiff(today, consentPeriodEnd(consentTime, days)) < 1;
}

void TermsOfServicePopup::setLastPrivacyPolicyVersion(int version) { settings()->setIntegerForKey(versionKey(), version); }

int TermsOfServicePopup::getLastPrivacyPolicyVersion() { return settings()->getIntegerForKey(versionKey(), 1); }

void TermsOfServicePopup::setConsentTime(std::string time) { settings()->setStringForKey(consentTimeKey(), time); }

std::string TermsOfServicePopup::getConsentTime() { return settings()->getStringForKey(consentTimeKey(), ""); }

void TermsOfServicePopup::setConsentRetensionDays(int days) { settings()->setIntegerForKey(periodKey(), days); }

int TermsOfServicePopup::getConsentRetensionDays() { return settings()->getIntegerForKey(periodKey(), 0); }

// The second test reads what the first block may just have stored. After a fresh consent of 30
// days it is false; with 0 days it is true and the same values are stored again. Agreeing once
// more to the same non-zero version inside the period writes nothing, so the first consent time
// stands.
void TermsOfServicePopup::recordConsent(int pageVersion, int pageDays) {
    if (isShowTermsOfServicePopup(pageVersion)) {
        setLastPrivacyPolicyVersion(pageVersion);
        setConsentTime(getLocalTime());
        setConsentRetensionDays(pageDays);
    }
    if (isConsentRetensionPeriod()) {
        setConsentTime(getLocalTime());
        setConsentRetensionDays(pageDays);
    }
}

int TermsOfServicePopup::readPageVersion(std::string_view page) { return readPageNumber(page, "version"); }

int TermsOfServicePopup::readPageDays(std::string_view page) { return readPageNumber(page, "days"); }

void TermsOfServicePopup::onInitializedSDK() {
    // exchange() takes the pointer and clears it in one step, so of two answers on different
    // threads only one queues the fade, and an answer nobody waits for is dropped.
    if (!this_.exchange(nullptr)) return;
    Director::getInstance()->runOnRenderThread([] { transitionOpeningScene(); });
}

void TermsOfServicePopup::transitionOpeningScene() {
    const bool toTitle = settings()->getIntegerForKey("install_state", 0) == 1;
    log("TermsOfServicePopup::transitionOpeningScene toTitle=%d", toTitle);
    home_popup::fadeTo(OpeningScene::scene(toTitle, false, false));
}

// --- the popup ---------------------------------------------------------------------------

TermsOfServicePopup::TermsOfServicePopup() { is_showing = false; }

TermsOfServicePopup::~TermsOfServicePopup() = default;

void TermsOfServicePopup::show() {
    // The popup leaves the banners alone, on entering as on leaving.
    setEnableAdControl(false);
    FullScreenBasePopup::show();
    scheduleUpdate();
}

void TermsOfServicePopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    frame->setVisible(false);
    setEnableAdControl(false);
    page_popup::addFullScreenWindow(frame, m_winSize, s, kWindowTop);

    // The probe and the web view use the same page: the probe supplies the numbers and tells
    // whether the page answers, the view displays it once update() calls its show().
    const std::string url = web_page::pageUrl("url_privacy_policy_android");
    getPrivacyPolicyFromServer(url);
    WebView::setReceiver(this);
    m_webView.open(w / 2 - 250 * s, h - 860 * s, 500 * s, 500 * s, url);

    if (Label* title = Label::create(LanguageManager::LocalizedString("プライバシーポリシー", "none"), "Helvetica",
                                     26 * s, Size(600 * s, 0), TextHAlignment::CENTER)) {
        title->setColor(Color3B(255, 255, 255));
        title->setAnchorPoint(Vec2(0.5f, 1));
        title->setPosition(w / 2, kWindowTop * s);
        frame->addChild(title);
    }
    if (Sprite* message = Sprite::create("Common/zorviforeign_privacy_msg.png")) {
        message->setAnchorPoint(Vec2(0, 0));
        frame->addChild(message);
    }
    if (m_enableStartBtn) {
        if (CustomMenu* start = CustomMenu::create("Common/zorviforeign_btn_gamestart_submit.png", this,
                                                   menuSelector(this, &TermsOfServicePopup::onClickStart))) {
            start->setPosition(w / 2, 110 * s);
            frame->addChild(start->getMenu(), 1);
        }
    }
    page_popup::addFullScreenCloseButton(frame, m_winSize, s, 950, this, menuSelector(this, &TermsOfServicePopup::onClickBtnClose));
}

void TermsOfServicePopup::getPrivacyPolicyFromServer(const std::string& url) {
    web_page::sendProbe(this, url, [this](bool succeeded, std::string_view body) { onHttpRequestCompleted(succeeded, body); });
}

// On success no node is touched: the numbers are stored, m_pageRead is raised last, and update()
// does the showing.
void TermsOfServicePopup::onHttpRequestCompleted(bool succeeded, std::string_view body) {
    if (m_closing) return;  // closed before the answer came
    if (!succeeded) {
        log("TermsOfServicePopup::onHttpRequestCompleted: the privacy page did not answer");
        StartPageScene::isFront = true;
        is_showing = false;
        if (beginClosing()) close();
        return;
    }
    m_pageVersion = readPageVersion(body);
    m_pageDays = readPageDays(body);
    m_pageRead = true;
}

void TermsOfServicePopup::update(float) {
    if (!m_pageRead) return;
    m_pageRead = false;
    is_showing = true;
    // Remembers that this popup raised is_showing. onExit() lowers the shared flag only then, so a
    // popup that never came on screen does not clear it there.
    m_shown = true;
    if (m_frame) m_frame->setVisible(true);
    m_webView.show();
    unscheduleUpdate();
}

bool TermsOfServicePopup::beginClosing() {
    if (m_closing) return false;
    m_closing = true;
    unscheduleUpdate();
    return true;
}

void TermsOfServicePopup::close() {
    m_webView.close();
    dismiss();
}

void TermsOfServicePopup::onClickStart(Ref*) {
    StartPageScene::isFront = true;
    is_showing = false;
    if (!beginClosing()) return;
    RefPtr<TermsOfServicePopup> keep(this);  // dismiss() lets go of the popup
    AudioManager::getInstance()->playSE(E_SE_OK);
    close();
    recordConsent(m_pageVersion, m_pageDays);
    AudioManager::getInstance()->stopBGM();
    // Set before the call, because the answer may come on another thread before onStartedGame()
    // returns, and onInitializedSDK() ignores an answer that finds null here.
    this_ = this;
    CommonBridge::onStartedGame(&TermsOfServicePopup::onInitializedSDK);
}

void TermsOfServicePopup::onClickBtnClose(Ref*) {
    StartPageScene::isFront = true;
    is_showing = false;
    if (!beginClosing()) return;
    RefPtr<TermsOfServicePopup> keep(this);
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close();
}

void TermsOfServicePopup::onExit() {
    // Whatever way the popup goes, its view goes with it and the slot is not left to it.
    m_webView.close();
    WebView::releaseReceiver(this);
    if (m_shown) is_showing = false;
    FullScreenBasePopup::onExit();
}
