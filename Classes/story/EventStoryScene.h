#pragma once
// The event-story layer: plays one episode of a monthly event story, or an event's prologue,
// through the scenario scripts, and records its end under the event's keys. It differs from
// the main story (StoryScene) in:
// - the script folder: "event%d" (the event's story set + 1) with the part as chapter for an
//   event of one story set, "sub%d" (the sub-event's row + 1) with chapter 1 for the April
//   event, whose two sub-events are played as parts 1 and 2;
// - the message size, 24 (design units);
// - StartAutoTouch and StopAutoTouch, which ask the Java side for automatic touches;
// - the prologue's length (getEventStoryNum(event, 4, 1)), and its end (normal play: the
//   prologue-end popup at once, added to the running scene; replay: the event album);
// - the keys "story_%d_%s_%d_%d_%d", "event_story_progress_%d_%d" and
//   "event_story_cleared_flag_%d_%d"; the event's stills; the popups, album lists and title
//   screen of the event.
// Nothing runs per frame.
#include <string>

#include "Classes/story/RecordedStoryLayer.h"

namespace zorvi {
class Scene;
}

class EventStoryScene : public RecordedStoryLayer {
public:
    static zorvi::Scene* scene(int event_id, int chara_id, int part, int sub, int story_num,
                               int scene_num, int love_point, bool is_album, int album_chara);

    ZORVI_CREATE_FUNC(EventStoryScene)
    // Also derives the script folder and the chapter from the event's row of the event map;
    // an event or part the map does not know leaves an empty folder (logged).
    void setInitData(int event_id, int chara_id, int part, int sub, int story_num, int scene_num,
                     int love_point, bool is_album, int album_chara);

    void onClickOk() override;
    void startAutoTouch() override;
    void stopAutoTouch() override;

    // Writes status 2 and the next position; true when the event's last part was completed
    // (its cleared flag set). After the last part the progress points one part past it.
    bool updateStoryStatus(int event_id, int chara_id, int part, int sub, int story_num);

    int getEventId() const { return m_eventId; }
    int getSubEventPart() const { return m_subEventPart; }

protected:
    float messageFontSize() const override { return 24; }
    int prologueEpisodeNum() const override;
    int endEventId() const override { return m_eventId; }
    void prepareEpisodeEnd() override;
    bool recordEpisodeRead() override;
    std::string openedStills() const override;
    zorvi::Scene* albumStoryListScene() const override;
    zorvi::Scene* prologueAlbumScene() const override;

private:
    int m_eventId = 0;
    int m_subEventPart = 0;  // April's sub-event played, 0 for an event of one story set
};
