#pragma once
// The first screen of every launch: "Common/splash.png" at the centre while the long-lived
// managers come into being, then, one second after its enter transition, the language choice
// (no language chosen yet) or the start page, through a 0.5 s fade.
//
// Building it reloads the owned hearts and creates the synchronised clock (its first time
// request); entering creates, in this order, the daily refill, the event calendar, the
// side-story ticket pieces and the side-story reward movies. Only the first nextScene leaves;
// later calls log and do nothing. No buttons, no back key.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class SplashScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10005;
    static constexpr int PICTURE_TAG = 100;
    static constexpr float DELAY = 1.0f;
    static constexpr float FADE_DURATION = 0.5f;

    // A scene holding a new splash layer tagged TAG; null when the layer cannot be made.
    static zorvi::Scene* scene();

    ZORVI_CREATE_FUNC(SplashScene)
    ~SplashScene() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // The one-shot timer's callback; the elapsed time is ignored.
    void nextScene(float dt);

    bool isAlreadyStart() const { return m_isAlreadyStart; }

private:
    bool m_isAlreadyStart = false;
};
