#pragma once
// The transfer screen, reached from the start page's transfer button. So far it offers its
// way back: the back button and the back key raise a request that the per-frame update acts
// on, only while no transfer request runs (TakeoverManager::getState() 0), by fading to a
// fresh start page; a request made while one runs is dropped. The panels for registering and
// fetching progress come with the transfer work.
//
// Rendering thread only.
#include "engine/scene/Layer.h"

namespace zorvi {
class Scene;
}

class TakeoverScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10014;
    static constexpr float FADE_DURATION = 0.5f;

    // No ID and password popup of a transfer screen is open (true at start; not reset when a
    // new screen is built).
    static bool is_front;
    // Raised by the transfer manager when the player closes the "transfer done" result: the
    // screen dismisses its ID and password popup at its next frame.
    static bool req_remove_IDPass_popup;

    // A scene holding a new transfer layer tagged TAG; the scene stays empty when the layer
    // cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(TakeoverScene)

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    void onClickBack(zorvi::Ref* sender);

private:
    bool m_backRequested = false;
};
