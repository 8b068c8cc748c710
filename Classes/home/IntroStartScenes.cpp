// The host's start scenes "intro FROM_MENU" (the name entry: 1 the menu's name change, 0 the
// first run, which resets the progress) and "howto FIRST_BOOT" (the how-to screen: 1 as after
// the prologue, 0 as from the menu).
#include "Classes/home/HowtoScene.h"
#include "Classes/home/IntroScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* introScene(StorySceneArgs& in) {
    const bool fromMenu = in.nextFlag();
    return in.ok() ? IntroScene::scene(fromMenu) : nullptr;
}

zorvi::Scene* howtoScene(StorySceneArgs& in) {
    const bool firstBoot = in.nextFlag();
    return in.ok() ? HowtoScene::scene(firstBoot) : nullptr;
}

const bool registeredIntro = StorySceneArgs::registerScene("intro", "FROM_MENU", introScene);
const bool registeredHowto = StorySceneArgs::registerScene("howto", "FIRST_BOOT", howtoScene);

}  // namespace
