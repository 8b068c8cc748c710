// The host's start scenes of the main album: "album CHARACTER" (the hero's album, on the tab
// "album_old_tab" names) and "album-tiles CHARACTER CHAPTER ROUTE" (the episode tiles of one
// chapter; routes 2 and 3 only in chapter 20).
#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/AlbumStorySelectScene.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

zorvi::Scene* albumScene(StorySceneArgs& in) {
    const int chara = in.nextInt(0, STORY_HERO_NUM - 1);
    return in.ok() ? AlbumScene::scene(chara) : nullptr;
}

zorvi::Scene* albumTilesScene(StorySceneArgs& in) {
    const int chara = in.nextInt(0, STORY_HERO_NUM - 1);
    const int chapter = in.nextInt(1, STORY_CHAPTER_MAX);
    const int route = in.nextInt(1, STORY_ROUTE_MAX);
    if (in.ok() && chapter != STORY_CHAPTER_MAX && route != 1) in.reject("only chapter 20 has routes 2 and 3");
    return in.ok() ? AlbumStorySelectScene::scene(chara, chapter, route) : nullptr;
}

const bool registeredAlbum = StorySceneArgs::registerScene("album", "CHARACTER", albumScene);
const bool registeredTiles =
    StorySceneArgs::registerScene("album-tiles", "CHARACTER CHAPTER ROUTE", albumTilesScene);

}  // namespace
