#pragma once
// The host's `--start-scene movie-offer`: the main story's title scene with a layer that
// fetches the remote configuration as the start page does (a failure shows AppConfigErrorPopup,
// whose retry asks again), then opens the reward-movie offer with the heart pieces owned and
// itself as the listener, as the title screen's movie button does. Play starts the movie
// through AdManager::showMovieAd.
#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigErrorPopup.h"
#include "Classes/story/MovieAdConfirmPopupListener.h"
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class MovieOfferStartLayer : public zorvi::Layer,
                             public AppConfigResultCallBack,
                             public AppConfigErrorPopupCallBack,
                             public MovieAdConfirmPopupListener {
public:
    static constexpr int TAG = 10101;

    // TitleScene::scene(-1) with a new layer tagged TAG on top; null when either cannot be made.
    static zorvi::Scene* scene();

    ZORVI_CREATE_FUNC(MovieOfferStartLayer)
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void callback(_e_AppConfigResult_ result) override;
    void onRetry() override;
    void onMoviePlay() override;
};
