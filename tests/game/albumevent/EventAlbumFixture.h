#pragma once
// Shared set-up of the event album tests: the album list fixture with event story records and
// a look at the event story scene a fade leads to.
#include <string>

#include "Classes/AlbumEvent/EventAlbumKeys.h"
#include "Classes/story/EventStoryScene.h"
#include "tests/game/album/AlbumListFixture.h"

namespace album_event_test {

class EventAlbumFixture : public album_test::AlbumListFixture {
protected:
    static void setEventRecord(int event, int chara, int part, int episode, int record) {
        settings()->setIntegerForKey(makeEventStoryStatusKey(event, g_character_names[chara], part, 1, episode),
                                     record);
    }
    static EventStoryScene* storyOf(const Fade& fade) { return dynamic_cast<EventStoryScene*>(fade.layer); }

    // The arguments an event story scene was made with, as one text:
    // "event chara part route episode scene love album albumChara" (part: the sub-event for April).
    static std::string argsOf(const EventStoryScene* story) {
        if (!story) return "(none)";
        const int part = story->getSubEventPart() ? story->getSubEventPart() : story->getScenarioNum();
        return std::to_string(story->getEventId()) + " " + std::to_string(story->getCharaId()) + " " +
               std::to_string(part) + " " + std::to_string(story->getScenarioSubNum()) + " " +
               std::to_string(story->getStoryNum()) + " " + std::to_string(story->getSceneNum()) + " " +
               std::to_string(story->getLovePoint()) + " " + (story->isAlbum() ? "true" : "false") + " " +
               std::to_string(story->getAlbumChara());
    }
};

}  // namespace album_event_test
