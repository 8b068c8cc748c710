// The host's start scene "album-still CHARACTER STILL": the main album's still viewer of hero
// CHARACTER (0-3) on still STILL (1 to the hero's still count).
#include "Classes/Album/AlbumStillDetailScene.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* albumStillScene(StorySceneArgs& in) {
    // The host skips the launch, which makes the language and with it the pictures' search
    // path; the still is found through that path.
    LanguageManager::getInstance();
    const int chara = in.nextInt(E_CHARA_TEPPEI, E_CHARA_NAOMI);
    const int still = in.nextInt(1, in.ok() ? g_still_num[chara] : 1);
    return in.ok() ? AlbumStillDetailScene::scene(chara, still) : nullptr;
}

const bool registered = StorySceneArgs::registerScene("album-still", "CHARACTER STILL", albumStillScene);

}  // namespace
