#pragma once
// The framed selector popup the album's choices share: a modal layer that, while it is in the
// scene graph, takes every touch at priority -128 and swallows it (its own buttons, registered
// later at the same priority, are asked first), over a black backdrop at alpha 128.
//
// openWindow(height) builds the window: a transparent colour layer 564 wide (design units x k)
// centred on the screen, with the top piece, the bottom piece and the stretched body, added at
// z 100 with tag 100 and scaling in from 0 over 0.2 s; only when the scale-in ends does
// fillWindow(window) add the popup's own content, so the window is empty until then. Positions
// inside the window are the window's own (its centre is (282, height / 2) x k).
//
// The touch registration is the layer's own switch, which the engine drops when the layer
// leaves the running tree. Icon advert: hidden after the enter transition, shown on leaving.
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

class FramedSelectModalLayer : public zorvi::Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int WINDOW_TAG = 100;
    static constexpr float SCALE_IN_DURATION = 0.2f;
    static constexpr int WINDOW_WIDTH = 564;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Claims every touch.
    bool onTouchBegan(zorvi::Touch* touch) override;

    zorvi::Node* getWindow() const { return getChildByTag(WINDOW_TAG); }

protected:
    // Builds and shows the window of that design height; the content follows the scale-in.
    void openWindow(int height);
    virtual void fillWindow(zorvi::Node* window) = 0;
    // Adds `node` centred at (x, y) design units of the window at z 1.
    void place(zorvi::Node* window, zorvi::Node* node, float x, float y);
    // The close cross "Common/btn_x_close.png" centred at (x, y) design units of the window.
    void addCloseButton(zorvi::Node* window, float x, float y);
    // Cancel sound; the layer leaves its parent with clean-up and stops taking touches.
    void onCloseCallback(zorvi::Ref* sender);
    // Stops taking touches and leaves the parent with clean-up.
    void close();

    float m_scale = 1.0f;  // k = window width / 640
    zorvi::Size m_winSize;
};
