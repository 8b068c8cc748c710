// Start scenes of the host (`--start-scene`) for the heart popups, each on the main story's
// title screen and opening its popup as the title screen will:
//   refill              the heart refill, created and shown once the title is running;
//   ending-select HERO  the ending choice of hero 0-3, added to the title at z 1000.
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/StorySceneArgs.h"
#include "Classes/story/StorySelectModalLayer.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

constexpr int kEndingSelectZ = 1000;

Node* titleLayer(Scene* scene) { return scene ? scene->getChildByTag(TitleScene::TAG) : nullptr; }

Scene* refillScene(StorySceneArgs& in) {
    if (!in.ok()) return nullptr;
    Scene* scene = TitleScene::scene(-1);
    Node* title = titleLayer(scene);
    if (!title) return nullptr;
    // show() attaches to the running scene, which this one becomes at its first frame.
    title->scheduleOnce(
        [](float) {
            if (HeartRefreshSelectModalLayer* refill = HeartRefreshSelectModalLayer::create()) refill->show();
        },
        0, "open_refill");
    return scene;
}

Scene* endingSelectScene(StorySceneArgs& in) {
    const int hero = in.nextInt(E_CHARA_TEPPEI, E_CHARA_NAOMI);
    if (!in.ok()) return nullptr;
    Scene* scene = TitleScene::scene(-1);
    Node* title = titleLayer(scene);
    StorySelectModalLayer* select = StorySelectModalLayer::create(hero);
    if (!title || !select) return nullptr;
    select->setRecollection(false);
    title->addChild(select, kEndingSelectZ);
    select->exec();
    return scene;
}

const bool registeredRefill = StorySceneArgs::registerScene("refill", "", refillScene);
const bool registeredEndingSelect = StorySceneArgs::registerScene("ending-select", "HERO", endingSelectScene);

}  // namespace
