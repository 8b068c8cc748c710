/*
 * Maps an event, hero and part to a script folder and chapter, and writes the reading position to
 * the settings store when an episode ends. setInitData must run before play, because the hooks the
 * base layer calls read the ids and part it stores. For an event with sub-events the chapter
 * played is 1 while the real part waits in m_subEventPart. prepareEpisodeEnd has to put it back
 * before the progress, stills and album hooks read m_scenarioNum.
 */
#include "Classes/story/EventStoryScene.h"

#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumStorySelectScene.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/story/StorySceneArgs.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kUsage =
    "EVENT CHARA PART ROUTE EPISODE SCENE LOVE_POINT IS_ALBUM ALBUM_CHARA";

// Columns of an event-map row.
constexpr int kKind = 1;
// A sub-event reads column part + 2, so part 1 uses this column and part 2 uses column 4.
constexpr int kIndex1 = 3;
// Events of one story set have five parts; the April event two sub-events.
constexpr int kStorySetParts = EVENT_PART_NUM;
constexpr int kSubEventParts = SUB_EVENT_NUM;

// An unknown event (null row) counts as not being of this kind, so callers that need the
// difference test the row themselves.
bool isSubEventKind(const int* row) { return row && row[kKind] == 1; }

Scene* sceneFromArgs(StorySceneArgs& in) {
    const int event = in.nextInt(E_EVENT_ID_JANUARY, E_EVENT_ID_DECEMBER);
    const int chara = in.nextInt(E_CHARA_TEPPEI, E_CHARA_PROLOGUE);
    const int part = in.nextInt(1, kStorySetParts);
    const EpisodeArgs e = in.nextEpisodeArgs();
    // The range check above lets parts 1-5 through, so part 3 of an event with sub-events is
    // refused here. in.ok() is tested first so that the map is not consulted with arguments
    // already rejected.
    if (in.ok() && isSubEventKind(getEventMap(event)) && part > kSubEventParts) {
        in.reject("PART of event " + std::to_string(event) + " must be 1-" +
                  std::to_string(kSubEventParts) + ", got '" + std::to_string(part) + "'");
    }
    if (!in.ok()) return nullptr;
    return EventStoryScene::scene(event, chara, part, e.route, e.episode, e.scene, e.lovePoint,
                                  e.isAlbum, e.albumChara);
}

const bool registered = StorySceneArgs::registerScene("event-story", kUsage, sceneFromArgs);

}  // namespace

Scene* EventStoryScene::scene(int event_id, int chara_id, int part, int sub, int story_num,
                              int scene_num, int love_point, bool is_album, int album_chara) {
    return sceneWith<EventStoryScene>(event_id, chara_id, part, sub, story_num, scene_num,
                                      love_point, is_album, album_chara);
}

void EventStoryScene::setInitData(int event_id, int chara_id, int part, int sub, int story_num,
                                  int scene_num, int love_point, bool is_album, int album_chara) {
    m_eventId = event_id;
    m_charaId = chara_id;
    setEpisode(sub, story_num, scene_num, love_point, is_album, album_chara);
    m_scenarioNum = part;
    m_subEventPart = 0;
    // Cleared first, so that an event or part that is not found leaves no folder from an earlier
    // call.
    m_storyType.clear();

    const int* row = getEventMap(event_id);
    if (!row) {
        log("EventStoryScene::setInitData() no event %d", event_id);
    } else if (!isSubEventKind(row)) {
        // A stored index of 0 gives "event1", 4 gives "event5".
        m_storyType = format("event%d", row[kIndex1] + 1);
    } else if (part >= 1 && part <= kSubEventParts) {
        // A sub-event plays as chapter 1 of its own folder; the part comes back at the end.
        m_storyType = format("sub%d", row[part + 2] + 1);
        m_scenarioNum = 1;
        // Non-zero tells prepareEpisodeEnd that a part has to be restored; 0 means m_scenarioNum
        // already holds it.
        m_subEventPart = part;
    } else {
        log("EventStoryScene::setInitData() event %d has no part %d", event_id, part);
    }
}

void EventStoryScene::onClickOk() {
    if (m_isAlbum) {
        gotoAlbumForPrologue();
        return;
    }
    showPrologueEndPopup(3, 0);
}

void EventStoryScene::startAutoTouch() { CommonBridge::startTouchEvent(); }

void EventStoryScene::stopAutoTouch() { CommonBridge::stopTouchEvent(); }

int EventStoryScene::prologueEpisodeNum() const {
    return getEventStoryNum(m_eventId, E_CHARA_PROLOGUE, 1);
}

void EventStoryScene::prepareEpisodeEnd() {
    // m_subEventPart is kept, so a repeated call gives the same result.
    if (m_subEventPart != 0) m_scenarioNum = m_subEventPart;
}

// Marks the episode as read, then stores where reading goes on. If part 2 has 10 episodes,
// finishing episode 4 with sub 0 stores "2,0,5", and finishing episode 10 stores "3,0,1".
bool EventStoryScene::updateStoryStatus(int event_id, int chara_id, int part, int sub,
                                        int story_num) {
    const int* row = getEventMap(event_id);
    // The hero bound guards the index into g_character_names below. Nothing is written when this
    // test fails.
    if (!row || chara_id < 0 || chara_id >= STORY_CHARA_NUM) {
        log("EventStoryScene::updateStoryStatus() no such position %d %d %d %d %d", event_id,
            chara_id, part, sub, story_num);
        return false;
    }
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setIntegerForKey(
        format("story_%d_%s_%d_%d_%d", event_id, g_character_names[chara_id], part, sub, story_num),
        2);
    int nextPart = part;
    int nextEpisode = story_num + 1;
    bool completed = false;
    if (story_num >= getEventStoryNum(event_id, chara_id, part)) {
        const int lastPart = isSubEventKind(row) ? kSubEventParts : kStorySetParts;
        if (part >= lastPart) {
            settings->setIntegerForKey(format("event_story_cleared_flag_%d_%d", event_id, chara_id),
                                       1);
            completed = true;
        }
        nextPart = part + 1;
        nextEpisode = 1;
    }
    settings->setStringForKey(format("event_story_progress_%d_%d", event_id, chara_id),
                              format("%d,%d,%d", nextPart, sub, nextEpisode));
    return completed;
}

bool EventStoryScene::recordEpisodeRead() {
    // Needs the restored part: with chapter 1 still in place, part 2 of a sub-event would be
    // recorded under the keys of part 1.
    return updateStoryStatus(m_eventId, m_charaId, m_scenarioNum, m_scenarioSubNum, m_storyNum);
}

std::string EventStoryScene::openedStills() const {
    return getOpenEventStillNumbers(static_cast<_e_event_id>(m_eventId), m_charaId, m_scenarioNum,
                                    m_scenarioSubNum, m_storyNum);
}

Scene* EventStoryScene::albumStoryListScene() const {
    return EventAlbumStorySelectScene::scene(static_cast<_e_event_id>(m_eventId), m_charaId,
                                             m_scenarioNum, m_scenarioSubNum);
}

Scene* EventStoryScene::prologueAlbumScene() const {
    return EventAlbumScene::scene(static_cast<_e_event_id>(m_eventId), m_albumChara);
}
