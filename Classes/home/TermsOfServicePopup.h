#pragma once
// The privacy-policy consent of each display language, and the full-screen popup that shows
// the privacy page with or without a start button.
//
// Consent keys carry the current display language's folder name
// ("last_privacy_policy_version_en", "last_privacy_policy_agreed_en",
// "privacy_policy_consent_period_en"), so each language keeps its own consent. The privacy
// page carries "version=N" and "days=N" (PageNumberScan's rule; 0 when absent).
//
// The consent period: the end is the stored consent time (device-local, through
// parseTimeSt) plus the stored number of days, normalised on the calendar; it is over on the
// day the end is reached (countDaysDiff(today, end) < 1), today being parseTimeSt of
// getLocalTime. A negative number of days, or a consent time that is empty or unreadable:
// not over.
//
// The popup: the opener creates it, optionally calls setEnableStartBtn(false), sets itself as
// parentNode and calls show(). The frame stays hidden while the page probe runs; a probe that
// fails closes the popup unseen. The first start or close acts, every later one does nothing;
// both set StartPageScene::isFront and clear is_showing. The start records consent with the
// page's numbers and asks the Java side to start its advert SDKs; their answer
// (onInitializedSDK, any thread) fades to the opening scene once, on the rendering thread's
// next frame, using nothing of the closed popup. Page messages of the privacy page are
// ignored (the delegate's default handler). Leaving the scene graph destroys the web view if
// no close path did and releases the delegate slot if the popup still holds it.
//
// Rendering thread, except onInitializedSDK.
#include <atomic>
#include <string>
#include <string_view>

#include "Classes/foundation/FullScreenBasePopup.h"
#include "Classes/foundation/TimeServiceText.h"
#include "Classes/home/PageWebView.h"
#include "engine/ui/WebViewDelegate.h"

class TermsOfServicePopup : public FullScreenBasePopup, public zorvi::WebViewDelegate {
public:
    static constexpr float FADE_DURATION = 0.5f;

    // True while a popup's page is on screen; the start page's start button reads it.
    static bool is_showing;
    // The popup whose start waits for the SDK-ready answer; null when none. Never used to
    // reach the popup, which is closed by then.
    static std::atomic<TermsOfServicePopup*> this_;

    // --- consent of the current display language ----------------------------------------
    // Consent is needed: the stored version (0 when absent) is 0 or below `version`.
    static bool isShowTermsOfServicePopup(int version);
    // The consent period is over (see the top of this file).
    static bool isConsentRetensionPeriod();
    // The last day of a consent given at `consentTime` (a time-service text) for `days` days,
    // device-local, the day of month rolled into the next months as the calendar goes.
    static __time_st consentPeriodEnd(const std::string& consentTime, int days);
    // The policy version last consented to; 0 means consent is needed. Reads 1 when absent.
    static void setLastPrivacyPolicyVersion(int version);
    static int getLastPrivacyPolicyVersion();
    // The consent time as the device clock's time-service text; "" when absent.
    static void setConsentTime(std::string time);
    static std::string getConsentTime();
    // The consent period in days; 0 when absent.
    static void setConsentRetensionDays(int days);
    static int getConsentRetensionDays();
    // Records consent to a page read with these numbers: when consent is needed for
    // pageVersion, stores the version, the consent time and the days; then, when the period
    // is over, the consent time and the days again.
    static void recordConsent(int pageVersion, int pageDays);
    // The privacy page's numbers; 0 when absent.
    static int readPageVersion(std::string_view page);
    static int readPageDays(std::string_view page);

    // The SDK-ready handler given to CommonBridge::onStartedGame; any thread.
    static void onInitializedSDK();
    // Fades to the opening scene ("install_state" 1: towards the title). Rendering thread.
    static void transitionOpeningScene();

    // --- the popup ----------------------------------------------------------------------
    ZORVI_CREATE_FUNC(TermsOfServicePopup)
    TermsOfServicePopup();
    ~TermsOfServicePopup() override;

    // Before show(): false leaves out the start button (reading only).
    void setEnableStartBtn(bool enable) { m_enableStartBtn = enable; }
    bool isEnableStartBtn() const { return m_enableStartBtn; }

    void setPopupContent(zorvi::Node* frame) override;
    void show() override;
    void update(float dt) override;
    void onExit() override;

    // The page probe of `url`, answered by onHttpRequestCompleted.
    void getPrivacyPolicyFromServer(const std::string& url);
    void onHttpRequestCompleted(bool succeeded, std::string_view body);

    void onClickStart(zorvi::Ref* sender);
    void onClickBtnClose(zorvi::Ref* sender);

    // Hides and destroys the web view (the start page's own start button takes it down).
    void closeWebView() { m_webView.close(); }
    zorvi::WebView* getWebView() const { return m_webView.get(); }
    int getPageVersion() const { return m_pageVersion; }
    int getPageDays() const { return m_pageDays; }
    bool isClosing() const { return m_closing; }

private:
    // The first start or close: true when this call may act.
    bool beginClosing();
    void close();

    PageWebView m_webView;
    bool m_closing = false;
    bool m_pageRead = false;
    bool m_shown = false;  // this popup's page came on screen
    int m_pageVersion = 0;
    int m_pageDays = 0;
    bool m_enableStartBtn = true;
};
