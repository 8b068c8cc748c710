/*
 * Takes a web page popup from its probe to its close. setPopupContent sends the probe and opens
 * the hidden view; onProbeCompleted later shows that view or closes the popup. The button and a
 * failed probe both have to pass beginClosing, whose m_closing flag lets just the first of them
 * reach close().
 */
#include "Classes/home/FramedPagePopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/PagePopupParts.h"
#include "Classes/home/WebPageProbe.h"
#include "engine/base/Log.h"

using namespace zorvi;

FramedPagePopup::~FramedPagePopup() = default;

bool FramedPagePopup::init(int height) {
    m_createHeight = height;
    return BasePopup::init();
}

void FramedPagePopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    const std::string url = web_page::pageUrl(pageKey());
    probePage(url);
    page_popup::addFramedPageBody(frame, s);
    if (claimsReceiver()) WebView::setReceiver(this);
    // Half of 504 is 252 and half of 670 is 335, so the view is centred on the window, not placed
    // relative to the frame.
    m_webView.open(w / 2 - 252 * s, h / 2 - 335 * s, 504 * s, 670 * s, url);
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &FramedPagePopup::onClickBtnClose));
}

void FramedPagePopup::probePage(const std::string& url) {
    web_page::sendProbe(this, url, [this](bool succeeded, std::string_view) { onProbeCompleted(succeeded); });
}

void FramedPagePopup::onProbeCompleted(bool succeeded) {
    if (m_closing) return;  // closed before the answer came
    if (succeeded) {
        m_webView.show();
        return;
    }
    log("%s: the page %s did not answer", owner(), pageKey());
    if (!beginClosing()) return;
    RefPtr<FramedPagePopup> keep(this);  // dismiss() lets go of the popup
    close();
}

void FramedPagePopup::onClickBtnClose(Ref*) {
    if (!beginClosing()) return;
    RefPtr<FramedPagePopup> keep(this);
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close();
}

bool FramedPagePopup::beginClosing() {
    if (m_closing) return false;
    m_closing = true;
    return true;
}

// Members are still used after dismiss(), so a caller must hold a reference. onPageClosed() runs
// last, when the view is already gone.
void FramedPagePopup::close() {
    m_webView.close();
    dismiss();
    onPageClosed();
}

void FramedPagePopup::onExit() {
    // After a normal close this is a second call to m_webView.close().
    m_webView.close();
    WebView::releaseReceiver(this);
    BasePopup::onExit();
}
