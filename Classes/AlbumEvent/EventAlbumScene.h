#pragma once
// The event album of one event and hero. Its content is built by the album screens; here it is
// the layer and the scene factory.
#include "Classes/foundation/StoryTables.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class EventAlbumScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10006;

    // Logs "EventAlbumScene::scene(%d, %d)".
    static zorvi::Scene* scene(_e_event_id event_id, int chara_id);

    _e_event_id getEventId() const { return m_eventId; }
    int getCharaId() const { return m_charaId; }

private:
    _e_event_id m_eventId = E_EVENT_ID_JANUARY;
    int m_charaId = 0;
};
