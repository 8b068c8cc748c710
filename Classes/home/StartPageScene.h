#pragma once
// The start page: the screen every launch passes through after the splash, and the one the
// language change and the transfer screen return to. Behind a dimmed overlay with a blinking
// "通信中..." it reads the privacy page, probes the transfer-enable page, fetches the remote
// configuration (an application too old stops here with the update popup), resumes an
// unfinished transfer step, re-checks a registered transfer once per visit, downloads the
// three text lists one after the other (any failure ends in the exit popup), then decides
// about privacy consent and builds its buttons, which slide in.
//
// A failed privacy-page request is not left hanging: once the lists are done the page shows
// the exit popup of a failed list. A page that answered without a version gets its buttons.
//
// The start button asks the Java side to start its advert SDKs; their answer
// (onInitializedSDK, any thread) is handed to the rendering thread, where the page waiting
// for it (this_) fades to the opening scene once.
//
// Buttons act only while isFront is set; the important notice clears it, the notice and the
// privacy popup set it again when they close. The HTTP answers, the back key and the
// transfer manager's state are polled by the per-frame update, which runs from the
// configuration's success until the page leaves or a list fails.
//
// Rendering thread, except onInitializedSDK.
#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigErrorPopup.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "Classes/transfer/StartPageSerifData.h"
#include "Classes/transfer/StartPageSerifManager.h"

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
class Scene;
}  // namespace zorvi

class TermsOfServicePopup;

class StartPageScene : public zorvi::Layer,
                       public AppConfigResultCallBack,
                       public AppConfigErrorPopupCallBack,
                       public StartPageSerifResponseCallback,
                       public SideStoryPickupResponseCallback,
                       public ReviewMsgResponseCallback {
public:
    static constexpr int TAG = 10013;
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr int POPUP_HEIGHT = 386;

    // Node tags: on the layer.
    static constexpr int BG_TAG = 30;
    static constexpr int OVERLAY_TAG = 31;
    static constexpr int CONNECTING_TAG = 32;
    static constexpr int SE_VOLUME_TAG = 50;
    static constexpr int BGM_VOLUME_TAG = 51;
    static constexpr int SE_TOUCH_TAG = 52;
    static constexpr int BGM_TOUCH_TAG = 53;
    static constexpr int RECOMMEND_TAG = 60;
    // Inside the background picture.
    static constexpr int TAKEOVER_BTN_TAG = 40;
    static constexpr int START_BTN_TAG = 41;

    // The page's buttons act only while set.
    static bool isFront;
    // No start page has finished its enter transition yet in this process.
    static bool isFirstLoad;
    // The page whose start waits for the Java side's SDK-ready answer; null when none.
    // Read and cleared on the rendering thread only.
    static StartPageScene* this_;

    // A new scene holding a new start page tagged TAG; the scene stays empty when the page
    // cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(StartPageScene)

    StartPageScene();
    ~StartPageScene() override;
    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void keyBackClicked() override;

    void callback(_e_AppConfigResult_ result) override;
    void onRetry() override;
    void onStartPageSerifGetResult(bool succeeded) override;
    void onSideStoryPickupGetResult(bool succeeded) override;
    void onReviewMsgGetResult(bool succeeded) override;
    // Only logs.
    virtual void onAllImageDownloadFinish(bool succeeded);

    // Buttons.
    void onClickContacts(zorvi::Ref* sender);
    void showTermsOfServicePopupForce(zorvi::Ref* sender);
    void onClickStart(zorvi::Ref* sender);
    void onClickTakeover(zorvi::Ref* sender);
    void onClickVolumeSE(zorvi::Ref* sender);
    void onClickVolumeBGM(zorvi::Ref* sender);
    void onBtnRecommendGame(zorvi::Ref* sender);

    // The privacy popup with its start button; the important notice.
    void showTermsOfServicePopup();
    void showImportantNoticePopup();
    // Replaces the overlay by the buttons; slides them in.
    void createBtnViews();
    void onFinishShowBtnRecommendGame();
    // The recovery step of the start-up sequence.
    void checkAndRecoveryTakeoverState();

    void onPrivacyPolicyHttpRequestCompleted(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    void onHttpRequestCompleted(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    // Sends the transfer-enable probe to `url`.
    void getContainerGuidanceLinkFromServer(const char* url);

    // The start handler given to CommonBridge::onStartedGame; any thread.
    static void onInitializedSDK();
    void transitionOpeningScene();

    // What the page has read and decided, for the screens around it and tests.
    int getPageVersion() const { return m_pageVersion; }
    int getPageDays() const { return m_pageDays; }
    bool isTransferOpen() const { return m_transferOpen; }

private:
    using Completion = void (StartPageScene::*)(zorvi::HttpClient*, zorvi::HttpResponse*);
    void sendGet(const std::string& url, Completion completion);
    void startUpdate();
    void stopUpdate();
    // A list answer is acted on only while the page runs its start-up sequence.
    bool waitsForLists() const;
    // Stops the per-frame update and shows the exit popup of a failed list.
    void showConnectionFailed();
    void openPrivacyPopup(bool withStart);
    // The volume picture of `file` on the layer under `tag`, with its touch area under
    // `touchTag`; null when the picture is missing.
    zorvi::Node* addVolumePicture(const std::string& file, int tag, int touchTag, const zorvi::MenuCallback& action);
    void placeVolumePicture(int tag, int touchTag, const zorvi::Vec2& position);
    void replaceVolumePicture(int tag, const std::string& file);

    float m_scale = 1;
    zorvi::Size m_winSize;
    bool m_backPressed = false;
    bool m_transferWait = false;
    bool m_checkPending = false;
    bool m_checkAsked = false;
    bool m_ready = false;
    bool m_transferOpen = false;
    bool m_pageRead = false;
    // The privacy page was read on this visit (m_pageRead falls once acted on).
    bool m_pageLoaded = false;
    // The privacy-page request failed: the consent decision cannot be made on this visit.
    bool m_pageFailed = false;
    StartPageSerifData m_line;
    zorvi::Vec2 m_startTarget;
    zorvi::Vec2 m_takeoverTarget;
    zorvi::Vec2 m_seTarget;
    zorvi::Vec2 m_bgmTarget;
    int m_pageVersion = 0;
    int m_pageDays = 0;
    // Kept until the popup goes, so the start button never reaches a freed one.
    zorvi::RefPtr<TermsOfServicePopup> m_privacyPopup;
    // The per-frame update runs.
    bool m_updating = false;
};
