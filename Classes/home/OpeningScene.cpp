/*
 * Holds the player on a black layer until two independent conditions are met: the movie flag is up
 * and the picture packs are finished. Entering the scene starts the work for one of three modes,
 * and update() then polls both conditions each frame, drawing progress while a download runs. The
 * reload mode chains two requests before its download: the configuration answers in callback(),
 * which asks for the review texts, and their answer starts the packs. leave() picks the next scene
 * and stops the polling.
 */
#include "Classes/home/OpeningScene.h"

#include <cstdio>
#include <string>

#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/IntroScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/transfer/SImageDLManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"

using namespace zorvi;

std::atomic<bool> OpeningScene::isMovieEnd{false};
int OpeningScene::s_dotCount = 0;

namespace {

// The number is padded to three places, so 5 gives "  5%" and 100 gives "100%".
std::string percentText(float percentage) {
    char text[32];
    std::snprintf(text, sizeof text, "%3.0f%%", percentage);
    return text;
}

// Only y and the font size are scaled here; x must already be in the parent's coordinates. Null
// means nothing was added, and update() checks for that before using a label.
Label* loadingLabel(Node* parent, const std::string& text, float x, float y, float scale) {
    Label* label = Label::create(text, "Helvetica", 22 * scale);
    if (!label) return nullptr;
    label->setColor(Color3B::WHITE);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(Vec2(x, y * scale));
    parent->addChild(label);
    return label;
}

}  // namespace

void OpeningScene::onOpeningMovieEnd() {
    log("OpeningScene::onOpeningMovieEnd()");
    isMovieEnd.store(true, std::memory_order_release);
}

Scene* OpeningScene::scene(bool toTitle, bool noMovie, bool reloadConfig) {
    Scene* scene = Scene::create();
    OpeningScene* layer = OpeningScene::create(toTitle, noMovie, reloadConfig);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

OpeningScene* OpeningScene::create(bool toTitle, bool noMovie, bool reloadConfig) {
    return createAutoreleased<OpeningScene>(toTitle, noMovie, reloadConfig);
}

OpeningScene::~OpeningScene() = default;

bool OpeningScene::init(bool toTitle, bool noMovie, bool reloadConfig) {
    if (!Layer::init()) return false;
    // The flag is static and outlives a scene, so a value left by an earlier opening has to be
    // cleared before update() first reads it.
    isMovieEnd.store(false, std::memory_order_release);
    m_toTitle = toTitle;
    m_noMovie = noMovie;
    m_reloadConfig = reloadConfig;
    const Size win = Director::getInstance()->getWinSize();
    // Layout figures assume a width of 640: a window 720 wide gives a scale of 1.125.
    m_scale = win.width / 640;

    addChild(LayerColor::create(Color4B(0, 0, 0, 255), win.width, win.height), 0);

    if (!m_noMovie) {
        AdManager* ads = AdManager::getInstance();
        ads->initAdmobInterstatial(false);
        ads->initRectangle();
        ads->initADGInterstatial();
        ads->hideAdmobFooter();
        ads->hideAdmobHeader();
        ads->showRectangle(false);
        // Only movie mode 0 prepares the video adverts here; the wait times below are reset
        // whatever the mode.
        if (AppConfigUtils::getMovieMode() == 0) {
            CommonBridge::initMovieAd(E_AD_MOVIE_INIT_ALL, E_AD_MOVIE_ADMOB,
                                      AppConfigUtils::getAdRewardedVideoRetryTimerExpires());
        }
        AdManager::resetAllMovieWaitTime();
    }
    return true;
}

// Work starts only once the incoming transition is over, and update() is scheduled last, so its
// first run already sees the flags set for the chosen mode.
void OpeningScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    SImageDLManager* packs = SImageDLManager::getInstance();
    if (m_noMovie && m_reloadConfig) {
        // Clears the finished mark left by earlier downloads. Otherwise update() would find both
        // conditions met and leave before the configuration and review texts had arrived.
        packs->setDLFinished(false);
        AppConfig::getInstance()->requestAppConfig(this);
        // No movie will report its end in this mode, so the flag is raised by hand; without it
        // update() would wait forever.
        isMovieEnd.store(true, std::memory_order_release);
    } else if (m_noMovie) {
        packs->forceDownload();
        isMovieEnd.store(true, std::memory_order_release);
    } else {
        packs->isForceDownload = false;
        CommonBridge::playOpeningMovie(m_toTitle, AudioManager::getInstance()->getVolumeBGM());
        packs->downloadData();
    }
    scheduleUpdate();
}

void OpeningScene::onExit() {
    unscheduleUpdate();
    if (!m_noMovie) CommonBridge::stopOpeningMovie();
    Layer::onExit();
}

void OpeningScene::update(float) {
    // While the movie plays the download goes on unseen: the loading view is not built until the
    // movie has ended.
    if (!isMovieEnd.load(std::memory_order_acquire)) return;
    SImageDLManager* packs = SImageDLManager::getInstance();
    if (packs->getDLFinished()) {
        // Setting the bar to 100 and returning lets that frame be drawn; the next update finds 100
        // and leaves. Without a loading view, as when nothing had to be fetched, the scene leaves
        // at once.
        if (m_progressBar && m_percentLabel && m_progressBar->getPercentage() != 100) {
            m_progressBar->setPercentage(100);
            m_percentLabel->setString("100%");
            return;
        }
        leave();
        return;
    }
    // Covers the time before a download begins, such as while the reload mode waits for its two
    // answers.
    if (!packs->isDownloading()) return;

    if (!getChildByTag(LOADING_TAG)) buildLoadingView();
    // A loading view with a part missing gets no progress, but the scene can still leave, since
    // the finished check above comes first.
    if (!m_progressBar || !m_percentLabel || !m_statusLabel) return;
    if (packs->getDLStatus() == E_DL_STATUS_ERROR) {
        m_progressBar->setPercentage(0);
        m_percentLabel->setString(percentText(m_progressBar->getPercentage()));
        return;
    }
    // The counter runs 0 to 5 and back to 0, one step per update, so one to six dots appear on
    // each side of the percentage.
    s_dotCount = s_dotCount > 4 ? 0 : s_dotCount + 1;
    const std::string dots(static_cast<std::size_t>(s_dotCount + 1), '.');
    const unsigned int all = packs->getAllDownloadNum();
    const unsigned int done = packs->getDownloadCount();
    // A total of 0 would divide by zero, so it shows 0. With 3 of 8 packs done the casts keep the
    // fraction and give 37.5; integer division would give 0.
    m_progressBar->setPercentage(all == 0 ? 0 : static_cast<float>(done) / static_cast<float>(all) * 100);
    char text[64];
    std::snprintf(text, sizeof text, "%s %3.1f%% %s", dots.c_str(), m_progressBar->getPercentage(), dots.c_str());
    m_percentLabel->setString(text);
    m_statusLabel->setString(packs->getStatusString());
}

void OpeningScene::buildLoadingView() {
    const Size win = Director::getInstance()->getWinSize();
    Sprite* view = Sprite::create("Common/now_loading.png");
    if (!view) {
        log("OpeningScene: no Common/now_loading.png");
        return;
    }
    view->setPosition(Vec2(win.width / 2, win.height / 2));
    addChild(view, 1, LOADING_TAG);
    // The parts below are children of the picture, so they are centred on its width, not on the
    // window's.
    const float w = view->getContentSize().width;
    if (Sprite* base = Sprite::create("Common/progress_base.png")) {
        base->setAnchorPoint(Vec2(0.5f, 0.5f));
        base->setPosition(Vec2(w / 2, 100 * m_scale));
        view->addChild(base);
    }
    Sprite* meter = Sprite::create("Common/progress_meter.png");
    m_progressBar = meter ? ProgressTimer::create(meter) : nullptr;
    if (m_progressBar) {
        m_progressBar->setType(ProgressTimer::Type::BAR);
        m_progressBar->setPercentage(0);
        m_progressBar->setBarChangeRate(Vec2(1, 0));
        m_progressBar->setMidpoint(Vec2(0, 0));
        m_progressBar->setAnchorPoint(Vec2(0.5f, 0.5f));
        m_progressBar->setPosition(Vec2(w / 2, 100 * m_scale));
        view->addChild(m_progressBar);
    }
    m_percentLabel = loadingLabel(view, percentText(m_progressBar ? m_progressBar->getPercentage() : 0), w / 2, 130,
                                  m_scale);
    m_statusLabel = loadingLabel(view, SImageDLManager::getInstance()->getStatusString(), w / 2, 160, m_scale);
}

void OpeningScene::leave() {
    Scene* next = nullptr;
    if (m_toTitle) {
        // The main mode passes -1 in place of an event id; the other modes pass the current
        // event's id.
        next = TitleScene::scene(EventUtils::getModeEvent() == E_MODE_MAIN ? -1 : EventUtils::getEventId());
    } else {
        next = IntroScene::scene(false);
    }
    if (getChildByTag(LOADING_TAG)) {
        removeChildByTag(LOADING_TAG);
        // The three pointers refer to children of the view just removed and own nothing, so they
        // must not outlive it.
        m_progressBar = nullptr;
        m_percentLabel = nullptr;
        m_statusLabel = nullptr;
    }
    // Stopped before the scene changes, so the fade is asked for once.
    unscheduleUpdate();
    if (next) Director::getInstance()->replaceScene(TransitionFade::create(FADE_DURATION, next));
    // Lowered again so that the next opening does not take this movie's end for its own.
    isMovieEnd.store(false, std::memory_order_release);
}

void OpeningScene::callback(_e_AppConfigResult_ result) {
    log("OpeningScene: app conf get result: %d", result);
    if (result != E_APP_CONFIG_RESULT_SUCCESS) {
        showConfigError(result);
        return;
    }
    // A second successful configuration before the review answer must not retain again, because
    // onReviewMsgGetResult() releases just once.
    if (!m_waitingReview) {
        m_waitingReview = true;
        retain();
    }
    ReviewMsgManager::getInstance()->request(this);
}

void OpeningScene::onReviewMsgGetResult(bool succeeded) {
    log("OpeningScene::onReviewMsgGetResult(%d)", succeeded ? 1 : 0);
    // An answer that was not waited for has no retain behind it, so it must not reach the release
    // below.
    if (!m_waitingReview) return;
    m_waitingReview = false;
    // A scene that has already left takes nothing further.
    if (isRunning()) {
        if (succeeded) {
            SImageDLManager::getInstance()->forceDownload();
        } else {
            showConfigError(E_APP_CONFIG_RESULT_DOWNLOAD_FAILED);
        }
    }
    // Pairs with the retain in callback(). It comes last because it may destroy the scene, after
    // which no member may be touched.
    release();
}

// Starts the chain again from the configuration, also when it was the review texts that failed;
// the answer returns through callback().
void OpeningScene::onRetry() { AppConfig::getInstance()->requestAppConfig(this); }

void OpeningScene::showConfigError(_e_AppConfigResult_ result) {
    if (AppConfigErrorPopup* popup = AppConfigErrorPopup::create()) {
        // Passing the scene as the receiver is what brings the popup's retry back to onRetry().
        popup->setErrorType(result, this)->show();
    }
}
