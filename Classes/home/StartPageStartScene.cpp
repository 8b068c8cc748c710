// The host's start scene "start-page": the start page as StartPageScene::scene builds it.
#include "Classes/home/StartPageScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* startPageScene(StorySceneArgs& in) { return in.ok() ? StartPageScene::scene() : nullptr; }

const bool registered = StorySceneArgs::registerScene("start-page", "", startPageScene);

}  // namespace
