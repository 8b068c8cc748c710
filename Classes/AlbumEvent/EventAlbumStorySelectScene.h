#pragma once
// The event album's episode tiles of one part. Its content is built by the album screens;
// here it is the layer and the scene factory.
#include "Classes/foundation/StoryTables.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class EventAlbumStorySelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10008;

    // Logs "EventAlbumStorySelectScene::scene(%d, %d, %d, %d)".
    static zorvi::Scene* scene(_e_event_id event_id, int chara_id, int part, int route);

    _e_event_id getEventId() const { return m_eventId; }
    int getCharaId() const { return m_charaId; }
    int getPart() const { return m_part; }
    int getRoute() const { return m_route; }

private:
    _e_event_id m_eventId = E_EVENT_ID_JANUARY;
    int m_charaId = 0;
    int m_part = 1;
    int m_route = 1;
};
