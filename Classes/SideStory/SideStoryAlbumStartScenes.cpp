// The host's start scenes of the side-story album: "side-album SIDE HERO MODE" (the hero's
// album of one side story, on the tab "album_old_tab" names), "side-album-tiles SIDE HERO
// CHAPTER PROLOGUE MODE" (the episode tiles of one chapter, or of the prologue when PROLOGUE is
// 1) and "side-album-still SIDE HERO STILL MODE" (the still viewer on one of the hero's stills
// of the side story). MODE is 0 (reached from the list) or 1 (through the character popup).
#include <algorithm>

#include "Classes/SideStory/SideStoryAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumStillDetailScene.h"
#include "Classes/SideStory/SideStoryAlbumStorySelectScene.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

struct SideAndHero {
    _e_side_story_id side;
    int hero;
};

SideAndHero nextSideAndHero(StorySceneArgs& in) {
    const auto side = static_cast<_e_side_story_id>(in.nextInt(0, SIDE_STORY_NUM - 1));
    return {side, in.nextInt(0, STORY_HERO_NUM - 1)};
}

_e_side_story_comefrom_mode nextMode(StorySceneArgs& in) {
    return static_cast<_e_side_story_comefrom_mode>(
        in.nextInt(E_SIDE_STORY_COMEFROM_SIDE_SELECT, E_SIDE_STORY_COMEFROM_CHARA_SELECT));
}

zorvi::Scene* sideAlbumScene(StorySceneArgs& in) {
    const SideAndHero at = nextSideAndHero(in);
    const _e_side_story_comefrom_mode mode = nextMode(in);
    return in.ok() ? SideStoryAlbumScene::scene(at.side, at.hero, mode) : nullptr;
}

zorvi::Scene* sideAlbumTilesScene(StorySceneArgs& in) {
    const SideAndHero at = nextSideAndHero(in);
    const int chapter = in.nextInt(1, SIDE_STORY_CHAPTER_MAX);
    const bool prologue = in.nextInt(0, 1) == 1;
    const _e_side_story_comefrom_mode mode = nextMode(in);
    return in.ok() ? SideStoryAlbumStorySelectScene::scene(at.side, at.hero, chapter, prologue, mode) : nullptr;
}

zorvi::Scene* sideAlbumStillScene(StorySceneArgs& in) {
    // The host skips the launch, which makes the language and with it the pictures' search
    // path; the still is found through that path.
    LanguageManager::getInstance();
    const SideAndHero at = nextSideAndHero(in);
    const int still = in.nextInt(1, in.ok() ? std::max(1, g_side_story_still_num[at.hero][at.side]) : 1);
    const _e_side_story_comefrom_mode mode = nextMode(in);
    return in.ok() ? SideStoryAlbumStillDetailScene::scene(at.side, at.hero, still, mode) : nullptr;
}

const bool registeredAlbum = StorySceneArgs::registerScene("side-album", "SIDE HERO MODE", sideAlbumScene);
const bool registeredTiles =
    StorySceneArgs::registerScene("side-album-tiles", "SIDE HERO CHAPTER PROLOGUE MODE", sideAlbumTilesScene);
const bool registeredStill =
    StorySceneArgs::registerScene("side-album-still", "SIDE HERO STILL MODE", sideAlbumStillScene);

}  // namespace
