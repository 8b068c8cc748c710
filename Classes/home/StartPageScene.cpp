/*
 * Runs the start page as a polled state machine: answers and the back key set flags, and update
 * acts on them one step per frame. The central step, checkAndRecoveryTakeoverState, is entered
 * again after a finished stage and sends the next request, marks the page ready for the consent
 * decision or builds the buttons. The list callbacks chain from one manager to the next and end by
 * raising m_ready. createBtnViews parks the sliding buttons off their targets, and
 * onFinishShowBtnRecommendGame moves them in. A start press leaves the page in this_ until the SDK
 * answer arrives.
 */
#include "Classes/home/StartPageScene.h"

#include <string>
#include <string_view>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/foundation/DrawUtils.h"
#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/VersionUpManager.h"
#include "Classes/home/ImportantNoticePopup.h"
#include "Classes/home/NativeBridge.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/PageNumberScan.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/LocalPush.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

// Static, so the value outlives a page: a new start page begins with whatever the last popup or
// page left here.
bool StartPageScene::isFront = true;
bool StartPageScene::isFirstLoad = true;
StartPageScene* StartPageScene::this_ = nullptr;

namespace {

constexpr const char* kStartPicture = "Start/zorviforeign_btn_gamestart.png";
constexpr float kSlideDuration = 1.5f;

// The Japanese text or url_ name passed in is itself the lookup key, so editing such a literal in
// this code also changes which table entry is looked up.
std::string localized(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

// A page can be one long line: the log gets its start only.
std::string logExcerpt(std::string_view text) {
    // Counted in bytes: a text of 160 passes whole, one of 161 becomes its first 160 followed by
    // "...".
    constexpr std::size_t kMax = 160;
    return text.size() <= kMax ? std::string(text) : std::string(text.substr(0, kMax)) + "...";
}

// Read in three places: 0, also the default when nothing is stored, adds the flashing hint to the
// start button; any other value permits the recommendation button; exactly 1 sends the opening
// scene to the title.
int installState() { return SettingsStore::getInstance()->getIntegerForKey("install_state", 0); }

void hideBanners() {
    AdManager::getInstance()->hideAdmobFooter();
    AdManager::getInstance()->hideAdmobHeader();
}

// Moves `node` to `target` with a bouncing ease-out after `delay`; nothing without a node.
void slideIn(Node* node, const Vec2& target, float delay) {
    if (!node) return;
    // The move begins after the delay and lasts 1.5 s, so a delay of 1.2 puts the node in place
    // after 2.7 s.
    node->runAction(Sequence::create(DelayTime::create(delay),
                                     EaseBounceOut::create(MoveTo::create(kSlideDuration, target))));
}

}  // namespace

Scene* StartPageScene::scene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (StartPageScene* layer = create()) scene->addChild(layer, 0, TAG);
    return scene;
}

StartPageScene::StartPageScene() = default;

// this_ is cleared only if it names this page, because another page may already have taken the
// slot by the time this one is destroyed.
StartPageScene::~StartPageScene() {
    // Neither a start that waits for the SDK answer nor a list answer may reach a page that
    // is gone.
    if (this_ == this) this_ = nullptr;
    StartPageSerifManager::getInstance()->removeReceiver(this);
    SideStoryPickupManager::getInstance()->removeReceiver(this);
    ReviewMsgManager::getInstance()->removeReceiver(this);
}

// --- creation ---------------------------------------------------------------------------------

bool StartPageScene::init() {
    if (!Layer::init()) return false;
    m_backPressed = m_transferWait = m_checkPending = m_checkAsked = false;
    m_ready = m_transferOpen = m_pageRead = m_pageLoaded = m_pageFailed = false;
    m_pageVersion = m_pageDays = 0;

    Director* director = Director::getInstance();
    m_winSize = director->getWinSize();
    director->setContentScaleFactor(640 / m_winSize.width);
    // Positions are written for a window 640 wide and multiplied by this scale: at a width of 1280
    // it is 2, and the start button's height of 110 becomes 220.
    m_scale = m_winSize.width / 640;
    const float s = m_scale;
    const float W = m_winSize.width;
    const float H = m_winSize.height;

    if (LayerColor* colour = LayerColor::create(Color4B(0, 2, 27, 255), W, H)) addChild(colour);
    if (Sprite* background = Sprite::create("Start/zorviforeign_startpage_bg.png")) {
        const Size size = background->getContentSize();
        // Centring the picture on half its own size puts its lower left corner at the layer's
        // origin. Children of the picture can therefore use the same coordinates as children of
        // the layer, and the empty substitute node keeps that true.
        background->setPosition(Vec2(size.width / 2, size.height / 2));
        addChild(background, 0, BG_TAG);
    } else {
        // Buttons live inside the background picture: an empty node keeps the page usable.
        addChild(Node::create(), 0, BG_TAG);
        log("StartPageScene::init: the background picture is missing");
    }
    if (LayerColor* overlay = LayerColor::create(Color4B(0, 0, 0, 128), W, H)) addChild(overlay, 0, OVERLAY_TAG);

    // Added here and not in createBtnViews, so the contact button is already there while the page
    // is still connecting.
    if (CustomMenu* contact = CustomMenu::create("Start/zorviforeign_btn_contact.png", this,
                                                 menuSelector(this, &StartPageScene::onClickContacts))) {
        contact->setPosition(Vec2(contact->getImageRect().size.width / 2 + 10 * s, 80 * s));
        addChild(contact->getMenu(), 1);
    }

    if (Label* connecting = Label::create(localized("通信中..."), "Helvetica", 40 * s, Size(600 * s, 0),
                                          TextHAlignment::CENTER)) {
        connecting->setColor(Color3B::WHITE);
        connecting->setAnchorPoint(Vec2(0, 1));
        const Size size = connecting->getContentSize();
        // The anchor is the upper left corner, so half the text size is taken off to centre it. In
        // a 640 x 960 window, a label of 600 x 40 gets x = 320 - 300 = 20 and a top edge at 480 -
        // 20 - 50 = 410.
        connecting->setPosition(Vec2(W / 2 - size.width / 2, H / 2 - size.height / 2 - 50 * s));
        // One blink takes a second: half a second shown, half a second fading out, then a fade-in
        // of zero length brings the text back at once.
        connecting->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f), FadeIn::create(0))));
        addChild(connecting, 0, CONNECTING_TAG);
    }
    return true;
}

// --- entering and leaving ---------------------------------------------------------------------

void StartPageScene::onEnter() {
    Layer::onEnter();
    // The closure holds a bare pointer to the page, so onExit has to remove this observer again.
    NotificationCenter::getInstance()->addObserver(this, [this](Ref*) { keyBackClicked(); },
                                                   KeypadDispatcher::BACK_KEY_NOTIFICATION);
    if (!isFirstLoad) hideBanners();
    AudioManager::getInstance()->playBGM(E_BGM_PROLOGUE);
    // Both requests start before the configuration is asked for. Their completions just store
    // results in members, so it does not matter whether they answer before or after the update
    // starts running.
    sendGet(localized("url_privacy_policy_android"), &StartPageScene::onPrivacyPolicyHttpRequestCompleted);
    getContainerGuidanceLinkFromServer(localized("url_takeover_enable_android").c_str());
}

void StartPageScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    setKeypadEnabled(true);
    AppConfig::getInstance()->requestAppConfig(this);
    // Cleared after onEnter has tested it, so the first page of the process skips the early
    // hideBanners; createBtnViews hides the banners in any case.
    isFirstLoad = false;
}

void StartPageScene::onExitTransitionDidStart() {
    // Stopping here already keeps the state machine from taking another step while the page fades
    // out. It also makes waitsForLists false, so a list answer arriving during the fade is
    // dropped.
    setKeypadEnabled(false);
    stopUpdate();
    Layer::onExitTransitionDidStart();
}

void StartPageScene::onExit() {
    // Repeats the stop of onExitTransitionDidStart, which covers an exit that comes without a
    // transition; both calls can be made twice.
    setKeypadEnabled(false);
    stopUpdate();
    NotificationCenter::getInstance()->removeObserver(this, KeypadDispatcher::BACK_KEY_NOTIFICATION);
    // The configuration's answer must not reach a page that has left.
    AppConfig::getInstance()->removeResultCallBack(this);
    Layer::onExit();
}

// Reached through the back key observer and as the layer's own override. Two calls for one press
// merge into one flag, so update asks for the exit dialog once.
void StartPageScene::keyBackClicked() { m_backPressed = true; }

void StartPageScene::startUpdate() {
    m_updating = true;
    scheduleUpdate();
}

void StartPageScene::stopUpdate() {
    m_updating = false;
    unscheduleUpdate();
}

// --- requests ---------------------------------------------------------------------------------

void StartPageScene::sendGet(const std::string& url, Completion completion) {
    // The completion is a pointer to a member function, which lets both page requests share this
    // code while each has its own handler.
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    // The request keeps the page alive until its completion has run.
    request->setResponseCallback(this, [this, completion](HttpClient* client, HttpResponse* response) {
        (this->*completion)(client, response);
    });
    HttpClient::getInstance()->send(request);
}

void StartPageScene::getContainerGuidanceLinkFromServer(const char* url) {
    sendGet(url ? url : "", &StartPageScene::onHttpRequestCompleted);
}

void StartPageScene::onPrivacyPolicyHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    // On failure m_pageRead and m_pageLoaded stay false. m_pageFailed alone lets update end the
    // wait, and it does so once the lists are done.
    if (!response || !response->isSucceed()) {
        log("StartPageScene privacy policy request failed (%ld)", response ? response->getResponseCode() : 0L);
        m_pageFailed = true;
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    // Built from pointer and length because the response body is a plain byte vector without a
    // terminating zero; an empty body gives an empty string.
    const std::string text(body.data(), body.size());
    const PageNumberMatch version = findPageNumber(text, "version");
    if (version.found) {
        // One line per part of the match: the matched line, then the number.
        log("StartPageScene version [%s] がマッチしました", logExcerpt(version.line).c_str());
        log("StartPageScene version [%s] がマッチしました", std::string(version.digits).c_str());
    }
    m_pageVersion = version.value;
    m_pageDays = TermsOfServicePopup::readPageDays(text);
    log("StartPageScene privacy_policy_version [%d]", m_pageVersion);
    log("StartPageScene consent_days [%d]", m_pageDays);
    // Two flags for one event: update consumes m_pageRead when it makes the consent decision,
    // while m_pageLoaded stays set so that the recovery step entered afterwards knows the page has
    // been read and can build the buttons.
    m_pageRead = true;
    m_pageLoaded = true;
}

void StartPageScene::onHttpRequestCompleted(HttpClient*, HttpResponse* response) {
    // Just the success of the probe counts, not its body. createBtnViews reads the flag when it
    // builds the takeover button, so the answer matters up to that moment.
    m_transferOpen = response && response->isSucceed();
}

// --- configuration ----------------------------------------------------------------------------

void StartPageScene::callback(_e_AppConfigResult_ result) {
    log("StartPageScene app conf get result: %d", result);
    if (result != E_APP_CONFIG_RESULT_SUCCESS) {
        // The page is handed over as the popup's callback; onRetry then asks for the configuration
        // again, and its answer comes back to this method.
        if (AppConfigErrorPopup* popup = AppConfigErrorPopup::create()) popup->setErrorType(result, this)->show();
        return;
    }
    if (!VersionUpManager::isAppLatestVersion()) {
        if (TakeoverPopup* popup = TakeoverPopup::create(POPUP_HEIGHT))
            popup->setErrorType(E_TAKEOVER_RESULT_UPDATE_REQUIRED, nullptr, false)->show();
        // The update is never started on this path, so neither the transfer recovery nor the lists
        // nor the buttons follow.
        return;
    }
    TakeoverUtils::resetOldIds();
    updateLocalPushEventNotJoin();
    checkAndRecoveryTakeoverState();
    // Started even if the step above has already built the buttons, because the back key is served
    // from update as well.
    startUpdate();
}

void StartPageScene::onRetry() { AppConfig::getInstance()->requestAppConfig(this); }

// --- start-up sequence ------------------------------------------------------------------------

void StartPageScene::checkAndRecoveryTakeoverState() {
    log("StartPageScene checkAndRecoveryTakeoverState");
    // Each entry begins undecided; a flag left over from an earlier stage would let update decide
    // about consent while a new request is still open.
    m_ready = false;
    // The persisted state picks the step to resume. When the manager is idle again, update comes
    // back here and reads it afresh, so a transfer followed by a result request passes through
    // both branches in turn, and a step whose state has not moved is sent again.
    const int persisted = TakeoverManager::getTakeoverState();
    if (persisted == E_TAKEOVER_REQ_STATE_TRANSFER_RESULT) {
        TakeoverManager::requestTransferResult();
        m_transferWait = true;
        return;
    }
    if (persisted == E_TAKEOVER_REQ_STATE_TRANSFER) {
        TakeoverManager::requestTransfer(TakeoverUtils::getTransferId());
        m_transferWait = true;
        return;
    }
    // m_checkAsked is what limits this check to once a visit: it stays set after the answer, so
    // the next entry falls through to the lists.
    if (TakeoverUtils::isAlreadyRegist() && !m_checkPending && !m_checkAsked) {
        TakeoverManager::requestCheckRegistStatus();
        m_checkPending = true;
        m_checkAsked = true;
        return;
    }
    StartPageSerifManager* lines = StartPageSerifManager::getInstance();
    // Lists already held or on their way are not requested again, which is the case when the
    // player returns to this page and also when update re-enters here after the consent decision.
    if (lines->isRequestNow() || lines->isExistData()) {
        // The decision waits for the page while it has not been read (or failed, which the
        // per-frame check turns into the exit popup); a page read without a version decides
        // here like any other.
        if (!m_pageLoaded || TermsOfServicePopup::isShowTermsOfServicePopup(m_pageVersion)) {
            m_ready = true;
        } else {
            createBtnViews();
        }
        return;
    }
    // First link of the chain: the lines, then the side-story pickup, then the review messages.
    // Each success callback starts the next request, and the last one raises m_ready.
    StartPageSerifManager::getInstance()->request(this);
}

// m_updating falls on leaving and on a failed list, so an answer that comes late neither continues
// the chain nor opens a second popup.
bool StartPageScene::waitsForLists() const { return isRunning() && m_updating; }

void StartPageScene::onStartPageSerifGetResult(bool succeeded) {
    log("StartPageScene::onStartPageSerifGetResult(%d)", succeeded ? 1 : 0);
    if (!waitsForLists()) return;
    if (!succeeded) return showConnectionFailed();
    SideStoryPickupManager::getInstance()->request(this);
}

void StartPageScene::onSideStoryPickupGetResult(bool succeeded) {
    if (!waitsForLists()) return;
    if (!succeeded) return showConnectionFailed();
    ReviewMsgManager::getInstance()->request(this);
}

void StartPageScene::onReviewMsgGetResult(bool succeeded) {
    log("StartPageScene::onReviewMsgGetResult(%d)", succeeded ? 1 : 0);
    if (!waitsForLists()) return;
    if (!succeeded) return showConnectionFailed();
    m_ready = true;
}

void StartPageScene::showConnectionFailed() {
    // Stopped before the popup opens: with m_updating false, further list answers are ignored and
    // no other step runs behind it.
    stopUpdate();
    if (TakeoverPopup* popup = TakeoverPopup::create(POPUP_HEIGHT))
        popup->setErrorType(E_TAKEOVER_RESULT_CONNECTION_FAILED, nullptr, true)->show();
}

void StartPageScene::onAllImageDownloadFinish(bool succeeded) {
    log("onAllImageDownloadFinish: isSuccess=%d", succeeded ? 1 : 0);
}

// The order of the tests is a priority: an open transfer step, the registration check, a failed
// page, the consent decision, then the back key. The first four return, so a back press made
// during a wait stays latched in m_backPressed and is served on a later frame.
void StartPageScene::update(float) {
    if (m_transferWait) {
        if (TakeoverManager::getState() == 0) {
            m_transferWait = false;
            checkAndRecoveryTakeoverState();
        }
        return;
    }
    if (m_checkPending) {
        if (TakeoverManager::getState() == 0) {
            // m_checkPending is still set during this call and falls afterwards; with m_checkAsked
            // also set, the step cannot send the check a second time.
            checkAndRecoveryTakeoverState();
            m_checkPending = false;
        }
        return;
    }
    if (m_ready && m_pageFailed) {
        // Without the privacy page no consent can be decided: the player is told and the
        // application ends, as for a failed list.
        m_ready = false;
        showConnectionFailed();
        return;
    }
    // Lists and privacy page may finish in either order; the decision is made on the first frame
    // that finds both flags set. Clearing them makes it happen once.
    if (m_ready && m_pageRead) {
        m_ready = false;
        m_pageRead = false;
        log("StartPageScene::privacy_policy_version [%d] getLastPrivacyPolicyVersion [%d]", m_pageVersion,
            TermsOfServicePopup::getLastPrivacyPolicyVersion());
        log("StartPageScene::consent_days [%d]", m_pageDays);
        // The days are taken over just for a page newer than the last recorded version. With 3
        // recorded, a page of version 4 stating 30 days stores 30, whereas a page of version 3
        // leaves the stored days alone.
        if (m_pageVersion > TermsOfServicePopup::getLastPrivacyPolicyVersion())
            TermsOfServicePopup::setConsentRetensionDays(m_pageDays);
        if (TermsOfServicePopup::isConsentRetensionPeriod() ||
            TermsOfServicePopup::isShowTermsOfServicePopup(m_pageVersion)) {
            log("StartPageScene プライバシーポリシー表示");
            showTermsOfServicePopup();
            // Built directly here: going back through the recovery step with consent still open
            // would raise m_ready again, and as m_pageRead has already been consumed, no later
            // frame would act on it.
            createBtnViews();
        } else {
            // Ends in createBtnViews when the lists are held, since m_pageLoaded is set and the
            // popup is not due.
            checkAndRecoveryTakeoverState();
        }
        return;
    }
    if (m_backPressed) {
        CommonBridge::showAidExit();
        m_backPressed = false;
    }
}

// --- buttons ----------------------------------------------------------------------------------

void StartPageScene::createBtnViews() {
    const float s = m_scale;
    const float W = m_winSize.width;
    const float H = m_winSize.height;
    for (int tag : {OVERLAY_TAG, CONNECTING_TAG}) {
        if (Node* node = getChildByTag(tag)) node->removeFromParentAndCleanup(true);
    }
    // init puts either the picture or an empty node under this tag, which is why the pointer is
    // used without a test.
    Node* background = getChildByTag(BG_TAG);

    if (CustomMenu* privacy = CustomMenu::create("Common/zorviforeign_btn_privacy.png", this,
                                                 menuSelector(this, &StartPageScene::showTermsOfServicePopupForce))) {
        privacy->setPosition(Vec2(W / 2, H - privacy->getImageRect().size.height / 2 - 10 * s));
        background->addChild(privacy->getMenu(), 1);
    }

    log("StartPageScene createBtn() - privacy_policy_version [%d]", m_pageVersion);
    const char* startPicture = "Common/zorviforeign_btn_gamestart_privacy.png";
    // With no consent due, the notice comes up and clears isFront, so the buttons built below do
    // not react until it closes. Otherwise the start button keeps its privacy picture, and
    // pressing it records the consent.
    if (!TermsOfServicePopup::isShowTermsOfServicePopup(m_pageVersion)) {
        showImportantNoticePopup();
        startPicture = kStartPicture;
    }
    m_startTarget = Vec2(W / 2, 110 * s);
    if (CustomMenu* start = CustomMenu::create(startPicture, this, menuSelector(this, &StartPageScene::onClickStart))) {
        // Starts as far below the bottom edge as its target lies above it. The hint added below is
        // a child of the button's item and so travels with it.
        start->setPosition(Vec2(W / 2, -110 * s));
        background->addChild(start->getMenu(), 1, START_BTN_TAG);
        if (installState() == 0) {
            if (Sprite* hint = createFillSpriteWithFlashing(kStartPicture, Color3B(255, 255, 255))) {
                const Size size = start->getItem()->getContentSize();
                hint->setPosition(Vec2(size.width / 2, size.height / 2));
                start->getItem()->addChild(hint);
            }
        }
    }

    if (m_transferOpen) {
        if (CustomMenu* takeover = CustomMenu::create("Start/zorviforeign_btn_takeover.png", this,
                                                      menuSelector(this, &StartPageScene::onClickTakeover))) {
            // Keeps 10 units between the button and the right edge: in a 640 wide window a button
            // 120 wide is centred at 640 - 60 - 10 = 570.
            const float x = W - takeover->getImageRect().size.width / 2 - 10 * s;
            m_takeoverTarget = Vec2(x, 80 * s);
            takeover->setPosition(Vec2(x, -80 * s));
            background->addChild(takeover->getMenu(), 1, TAKEOVER_BTN_TAG);
        }
    }

    AudioManager* audio = AudioManager::getInstance();
    Size seSize;
    if (Node* se = addVolumePicture(audio->getSEVolumeFilename(), SE_VOLUME_TAG, SE_TOUCH_TAG,
                                    menuSelector(this, &StartPageScene::onClickVolumeSE))) {
        seSize = se->getContentSize();
        m_seTarget = Vec2(W - seSize.width / 2 - 10 * s, H - seSize.height / 2 - 10 * s);
    }
    // Both volume pictures wait above the top edge. In a 640 x 960 window with pictures of 60 x
    // 60, the SE target is (600, 920) and the waiting height 920 + 60 + 20 = 1000, so the lower
    // edge is at 970. The BGM target is x = 600 - 30 - 30 - 10 = 530 on the same row.
    const float firstY = m_seTarget.y + seSize.height + 20 * s;
    placeVolumePicture(SE_VOLUME_TAG, SE_TOUCH_TAG, Vec2(m_seTarget.x, firstY));
    if (Node* bgm = addVolumePicture(audio->getBGMVolumeFilename(), BGM_VOLUME_TAG, BGM_TOUCH_TAG,
                                     menuSelector(this, &StartPageScene::onClickVolumeBGM))) {
        const float width = bgm->getContentSize().width;
        m_bgmTarget = Vec2(m_seTarget.x - seSize.width / 2 - width / 2 - 10 * s, m_seTarget.y);
    }
    placeVolumePicture(BGM_VOLUME_TAG, BGM_TOUCH_TAG, Vec2(m_bgmTarget.x, firstY));

    // The line is kept in a member because its link is needed later, when the recommendation
    // button is pressed.
    const bool lineFound = StartPageSerifManager::getInstance()->getStartPageSerif(m_line);
    CustomMenu* recommend = nullptr;
    if (installState() != 0 && lineFound) {
        recommend = CustomMenu::create("Start/zorviforeign_btn_recommend.png", this,
                                       menuSelector(this, &StartPageScene::onBtnRecommendGame));
    }
    if (recommend) {
        recommend->setAnchorPoint(Vec2(0, 0));
        recommend->setPosition(Vec2(m_line.s_pos[0] * s, m_line.s_pos[1] * s));
        addChild(recommend->getMenu(), 5, RECOMMEND_TAG);
        const Size size = recommend->getItem()->getContentSize();
        if (Label* text = Label::create(m_line.text, "Helvetica", 22 * s, Size(130 * s, 80 * s),
                                        TextHAlignment::LEFT, TextVAlignment::CENTER)) {
            text->setAnchorPoint(Vec2(0, 1));
            text->setPosition(Vec2(10 * s, size.height - 10 * s));
            text->setColor(Color3B::WHITE);
            text->enableStroke(Color3B::WHITE, 2);
            recommend->getItem()->addChild(text);
        }
        // The other buttons wait for this move: if m_line.time is 1 s, the start button arrives
        // after 1 + 1.2 + 1.5 = 3.7 s. Without a recommendation they set off at once.
        recommend->getMenu()->runAction(Sequence::create(
            EaseBounceOut::create(MoveTo::create(m_line.time, Vec2(m_line.e_pos[0] * s, m_line.e_pos[1] * s))),
            CallFunc::create([this] { onFinishShowBtnRecommendGame(); })));
    } else {
        onFinishShowBtnRecommendGame();
    }
    hideBanners();
}

// Picture and touch area are two separate nodes of the layer, so that the picture can be swapped
// for another volume level while the touch area stays. Whoever moves one has to move the other to
// the same place.
Node* StartPageScene::addVolumePicture(const std::string& file, int tag, int touchTag, const MenuCallback& action) {
    Sprite* picture = Sprite::create(file);
    if (!picture) {
        log("StartPageScene: the volume picture %s is missing", file.c_str());
        return nullptr;
    }
    addChild(picture, 1, tag);
    if (CustomMenu* area = CustomMenu::create(picture->getContentSize(), this, action, Color4B(0, 255, 0, 128), false))
        addChild(area->getMenu(), 0, touchTag);
    return picture;
}

void StartPageScene::placeVolumePicture(int tag, int touchTag, const Vec2& position) {
    for (int each : {tag, touchTag}) {
        if (Node* node = getChildByTag(each)) node->setPosition(position);
    }
}

void StartPageScene::onFinishShowBtnRecommendGame() {
    if (Node* background = getChildByTag(BG_TAG)) {
        // The delays stagger the arrival: BGM first, then SE, takeover and start. Picture and
        // touch area share target and delay and so stay together; a button that was not built is
        // passed over by slideIn.
        slideIn(background->getChildByTag(START_BTN_TAG), m_startTarget, 1.2f);
        if (m_transferOpen) slideIn(background->getChildByTag(TAKEOVER_BTN_TAG), m_takeoverTarget, 0.8f);
    }
    slideIn(getChildByTag(SE_VOLUME_TAG), m_seTarget, 0.4f);
    slideIn(getChildByTag(SE_TOUCH_TAG), m_seTarget, 0.4f);
    slideIn(getChildByTag(BGM_VOLUME_TAG), m_bgmTarget, 0.2f);
    slideIn(getChildByTag(BGM_TOUCH_TAG), m_bgmTarget, 0.2f);
}

void StartPageScene::onClickContacts(Ref*) {
    if (!isFront) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    NativeBridge::sendMail(game_hosts::kSupportMailAddress, localized("ゾルヴィミンタロの問い合わせ").c_str(),
                           localized("お問い合わせ内容を記載してください").c_str());
}

void StartPageScene::showTermsOfServicePopupForce(Ref*) {
    if (!isFront) return;
    openPrivacyPopup(false);
}

void StartPageScene::showTermsOfServicePopup() {
    if (!isFront) return;
    openPrivacyPopup(true);
}

void StartPageScene::openPrivacyPopup(bool withStart) {
    TermsOfServicePopup* popup = TermsOfServicePopup::create();
    if (!popup) return;
    // Held so that onClickStart can close the popup's web view; the reference is replaced when a
    // popup is opened again.
    m_privacyPopup = popup;
    if (!withStart) popup->setEnableStartBtn(false);
    popup->parentNode = this;
    popup->show();
}

void StartPageScene::showImportantNoticePopup() {
    // An open notice keeps isFront false, so a second one cannot be stacked on it. The flag falls
    // last, which leaves the page usable if the notice cannot be created.
    if (!isFront) return;
    ImportantNoticePopup* notice = ImportantNoticePopup::create();
    if (!notice) return;
    notice->parentNode = this;
    notice->show();
    isFront = false;
}

void StartPageScene::onClickStart(Ref*) {
    if (!isFront) return;
    AudioManager* audio = AudioManager::getInstance();
    audio->playSE(E_SE_OK);
    audio->stopBGM();
    log("StartPageScene onClickStart() - privacy_policy_version [%d]", m_pageVersion);
    // Tested before is_showing is cleared at the end of this method; the web view is closed only
    // for a popup that is still up.
    if (TermsOfServicePopup::is_showing && m_privacyPopup) m_privacyPopup->closeWebView();
    TermsOfServicePopup::recordConsent(m_pageVersion, m_pageDays);
    // Set before the SDKs are asked to start, because the answer may come on another thread at
    // once and would otherwise find no page waiting.
    this_ = this;
    CommonBridge::onStartedGame(&StartPageScene::onInitializedSDK);
    TermsOfServicePopup::is_showing = false;
}

void StartPageScene::onClickTakeover(Ref*) {
    if (!isFront) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    if (Scene* next = TakeoverScene::scene())
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}

void StartPageScene::onClickVolumeSE(Ref*) {
    if (!isFront) return;
    AudioManager* audio = AudioManager::getInstance();
    audio->playSE(E_SE_OK);
    audio->incrementVolumeSE(true);
    // The file name is asked for after the increment, so it belongs to the new level; the BGM
    // button works the same way.
    replaceVolumePicture(SE_VOLUME_TAG, audio->getSEVolumeFilename());
}

void StartPageScene::onClickVolumeBGM(Ref*) {
    if (!isFront) return;
    AudioManager* audio = AudioManager::getInstance();
    audio->playSE(E_SE_OK);
    audio->incrementVolumeBGM(true);
    replaceVolumePicture(BGM_VOLUME_TAG, audio->getBGMVolumeFilename());
}

void StartPageScene::replaceVolumePicture(int tag, const std::string& file) {
    Node* old = getChildByTag(tag);
    Sprite* picture = Sprite::create(file);
    // Both nodes are checked before anything changes, so a missing file leaves the old picture in
    // place. The position is copied before the old node is removed, since removal may free it, and
    // the same tag lets the next press find the new picture.
    if (!old || !picture) return;
    picture->setPosition(old->getPosition());
    old->removeFromParentAndCleanup(true);
    addChild(picture, 1, tag);
}

void StartPageScene::onBtnRecommendGame(Ref*) {
    if (!isFront) return;
    AudioManager::getInstance()->playSE(E_SE_OK);
    const std::string& link = m_line.link;
    // Content opens web pages only: any other scheme is not handed to the device.
    if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) {
        BrowserLauncher::launchUrl(link.c_str());
    } else {
        log("StartPageScene::onBtnRecommendGame: not a web address, dropped");
    }
}

// --- the start hand-over ----------------------------------------------------------------------

void StartPageScene::onInitializedSDK() {
    // The answer may come on any thread: the page is read and the scene changed on the
    // rendering thread, at its next frame.
    Director::getInstance()->runOnRenderThread([] {
        // Taking the pointer and clearing it makes the change happen once: after two presses with
        // two answers, the first answer starts the fade and the second finds null. A page
        // destroyed in the meantime has cleared the slot itself.
        StartPageScene* page = this_;
        if (!page) return;
        this_ = nullptr;
        page->transitionOpeningScene();
    });
}

void StartPageScene::transitionOpeningScene() {
    // Only a stored 1 goes to the title; 0 and any other value open the scene with toTitle false.
    const bool toTitle = installState() == 1;
    log("StartPageScene::transitionOpeningScene toTitle=%d", toTitle);
    if (Scene* next = OpeningScene::scene(toTitle, false, false))
        Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
}
