// The host's start scenes of the event album: "event-album EVENT HERO" (the hero's album of
// one event, on the tab "album_old_tab" names), "event-album-tiles EVENT HERO PART ROUTE" (the
// episode tiles of one part; parts 1-2 for the event made of sub-events, route 1) and
// "event-album-still EVENT HERO STILL" (the still viewer on one of the hero's event stills).
#include <algorithm>
#include <string>

#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumStillDetailScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"

namespace {

constexpr int kKind = 1;
constexpr int kCount = 2;

_e_event_id nextEvent(StorySceneArgs& in) {
    return static_cast<_e_event_id>(in.nextInt(E_EVENT_ID_JANUARY, E_EVENT_ID_DECEMBER));
}

zorvi::Scene* eventAlbumScene(StorySceneArgs& in) {
    const _e_event_id event = nextEvent(in);
    const int hero = in.nextInt(0, STORY_HERO_NUM - 1);
    return in.ok() ? EventAlbumScene::scene(event, hero) : nullptr;
}

zorvi::Scene* eventAlbumTilesScene(StorySceneArgs& in) {
    const _e_event_id event = nextEvent(in);
    const int hero = in.nextInt(0, STORY_HERO_NUM - 1);
    const int part = in.nextInt(1, EVENT_PART_NUM);
    const int route = in.nextInt(1, 1);
    if (in.ok()) {
        const int* map = getEventMap(event);
        if (map && map[kKind] == 1 && part > map[kCount]) {
            in.reject("PART of event " + std::to_string(event) + " must be 1-" + std::to_string(map[kCount]) +
                      ", got '" + std::to_string(part) + "'");
        }
    }
    return in.ok() ? EventAlbumStorySelectScene::scene(event, hero, part, route) : nullptr;
}

zorvi::Scene* eventAlbumStillScene(StorySceneArgs& in) {
    // The host skips the launch, which makes the language and with it the pictures' search
    // path; the still is found through that path.
    LanguageManager::getInstance();
    const _e_event_id event = nextEvent(in);
    const int hero = in.nextInt(0, STORY_HERO_NUM - 1);
    const int still = in.nextInt(1, in.ok() ? std::max(1, getEventStillNum(event, hero)) : 1);
    return in.ok() ? EventAlbumStillDetailScene::scene(event, hero, still) : nullptr;
}

const bool registeredAlbum = StorySceneArgs::registerScene("event-album", "EVENT HERO", eventAlbumScene);
const bool registeredTiles =
    StorySceneArgs::registerScene("event-album-tiles", "EVENT HERO PART ROUTE", eventAlbumTilesScene);
const bool registeredStill =
    StorySceneArgs::registerScene("event-album-still", "EVENT HERO STILL", eventAlbumStillScene);

}  // namespace
