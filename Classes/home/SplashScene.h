#pragma once
// The first screen of every launch. It brings the long-lived managers into being: the
// synchronised clock while it is built (its first time request), the daily refill when it
// enters the scene.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class SplashScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10005;

    // A scene holding a new splash layer tagged TAG; null when the layer cannot be made.
    static zorvi::Scene* scene();

    ZORVI_CREATE_FUNC(SplashScene)
    bool init() override;
    void onEnter() override;
};
