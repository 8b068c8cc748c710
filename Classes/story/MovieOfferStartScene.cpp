/*
 * Registers the "movie-offer" scene and runs it from configuration request to movie. Once the
 * scene has finished entering, the layer asks AppConfig for the configuration and is called back
 * with the result. Success opens the offer with this layer as listener, and its play choice
 * reaches AdManager; failure opens the error popup, whose retry sends the same request again.
 */
#include "Classes/story/MovieOfferStartScene.h"

#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/TicketPieceManager.h"
#include "engine/base/Log.h"
#include "engine/director/SceneRegistry.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

// The flag exists for its initialiser, which registers the factory during static initialisation,
// so no other code has to call it.
[[maybe_unused]] const bool kRegistered = [] {
    SceneRegistry::getInstance()->registerFactory(
        "movie-offer", "", [](const std::vector<std::string>& args, std::string& error) -> Scene* {
            if (!args.empty()) {
                error = "movie-offer: no arguments expected";
                return nullptr;
            }
            Scene* built = MovieOfferStartLayer::scene();
            if (!built) error = "movie-offer: the scene cannot be made";
            return built;
        });
    return true;
}();

}  // namespace

Scene* MovieOfferStartLayer::scene() {
    Scene* scene = TitleScene::scene(-1);
    MovieOfferStartLayer* layer = MovieOfferStartLayer::create();
    // Either failure gives null, which the factory above turns into its error text.
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 1, TAG);
    return scene;
}

bool MovieOfferStartLayer::init() { return Layer::init(); }

void MovieOfferStartLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    AppConfig::getInstance()->requestAppConfig(this);
}

void MovieOfferStartLayer::callback(_e_AppConfigResult_ result) {
    log("MovieOfferStartLayer::callback result=%d", static_cast<int>(result));
    if (result != E_APP_CONFIG_RESULT_SUCCESS) {
        // Passing this layer as the callback closes the loop: the popup's retry reaches onRetry,
        // and the new answer comes back to callback, as often as the request fails.
        if (AppConfigErrorPopup* popup = AppConfigErrorPopup::create()) popup->setErrorType(result, this)->show();
        return;
    }
    if (MovieAdConfirmPopup* popup = MovieAdConfirmPopup::create()) {
        popup->setPieceNum(TicketPieceManager::getInstance()->getPieceNum());
        popup->setListener(this);
        popup->show();
    }
}

void MovieOfferStartLayer::onRetry() { AppConfig::getInstance()->requestAppConfig(this); }

void MovieOfferStartLayer::onMoviePlay() { AdManager::getInstance()->showMovieAd(); }
