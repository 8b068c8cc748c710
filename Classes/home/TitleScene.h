#pragma once
// The title screen: the hub every story returns to. Its content is built by the home screens;
// here it is the layer and the scene factory the other screens go through.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class TitleScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10000;

    // The heart-shop button flashes; the shop clears it once it lists its products.
    static bool isShopBtnFlash;

    // A new scene holding the title layer. event_id -1: the main story's title; an event id:
    // that event's title. Logs "TitleScene::scene(%d)".
    static zorvi::Scene* scene(int event_id);

    int getEventId() const { return m_eventId; }

private:
    int m_eventId = -1;
};
