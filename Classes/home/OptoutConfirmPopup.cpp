/*
 * Runs the opt-out from explanation page to answer, using two flags to keep its paths apart.
 * m_requesting blocks a second request while one is out, and m_closing lets only the first of
 * cancel, close button or failure shut the popup. A request may be answered after the player has
 * cancelled, so the completion handler works in both states. The page layout at the top is shared
 * with the completion popup.
 */
#include "Classes/home/OptoutConfirmPopup.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/HomePopupParts.h"
#include "Classes/home/OptoutCompletePopup.h"
#include "Classes/home/PagePopupParts.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/home/WebPageProbe.h"
#include "Classes/transfer/TakeoverNetwork.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

namespace optout_popup {

// The body is placed in the frame, but the web view is placed in window coordinates. With a window
// of 640 x 1136 and scale 1 its left edge is 68 and its top 228, leaving 68 free on each side.
void addPage(Node* frame, PageWebView& view, const char* key, const Size& winSize, float scale) {
    page_popup::addFramedPageBody(frame, scale);
    const float s = scale;
    view.open(winSize.width / 2 - 252 * s, winSize.height / 2 - 340 * s, 504 * s, 520 * s, web_page::pageUrl(key));
    view.show();
}

}  // namespace optout_popup

bool OptoutConfirmPopup::init(int height) {
    m_createHeight = height;
    return BasePopup::init();
}

std::string OptoutConfirmPopup::requestUrl() {
    return std::string("https://") + game_hosts::kOptoutService + kRequestPath;
}

void OptoutConfirmPopup::setPopupContent(Node* frame) {
    const float s = m_scale;
    optout_popup::addPage(frame, m_webView, "url_optout_confirm_link_android", m_winSize, s);

    if (CustomMenu* execute = CustomMenu::create("Common/zorviforeign_btn_execute.png", this,
                                                 menuSelector(this, &OptoutConfirmPopup::onClickExecute))) {
        // Execute and cancel share one position; the anchors -0.1 and 1.1 push execute above that
        // point and cancel below it, each by a tenth of its own height.
        execute->setAnchorPoint(Vec2(0.5f, -0.1f));
        execute->setPosition(282 * s, 120 * s);
        frame->addChild(execute->getMenu());
    }
    if (CustomMenu* cancel = CustomMenu::create("Common/btn_cancel.png", this,
                                                menuSelector(this, &OptoutConfirmPopup::onClickCancel))) {
        cancel->setAnchorPoint(Vec2(0.5f, 1.1f));
        cancel->setPosition(282 * s, 120 * s);
        frame->addChild(cancel->getMenu());
    }
    home_popup::addCloseButton(frame, m_width, m_height, this, menuSelector(this, &OptoutConfirmPopup::onClickBtnClose));
}

void OptoutConfirmPopup::onClickExecute(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The sound plays even for a tap that is ignored here.
    if (m_requesting || m_closing) return;
    m_requesting = true;
    const std::string identity = TakeoverUtils::getUUID();
    const std::string body = TakeoverNetwork::getInstance()->createReqDataForOptout(kAppName, identity.c_str());
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::POST);
    request->setUrl(requestUrl());
    request->setRequestData(body.data(), body.size());
    request->setResponseCallback(this, [this](HttpClient*, HttpResponse* response) {
        // A missing response counts as a failure, the same as an unsuccessful one.
        onHttpRequestCompleted(response && response->isSucceed());
    });
    log("OptoutConfirmPopup::onClickExecute");
    HttpClient::getInstance()->send(request);
}

void OptoutConfirmPopup::onHttpRequestCompleted(bool succeeded) {
    m_requesting = false;
    log("OptoutConfirmPopup::onHttpRequestCompleted %d", succeeded ? 1 : 0);
    if (succeeded) {
        TermsOfServicePopup::setLastPrivacyPolicyVersion(0);
        if (OptoutCompletePopup* complete = OptoutCompletePopup::create(800)) complete->show();
        return;
    }
    // Set outside the check below, so it also happens when the popup was already closed by a
    // cancel.
    ContactScene::is_front = true;
    if (beginClosing()) {
        // Closing may drop the last other reference to the popup, so this one keeps it alive until
        // close() has returned.
        RefPtr<OptoutConfirmPopup> keep(this);
        close();
    }
    showPopup(LanguageManager::LocalizedString("通信エラーが発生しました", "none"));
}

void OptoutConfirmPopup::showPopup(const std::string& text) {
    Scene* running = Director::getInstance()->getRunningScene();
    // Without a running scene there is nowhere to put the message, and it is dropped.
    PopupModalLayer* message = running ? PopupModalLayer::create() : nullptr;
    if (!message) return;
    message->setText(text);
    message->setType(E_POPUP_TYPE_OK);
    running->addChild(message, MESSAGE_Z);
    message->exec();
}

void OptoutConfirmPopup::onClickCancel(Ref*) {
    // Comes before the sound, so a second tap during closing is silent and does nothing.
    if (!beginClosing()) return;
    RefPtr<OptoutConfirmPopup> keep(this);
    AudioManager::getInstance()->playSE(E_SE_CANCEL);
    close();
    ContactScene::is_front = true;
}

void OptoutConfirmPopup::onClickBtnClose(Ref* sender) { onClickCancel(sender); }

bool OptoutConfirmPopup::beginClosing() {
    if (m_closing) return false;
    m_closing = true;
    return true;
}

void OptoutConfirmPopup::close() {
    // The page goes before the popup is dismissed; onExit() closes it again for removals that
    // never came through here.
    m_webView.close();
    dismiss();
}

void OptoutConfirmPopup::onExit() {
    m_webView.close();
    BasePopup::onExit();
}
