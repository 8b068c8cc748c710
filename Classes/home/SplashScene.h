#pragma once
// The first screen of every launch.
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
};
