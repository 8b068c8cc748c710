#pragma once
// The title screen, the hub every story returns to. Only its scene factory and its layer tag
// exist yet; the screen itself comes with the home screens.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class TitleScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10000;

    // A scene holding a new title layer tagged TAG, for the main story (event_id -1) or for
    // the event `event_id`. Logs "TitleScene::scene(%d)".
    static zorvi::Scene* scene(int event_id);

    ZORVI_CREATE_FUNC(TitleScene)

    int getEventId() const { return event_id_; }

private:
    int event_id_ = -1;
};
