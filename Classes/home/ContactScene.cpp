/*
 * Builds the contact screen and keeps two web strips, opt-out and contact notice, in step with
 * probes, popups and scene changes. Each strip opens at once while a probe checks the same
 * address; failure closes it, success marks it reachable. A page message opens a popup, which
 * clears is_front and hides the strips, and update restores them once is_front is true again. From
 * the start of leaving, m_leaving keeps late answers and messages from reviving anything.
 */
#include "Classes/home/ContactScene.h"

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/NativeBridge.h"
#include "Classes/home/OptoutConfirmPopup.h"
#include "Classes/home/WebPageProbe.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WebView.h"

using namespace zorvi;

// While true, each update shows the reachable strips again and reclaims the page messages. It is
// static, so all instances share it.
bool ContactScene::is_front = true;

namespace {

const char* const kExplanation =
    "※「問い合わせる」を押すとメーラーが起動しますので、問い合わせ内容を記入して送信してください。\n"
    "※返答もメールにて行いますので、受信可能なメールアドレスよりお問い合わせください。\n"
    "※24時間受け付けておりますが、返答には2～3営業日いただきますこと、ご了承ください。";

float pictureHeight(const Node* node) { return node ? node->getContentSize().height : 0; }

// Transparent, cache cleared, scrolling off, shown at once.
void openStrip(PageWebView& strip, float left, float top, float width, float height, const std::string& url) {
    strip.open(left, top, width, height, url);
    // The view is fetched after open, because the settings below apply to the view that open
    // provides.
    WebView* view = strip.get();
    view->setTransparentBackground(true);
    view->clearCache();
    view->setScrollEnabled(false);
    strip.show();
}

}  // namespace

Scene* ContactScene::scene() {
    log("ContactScene::scene()");
    Scene* scene = Scene::create();
    ContactScene* layer = ContactScene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

ContactScene::~ContactScene() = default;

std::string ContactScene::mailSubject() { return LanguageManager::LocalizedString("ゾルヴィミンタロの問い合わせ", "none"); }

std::string ContactScene::mailBody() {
    return LanguageManager::LocalizedString("お問い合わせ内容を記載してください", "none");
}

bool ContactScene::init() {
    if (!BackToTitleLayer::init("ContactScene")) return false;
    const float s = m_scale;
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width;
    const float H = win.height;

    // The background and the two black bands; the back button.
    addBackgroundAndBars(10);
    CustomMenu* back = addBackButton();

    // The panel's lower edge: for a height of 960 at scale 1 it is (960 - 294) / 2 - 182 = 151.
    const float panelY = (H - 294 * s) / 2 - 182 * s;
    LayerColor* panel = LayerColor::create(Color4B(0, 0, 255, 128), W, 752 * s);
    panel->setPosition(0, panelY);
    if (CustomMenu* faq = CustomMenu::create("Contact/zorviforeign_contact_top_navi.jpg", this,
                                             menuSelector(this, &ContactScene::onClickBtnGoToFAQ), Color4B(0, 0, 0, 0))) {
        faq->setPosition(W / 2, 629 * s);
        panel->addChild(faq->getMenu(), 1);
    }
    if (Sprite* top = Sprite::create("Intro/name_frame_top.png")) {
        top->setPosition(W / 2, 486 * s);
        panel->addChild(top, 1);
    }
    Sprite* frameBottom = Sprite::create("Intro/name_frame_bottom.png");
    if (frameBottom) {
        frameBottom->setPosition(W / 2, 20 * s);
        panel->addChild(frameBottom, 1, FRAME_BOTTOM_TAG);
    }
    // Spans 40 to 466 in panel units, so the frame pieces at 20 and 486 are centred 20 units
    // outside its edges.
    LayerColor* inner = LayerColor::create(Color4B(122, 0, 46, 255), W, 426 * s);
    inner->setPosition(0, 40 * s);
    if (CustomMenu* contact = CustomMenu::create("Contact/zorviforeign_btn_contact.png", this,
                                                 menuSelector(this, &ContactScene::onClickBtnContact))) {
        contact->setPosition(W / 2, 396 * s);
        inner->addChild(contact->getMenu());
    }
    Label* explanation = Label::create(LanguageManager::LocalizedString(kExplanation, "none"), "Helvetica", 22 * s,
                                       Size(600 * s, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
    explanation->setColor(Color3B(255, 255, 255));
    // Anchored at the top left, so a longer translation grows downwards from 336 instead of moving
    // up into the button.
    explanation->setAnchorPoint(Vec2(0, 1));
    const float labelX = W / 2 - explanation->getContentSize().width / 2;
    explanation->setPosition(labelX, 336 * s);
    inner->addChild(explanation);
    panel->addChild(inner, 1);
    addChild(panel, 1);

    // The strips, one line each, just above the panel's lower frame piece.
    const float band = 100 * s;
    // A picture that could not be loaded counts as height 0, so the strips still get a position.
    const float backHeight = back ? back->getItem()->getContentSize().height : 0;
    const float left = labelX - 15;
    // Web views are placed from the top, hence the subtraction from H; the two band terms cancel.
    // With H 960, scale 1, panelY 151, a button 60 high and a frame piece 40 high, the top is 960
    // - 341 = 619, and the notice strip starts at 654.
    const float optoutTop = H - (100 * s + band + backHeight + pictureHeight(frameBottom) + panelY - band - 10);
    const std::string optoutUrl = web_page::pageUrl("url_optout_link_android");
    getOptoutLinkFromServer(optoutUrl);
    // Routes page messages to callbackFromJS of this screen; onExit gives the slot back.
    WebView::setReceiver(this);
    openStrip(m_optoutStrip, left, optoutTop, 540 * s, 50 * s, optoutUrl);
    const std::string noticeUrl = web_page::pageUrl("url_contact_notice_link_android");
    getContactNoticeLinkFromServer(noticeUrl);
    openStrip(m_noticeStrip, left, optoutTop + 35 * s, 540 * s, 50 * s, noticeUrl);
    return true;
}

void ContactScene::onEnter() {
    BackToTitleLayer::onEnter();
    m_leaving = false;
    m_entered = false;
    // The strips are kept from the first frame; the way back waits for the enter transition.
    scheduleUpdate();
}

void ContactScene::onEnterTransitionDidFinish() {
    BackToTitleLayer::onEnterTransitionDidFinish();
    m_entered = true;
}

void ContactScene::onExitTransitionDidStart() {
    BackToTitleLayer::onExitTransitionDidStart();
    // Set before the strips close, so a probe answered during the exit transition closes its strip
    // instead of showing it.
    m_leaving = true;
    setKeypadEnabled(false);
    unscheduleUpdate();
    closeStrips();
}

void ContactScene::onExit() {
    m_leaving = true;
    // Repeated here for an exit that had no transition; the strips may already be closed by then.
    closeStrips();
    WebView::releaseReceiver(this);
    // A notice popup that leaves with the screen may still hear its probe fail later.
    for (Node* child : getChildren()) {
        // The popup holds a plain pointer to this screen, so it is cleared before the screen goes
        // away.
        if (auto* notice = dynamic_cast<ContactNoticePopup*>(child)) notice->setListener(nullptr);
    }
    BackToTitleLayer::onExit();
}

void ContactScene::update(float dt) {
    if (is_front) {
        bringBack(m_optoutStrip, m_optoutReachable);
        bringBack(m_noticeStrip, m_noticeReachable);
    }
    // The base update may replace the scene, so it comes last and only after the enter transition.
    // Until then a back press stays flagged.
    if (m_entered) BackToTitleLayer::update(dt);
}

void ContactScene::bringBack(PageWebView& strip, bool reachable) {
    // A strip whose probe has not succeeded is left alone, as is one already closed.
    if (!reachable || !strip.isOpen()) return;
    // Claimed again because a notice popup takes the slot for itself while it is open.
    WebView::setReceiver(this);
    // Shown again only when hidden: a shown view stays as it is.
    if (!strip.get()->isVisible()) strip.show();
}

void ContactScene::getOptoutLinkFromServer(const std::string& url) {
    web_page::sendProbe(this, url, [this](bool succeeded, std::string_view) { onHttpRequestCompleted(succeeded); });
}

void ContactScene::getContactNoticeLinkFromServer(const std::string& url) {
    web_page::sendProbe(this, url,
                        [this](bool succeeded, std::string_view) { onContactNoticeHttpRequestCompleted(succeeded); });
}

void ContactScene::onHttpRequestCompleted(bool succeeded) { onStripProbed(m_optoutStrip, m_optoutReachable, succeeded); }

void ContactScene::onContactNoticeHttpRequestCompleted(bool succeeded) {
    onStripProbed(m_noticeStrip, m_noticeReachable, succeeded);
}

void ContactScene::onStripProbed(PageWebView& strip, bool& reachable, bool succeeded) {
    // The flag stays false on this path, so bringBack and hideStrips ignore the strip from then
    // on.
    if (!succeeded || m_leaving) {
        strip.close();
        return;
    }
    reachable = true;
    strip.show();
}

void ContactScene::hideStrips() {
    // Hidden rather than closed, so the loaded page can return without being opened again.
    if (m_optoutReachable && m_optoutStrip.isOpen()) m_optoutStrip.get()->setVisible(false);
    if (m_noticeReachable && m_noticeStrip.isOpen()) m_noticeStrip.get()->setVisible(false);
}

void ContactScene::closeStrips() {
    m_optoutStrip.close();
    m_noticeStrip.close();
}

void ContactScene::callbackFromJS(WebView*, const std::string& message) {
    if (m_leaving) return;
    // Tested first, so a message holding both commands opens only the opt-out popup.
    if (web_page::hasCommand(message, "show_optout_confirm")) {
        openPagePopup(OptoutConfirmPopup::create(POPUP_SIZE));
    } else if (web_page::hasCommand(message, "show_contact_notice")) {
        ContactNoticePopup* notice = ContactNoticePopup::create(POPUP_SIZE);
        // Set before openPagePopup shows the popup, so even an early close reaches this screen.
        if (notice) notice->setListener(this);
        openPagePopup(notice);
    }
}

void ContactScene::openPagePopup(BasePopup* popup) {
    // Must be false while the popup is up, or the next update would show the strips again.
    is_front = false;
    hideStrips();
    if (!popup) return;
    popup->parentNode = this;
    popup->show();
}

// Only the flag changes here; the next update shows the strips and takes back the page messages.
void ContactScene::onContactNoticeClosed() { is_front = true; }

void ContactScene::onClickBtnGoToFAQ(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The address comes from the language table, so each language can have its own page.
    BrowserLauncher::launchUrl(LanguageManager::LocalizedString("FAQ用URL", "none").c_str());
}

void ContactScene::onClickBtnContact(Ref*) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // The temporary strings live until this call returns, so the pointers are valid only during
    // it.
    NativeBridge::sendMail(game_hosts::kSupportMailAddress, mailSubject().c_str(), mailBody().c_str());
}
