// The host's start scenes "debug" and "debug-ad": the two debug screens, which no game
// screen opens.
#include "Classes/Debug/DebugAdScene.h"
#include "Classes/Debug/DebugScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* debugScene(StorySceneArgs& in) { return in.ok() ? DebugScene::scene() : nullptr; }
zorvi::Scene* debugAdScene(StorySceneArgs& in) { return in.ok() ? DebugAdScene::scene() : nullptr; }

const bool registeredDebug = StorySceneArgs::registerScene("debug", "", debugScene);
const bool registeredDebugAd = StorySceneArgs::registerScene("debug-ad", "", debugAdScene);

}  // namespace
