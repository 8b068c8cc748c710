/*
 * Builds the transfer screen from a panel for registering data, one for taking it over, a back
 * button and a web strip with guidance. An execute button opens the input popup, whose result is
 * stored in TakeoverUtils and starts a request in TakeoverManager. Back presses and the wish to
 * close the input popup are only noted in flags; update acts on them in the next frame. The strip
 * is opened hidden in init and shown once its page has answered the probe and is_front is true.
 * Input and update start after the entering transition, and leaving takes them down again.
 */
#include "Classes/transfer/TakeoverScene.h"

#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/home/ContainerGuidancePopup.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/home/WebPageProbe.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/StorySceneArgs.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/WebView.h"

using namespace zorvi;

// Both flags are static, so they belong to the class and outlast any one screen. is_front says
// whether the strip may be shown; the other asks update to close the input popup.
bool TakeoverScene::is_front = true;
bool TakeoverScene::req_remove_IDPass_popup = false;

namespace {

constexpr const char* kRegistText =
    "お客様の引継ぎデータの登録ができます。\n引継ぎデータを登録しておきますと\n機種変更等の際に攻略状況等の復元が可能です。\n"
    "また、誤ってアプリを削除してしまった場合や端末が\n故障等してしまった際にもご利用いただけますので\n"
    "予め引継ぎデータの登録・メモをしておくことを推奨しております。\nIDとPasswordは他人に知られないように保管してください。";
constexpr const char* kTransferText = "予め登録を行ったIDとPasswordを入力しますと\n引継ぎが実行できます。";
constexpr const char* kGuidanceCommand = "show_takeover_guidance";
// Page messages begin with a fixed prefix of this length.
constexpr std::size_t kMessagePrefixLength = 9;

// As in the result popup, the Japanese text is the lookup key.
std::string localized(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

// The host's `--start-scene transfer`.
[[maybe_unused]] const bool kRegistered =
    StorySceneArgs::registerScene("transfer", "", [](StorySceneArgs& in) -> Scene* {
        return in.ok() ? TakeoverScene::scene() : nullptr;
    });

}  // namespace

Scene* TakeoverScene::scene() {
    Scene* scene = Scene::create();
    // Null only when the scene itself cannot be made. If the layer fails, the scene comes back
    // without it.
    if (!scene) return nullptr;
    if (TakeoverScene* layer = create()) scene->addChild(layer, 0, TAG);
    return scene;
}

TakeoverScene::~TakeoverScene() {
    // An input popup that outlives the screen no longer reports to it.
    if (m_inputPopup) m_inputPopup->setParam(m_inputPopup->isTransfer(), nullptr);
}

bool TakeoverScene::init() {
    if (!Layer::init()) return false;
    // A request left over from an earlier screen would otherwise close the first input popup of
    // this one.
    req_remove_IDPass_popup = false;
    m_backRequested = m_guidanceReachable = m_leaving = false;
    Director* director = Director::getInstance();
    const Size win = director->getWinSize();
    director->setContentScaleFactor(640 / win.width);
    // The layout is written for a width of 640 units, and s converts them to the real width. At
    // 1080 wide s is 1.6875, so the centre at 320 lands on 540, and the content scale factor is
    // the inverse, about 0.593.
    const float s = m_scale = win.width / 640;

    if (LayerColor* background = LayerColor::create(Color4B(121, 0, 45, 255), win.width, win.height))
        addChild(background, 0);

    // The panel area between the back button and the top band; the register panel hangs from
    // its top edge, the execute panel from its middle over a darker half.
    const float areaHeight = win.height - 294 * s;
    // The 294 units left out are 194 below the area and 100 for the top band. With s = 1 and a
    // height of 1136 the area is 842 high and reaches from 194 to 1036, exactly where the band
    // begins.
    if (LayerColor* area = LayerColor::create(Color4B(121, 0, 45, 255), win.width, areaHeight)) {
        area->setPosition(Vec2(0, 194 * s));
        addChild(area, 1, PANEL_AREA_TAG);
        // A panel's contents lie below its origin, at negative y, so placing it at the top edge of
        // the area makes it hang down into it.
        if (Node* regist = makePanel("【 引継ぎデータ生成 】", kRegistText, &TakeoverScene::onClickRegist)) {
            regist->setPosition(Vec2(0, areaHeight));
            area->addChild(regist, 1, REGIST_PANEL_TAG);
        }
        if (Node* transfer = makePanel("【 引継ぎ実行 】", kTransferText, &TakeoverScene::onClickTransfer)) {
            transfer->setPosition(Vec2(0, areaHeight / 2));
            area->addChild(transfer, 1, TRANSFER_PANEL_TAG);
        }
        if (LayerColor* darker = LayerColor::create(Color4B(76, 0, 30, 255), win.width, areaHeight / 2))
            area->addChild(darker, 0, EXECUTE_BACKGROUND_TAG);
    }

    // Centred at 147, in the gap between the bottom band, which ends at 100, and the area, which
    // begins at 194. It is added at z 10, above both.
    if (CustomMenu* back = CustomMenu::create("Common/btn_back.png", this,
                                              menuSelector(this, &TakeoverScene::onClickBack),
                                              Color4B(134, 144, 253, 77))) {
        back->setPosition(Vec2(320 * s, 147 * s));
        addChild(back->getMenu(), 10);
    }
    // One black band at the top and one at the bottom, at z 2 so that they cover the edges of the
    // area and background.
    const float bandHeight = 100 * s;
    for (float y : {win.height - bandHeight, 0.0f}) {
        if (LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 255), win.width, bandHeight)) {
            band->setPosition(Vec2(0, y));
            addChild(band, 2);
        }
    }

    // The guidance strip of the execute panel, hidden until its probe answers.
    WebView::setReceiver(this);
    const std::string url = web_page::pageUrl("url_takeover_guidance_link_android");
    // Despite the name no link is fetched: the call sends a probe to this address, and the outcome
    // arrives in onHttpRequestCompleted.
    getContainerGuidanceLinkFromServer(url.c_str());
    m_strip.open(50 * s, win.height - 290 * s, 540 * s, 50 * s, url);
    // The strip may have no view, so the settings are applied only when there is one; the screen
    // works without it.
    if (WebView* strip = m_strip.get()) {
        strip->setTransparentBackground(true);
        strip->setScrollEnabled(false);
    }
    return true;
}

// Builds title, explanation and execute button from the top down, each placed by the measured
// height of what is above it, so translations with more or fewer lines still fit together. The
// caller positions the returned node by its upper edge.
Node* TakeoverScene::makePanel(const char* title, const char* text, void (TakeoverScene::*action)(Ref*)) {
    const float s = m_scale;
    Node* panel = Node::create();
    if (!panel) return nullptr;
    const float titleY = -50 * s;
    // Stays 0 when the title cannot be made, and the explanation then moves up.
    float titleHeight = 0;
    if (Label* label = Label::create(localized(title), "Helvetica", 30 * s)) {
        label->setColor(Color3B(255, 240, 146));
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(320 * s, titleY));
        panel->addChild(label);
        titleHeight = label->getContentSize().height;
    }

    // The explanation's lines in a container as tall as they are, its lower edge 10 units
    // below the title; line i is centred 8 units plus i lines below the title.
    std::vector<Label*> lines;
    float linesHeight = 0;
    // A first pass makes and measures the labels, because the container's lower edge depends on
    // their total height.
    for (const std::string& line : split(localized(text), '\n')) {
        Label* label = Label::create(line, "Helvetica", 18 * s);
        if (!label) continue;
        label->setColor(Color3B::WHITE);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        linesHeight += label->getContentSize().height;
        lines.push_back(label);
    }
    // With s = 1, a title 36 high and the seven lines of kRegistText at 20 each, this is -50 - 36
    // - 10 - 140 = -236, and the button goes to -276.
    const float containerBottom = titleY - titleHeight - 10 * s - linesHeight;
    if (Node* container = Node::create()) {
        container->setContentSize(Size(640 * s, linesHeight));
        container->setPosition(Vec2(0, containerBottom));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float lineHeight = lines[i]->getContentSize().height;
            const float y = titleY - titleHeight - 8 * s - static_cast<float>(i) * lineHeight;
            lines[i]->setPosition(Vec2(320 * s, y - containerBottom));
            container->addChild(lines[i]);
        }
        panel->addChild(container);
    }

    if (CustomMenu* execute = CustomMenu::create("Common/zorviforeign_btn_execute.png", this, menuSelector(this, action))) {
        execute->setPosition(Vec2(320 * s, containerBottom - 40 * s));
        panel->addChild(execute->getMenu());
    }
    return panel;
}

void TakeoverScene::onEnter() {
    Layer::onEnter();
    // Cleared again on entering, so that probe answers are accepted once more.
    m_leaving = false;
    // The banner adverts are left out while the terms popup is due for the last known privacy
    // policy version.
    if (!TermsOfServicePopup::isShowTermsOfServicePopup(TermsOfServicePopup::getLastPrivacyPolicyVersion())) {
        AdManager::getInstance()->showAdmobHeader();
        AdManager::getInstance()->showAdmobFooter();
    }
}

void TakeoverScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    // The back key as the engine reports it and as the activity reports it.
    setKeypadEnabled(true);
    // The observer captures this layer, so it has to be removed before the layer goes. Both exit
    // methods do that.
    NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { keyBackClicked(); },
                                                   KeypadDispatcher::BACK_KEY_NOTIFICATION);
    // From here on the flags are acted upon. A tap on the back button during the entering
    // transition is kept in m_backRequested and takes effect with the first update.
    scheduleUpdate();
}

void TakeoverScene::onExitTransitionDidStart() {
    m_leaving = true;
    setKeypadEnabled(false);
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    // Closed when the leaving transition starts, so the strip is gone during the fade. A later
    // update leaves it alone, because isOpen() is then false.
    m_strip.close();
    Layer::onExitTransitionDidStart();
}

// Repeats the steps of onExitTransitionDidStart so that the key, the observer and the strip are
// also let go if that method did not run, and stops update and gives up the web view's receiver.
void TakeoverScene::onExit() {
    m_leaving = true;
    unscheduleUpdate();
    setKeypadEnabled(false);
    m_strip.close();
    WebView::releaseReceiver(this);
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    Layer::onExit();
}

void TakeoverScene::update(float) {
    if (m_backRequested) {
        // Cleared before the state is looked at, which is what drops a press made during a
        // request.
        m_backRequested = false;
        // A request that runs keeps the player here; the press is not kept for later.
        if (TakeoverManager::getState() == 0) {
            // Stopped before the scene is replaced, so a second press during the fade cannot start
            // another replacement.
            unscheduleUpdate();
            if (Scene* next = StartPageScene::scene())
                Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
            return;
        }
    }
    if (req_remove_IDPass_popup) {
        // Cleared first, so one request closes the popup once.
        req_remove_IDPass_popup = false;
        closeInputIDPassPopup();
    }
    // Shown again only when hidden: a shown view stays as it is.
    if (is_front && m_guidanceReachable && m_strip.isOpen() && !m_strip.get()->isVisible()) m_strip.show();
}

// Reached from the engine's key event and from the notification. Setting a flag makes two reports
// of one press within a frame count as one.
void TakeoverScene::keyBackClicked() { m_backRequested = true; }

void TakeoverScene::onClickBack(Ref*) { m_backRequested = true; }

void TakeoverScene::onClickRegist(Ref*) { openInputPopup(false); }

void TakeoverScene::onClickTransfer(Ref*) { openInputPopup(true); }

void TakeoverScene::openInputPopup(bool isTransfer) {
    AudioManager::getInstance()->playSE(E_SE_OK);
    // Set before the popup is made, so neither update nor a late probe answer brings the strip up
    // over it.
    is_front = false;
    hideStrip();
    // Closes an input popup that is still open, so there is at most one and m_inputPopup refers to
    // it.
    closeInputIDPassPopup();
    TakeoverInputIDPassPopup* popup = TakeoverInputIDPassPopup::create(INPUT_POPUP_HEIGHT);
    if (!popup) return;
    // Mode and receiver are in place before the popup is shown.
    popup->setParam(isTransfer, this);
    popup->show();
    m_inputPopup.reset(popup);
}

void TakeoverScene::closeInputIDPassPopup() {
    if (!m_inputPopup) return;
    // The local reference keeps the popup alive through its own dismissal, and the member is
    // emptied beforehand, so a call to onInputIDPassPopupClose during dismiss finds nothing left
    // to release.
    RefPtr<TakeoverInputIDPassPopup> popup = m_inputPopup;
    m_inputPopup.reset();
    popup->dismiss();
}

void TakeoverScene::hideStrip() {
    // Before the probe has succeeded the strip is still hidden, so there is nothing to do.
    if (m_guidanceReachable && m_strip.isOpen()) m_strip.get()->setVisible(false);
}

void TakeoverScene::onInputIDPassPopupInputFinish(bool isTransfer, std::string id, std::string password) {
    // Stored before the request starts: requestRegist is given no arguments, and the message for a
    // finished registration reads the ID and password from TakeoverUtils.
    TakeoverUtils::setUserInputId(id);
    TakeoverUtils::setUserInputPassword(password);
    // A transfer takes both as one text: "abc" and "xyz" are sent on as "abc:xyz".
    if (isTransfer) TakeoverManager::requestTransfer(id + ":" + password);
    else TakeoverManager::requestRegist();
}

// Only drops the reference; dismissing is not needed, since the popup is the one reporting that it
// closes.
void TakeoverScene::onInputIDPassPopupClose() { m_inputPopup.reset(); }

void TakeoverScene::callbackFromJS(WebView*, const std::string& message) {
    // Without the length test, substr would throw for a message shorter than the prefix. The
    // stripped text is used for the log alone; the command is looked for in the whole message.
    const std::string rest = message.size() > kMessagePrefixLength ? message.substr(kMessagePrefixLength) : "";
    log("TakeoverScene::callbackFromJS %s", rest.c_str());
    if (web_page::hasCommand(message, kGuidanceCommand)) showContainerGuidancePopup();
}

void TakeoverScene::getContainerGuidanceLinkFromServer(const char* url) {
    // The page's content is ignored; whether the probe succeeded is all that is passed on.
    web_page::sendProbe(this, url, [this](bool succeeded, std::string_view) { onHttpRequestCompleted(succeeded); });
}

void TakeoverScene::onHttpRequestCompleted(bool succeeded) {
    // Once the screen began to leave, an answer only lets the strip go.
    if (!succeeded || m_leaving) {
        // m_guidanceReachable stays false after a failed probe, so update does not try to show the
        // strip.
        m_strip.close();
        return;
    }
    m_guidanceReachable = true;
    // Not over an open input popup: the next frame after it closes shows it.
    if (is_front) m_strip.show();
}

void TakeoverScene::onClickBtnGuidance(Ref*) {
    log("TakeoverScene::onClickBtnContainerUpdateNotice()");
    showContainerGuidancePopup();
}

void TakeoverScene::showContainerGuidancePopup() {
    ContainerGuidancePopup* guidance = ContainerGuidancePopup::create(800);
    if (!guidance) return;
    // Set before show, so the popup knows this screen when it appears.
    guidance->parentNode = this;
    guidance->show();
}

void TakeoverScene::handleOnLoadError(WebView*, const char* text) {
    // A null text is replaced, because passing null for %s is undefined. The error is only logged;
    // the strip's visibility is left as it is.
    log("TakeoverScene ++++++++++handleOnLoadError %s", text ? text : "");
}
