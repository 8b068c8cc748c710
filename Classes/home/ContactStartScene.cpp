// The host's start scene "contact": the contact screen as ContactScene::scene builds it.
#include "Classes/home/ContactScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* contactScene(StorySceneArgs& in) { return in.ok() ? ContactScene::scene() : nullptr; }

const bool registered = StorySceneArgs::registerScene("contact", "", contactScene);

}  // namespace
