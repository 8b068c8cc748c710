#pragma once
// A node that can take touches and the back key, the base of the game's screens and popups.
//
// Touches: setTouchEnabled(true) registers the layer with the director's touch dispatcher
// while it is running (on entering, or at once when it already runs) and unregisters it on
// leaving. By default the layer is a targeted delegate (one touch at a time) at priority 0
// that swallows the touches it claims; onTouchBegan answers false unless overridden.
// Subclasses that register differently override registerWithTouchDispatcher. The layer
// registers before its children enter, so children registering on entering (menus) are newer
// and are asked first among equal priorities.
//
// The back key: setKeypadEnabled(true) registers the layer with the keypad dispatcher while it
// is running; keyBackClicked is called for each press.
//
// A layer's position is its bottom-left corner (it ignores its anchor point for position); it
// is the size of the window unless given another size.
#include "engine/input/KeypadDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace zorvi {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    enum class TouchMode { OneByOne, AllAtOnce };
    static constexpr int DEFAULT_TOUCH_PRIORITY = 0;

    ZORVI_CREATE_FUNC(Layer)
    bool init() override;

    void onEnter() override;
    void onExit() override;

    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Changing the mode or swallowing while registered registers the layer again (it becomes
    // the newest among its priority); changing the priority keeps its place.
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

private:
    void reregister();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::OneByOne;
    int touchPriority_ = DEFAULT_TOUCH_PRIORITY;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

}  // namespace zorvi
