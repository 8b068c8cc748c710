#pragma once
// The opening: between the start page and the game.
//
// Movie mode: the Java side plays the opening movie (skippable only on the way to the title)
// while the picture-pack manager checks the pack list and fetches what is missing; the
// adverts are prepared on the way. No-movie mode (after a language change, from the how-to
// screen's re-download): no movie, no adverts, a forced download of every pack; with
// reloadConfig the configuration and the review texts are fetched first.
//
// Once the movie is over (isMovieEnd) and every pack is present ("key_dl_simage"), the scene
// fades to the title of the current mode (toTitle) or to first-run name entry. While packs are
// fetched a loading view (tag 100) shows a bar, a percentage with dots and the manager's
// status line; a view that exists gets one frame at "100%" before the fade. While the
// manager's error popup is up the bar shows 0 %.
//
// Threads: the entry point `openingMovieEnd` raises isMovieEnd (release) on the Java side's
// thread through onOpeningMovieEnd; the per-frame update reads it (acquire). Everything else
// runs on the rendering thread.
#include <atomic>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigErrorPopup.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "engine/scene/Layer.h"

namespace zorvi {
class Label;
class ProgressTimer;
class Scene;
}  // namespace zorvi

class OpeningScene : public zorvi::Layer,
                     public AppConfigResultCallBack,
                     public AppConfigErrorPopupCallBack,
                     public ReviewMsgResponseCallback {
public:
    static constexpr int TAG = 10009;
    static constexpr int LOADING_TAG = 100;
    static constexpr float FADE_DURATION = 0.5f;

    // The opening movie is over (or no movie is played).
    static std::atomic<bool> isMovieEnd;

    // Logs "OpeningScene::onOpeningMovieEnd()" and raises isMovieEnd. Any thread.
    static void onOpeningMovieEnd();

    // A new scene holding a new opening layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene(bool toTitle, bool noMovie, bool reloadConfig);
    static OpeningScene* create(bool toTitle, bool noMovie, bool reloadConfig);
    bool init(bool toTitle, bool noMovie, bool reloadConfig);

    ~OpeningScene() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The reload path's configuration result.
    void callback(_e_AppConfigResult_ result) override;
    // The configuration error popup's retry.
    void onRetry() override;
    // The reload path's review texts.
    void onReviewMsgGetResult(bool succeeded) override;

    bool isToTitle() const { return m_toTitle; }
    bool isNoMovie() const { return m_noMovie; }
    zorvi::ProgressTimer* getProgressBar() const { return m_progressBar; }
    zorvi::Label* getPercentLabel() const { return m_percentLabel; }
    zorvi::Label* getStatusLabel() const { return m_statusLabel; }

private:
    // Fades to the title of the current mode or to first-run name entry.
    void leave();
    void buildLoadingView();
    void showConfigError(_e_AppConfigResult_ result);

    float m_scale = 1.0f;
    bool m_toTitle = false;
    zorvi::ProgressTimer* m_progressBar = nullptr;  // children of the loading view
    zorvi::Label* m_percentLabel = nullptr;
    zorvi::Label* m_statusLabel = nullptr;
    bool m_noMovie = false;
    bool m_reloadConfig = false;
    // The review list keeps a plain pointer to its receiver: the scene holds itself until the
    // answer has come.
    bool m_waitingReview = false;

    static int s_dotCount;
};
