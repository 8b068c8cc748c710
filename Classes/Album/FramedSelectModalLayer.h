#pragma once
// The framed selector popup the album's choices share: a modal layer that, while it is in the
// scene graph, takes every touch at priority -128 and swallows it (its own buttons, registered
// later at the same priority, are asked first), over a black backdrop at alpha 128.
//
// openWindow(height) builds the window: a transparent colour layer 564 wide (design units x k)
// centred on the screen, with the top piece, the bottom piece and the stretched body, added at
// z 100 with tag 100 and scaling in from 0 over 0.2 s. The popup's own header and buttons are
// made when it is shown and held (hold, holdButton, holdCloseButton); only when the scale-in
// ends (initAnimationEndCallback) are they added to the window (at z 1 unless held higher), in
// the order held, so the window is empty until then. A held node with a tag replaces a child
// of the window under that tag (logged "xxxxxxxxxxx <tag>"). Positions inside the window are
// the window's own (its centre is (282, height / 2) x k).
//
// The touch registration is the layer's own switch, which the engine drops when the layer
// leaves the running tree: a popup left under a replaced screen is freed with it. Handlers
// that remove the popup run inside its own button, whose item keeps the popup alive until
// the handler returns. Icon advert: hidden after the enter transition, shown on leaving.
#include <vector>

#include "Classes/foundation/CustomMenu.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

class FramedSelectModalLayer : public zorvi::Layer {
public:
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr int WINDOW_TAG = 100;
    static constexpr float SCALE_IN_DURATION = 0.2f;
    static constexpr int WINDOW_WIDTH = 564;
    static constexpr int NO_TAG = -1;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Claims every touch.
    bool onTouchBegan(zorvi::Touch* touch) override;

    zorvi::Node* getWindow() const { return getChildByTag(WINDOW_TAG); }

    // The end of the scale-in: the held content goes into the window.
    void initAnimationEndCallback(zorvi::Ref* sender);
    // Cancel sound; the layer leaves its parent with clean-up and stops taking touches.
    void onCloseCallback(zorvi::Ref* sender);

protected:
    // Builds and shows the window of that design height; the held content follows the scale-in.
    void openWindow(int height);
    // Holds `node` for the window, centred at (x, y) design units of it, to be added at z `z`;
    // null is skipped. Without `tag` the node keeps its own.
    void hold(zorvi::Node* node, float x, float y, int tag = NO_TAG, int z = 1);
    // A one-picture button calling `handler` with its item as sender, held like hold();
    // `itemTag` tags the item. Null when the picture cannot be loaded.
    CustomMenu* holdButton(const std::string& picture, float x, float y, const zorvi::MenuCallback& handler,
                           int itemTag = NO_TAG);
    // The same with the veil press feedback of that colour instead of the shrinking.
    CustomMenu* holdButton(const std::string& picture, float x, float y, const zorvi::MenuCallback& handler,
                           const zorvi::Color4B& veil, int itemTag = NO_TAG);
    // The close cross "Common/btn_x_close.png" at the window's top right, (554, height - 6),
    // calling onCloseCallback.
    void holdCloseButton();
    // Stops taking touches and leaves the parent with clean-up.
    void close();
    // Adds the next popup to this layer's parent at z 1000; false when either is missing.
    bool addToParent(zorvi::Node* popup);

    float m_scale = 1.0f;  // k = window width / 640
    zorvi::Size m_winSize;
    int m_windowHeight = 0;  // design units, from openWindow

private:
    struct Held {
        zorvi::RefPtr<zorvi::Node> node;
        zorvi::Vec2 at;  // design units of the window
        int tag;
        int z;
    };
    CustomMenu* holdMenu(CustomMenu* button, float x, float y, int itemTag);

    std::vector<Held> m_held;
};
