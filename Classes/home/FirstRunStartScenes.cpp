// The host's start scenes of the first run's screens:
//   "splash"                              the launch's splash;
//   "opening TO_TITLE NO_MOVIE RELOAD"    OpeningScene::scene with the three flags;
//   "lang-select FROM_MENU"               the language screen, first-run (0) or menu (1) form.
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/SplashScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* splashScene(StorySceneArgs&) { return SplashScene::scene(); }

zorvi::Scene* openingScene(StorySceneArgs& in) {
    const bool toTitle = in.nextFlag();
    const bool noMovie = in.nextFlag();
    const bool reload = in.nextFlag();
    return in.ok() ? OpeningScene::scene(toTitle, noMovie, reload) : nullptr;
}

zorvi::Scene* langSelectScene(StorySceneArgs& in) {
    const bool fromMenu = in.nextFlag();
    return in.ok() ? LangSelectScene::scene(fromMenu) : nullptr;
}

const bool registeredSplash = StorySceneArgs::registerScene("splash", "", splashScene);
const bool registeredOpening = StorySceneArgs::registerScene("opening", "TO_TITLE NO_MOVIE RELOAD", openingScene);
const bool registeredLangSelect = StorySceneArgs::registerScene("lang-select", "FROM_MENU", langSelectScene);

}  // namespace
