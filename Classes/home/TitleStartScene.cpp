// The host's start scene "title EVENT_ID": the title screen as TitleScene::scene builds it,
// -1 for the main story, an event id for that event.
#include "Classes/home/TitleScene.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* titleScene(StorySceneArgs& in) {
    const int event = in.nextInt(-1, 1000000);
    return in.ok() ? TitleScene::scene(event) : nullptr;
}

const bool registered = StorySceneArgs::registerScene("title", "EVENT_ID", titleScene);

}  // namespace
