#pragma once
// A layer of menu items that turns taps into item activations.
//
// A new menu is at (0, 0) and holds its items where they are (a new item sits at (0, 0), the
// menu's origin). Like every layer its position is its bottom-left corner, its content size is
// the window's and it scales and rotates around its anchor point (the centre of that size);
// give it another content size or anchor point to scale it around another point.
//
// Touches: the menu is a targeted, swallowing touch delegate at priority -128
// (DEFAULT_TOUCH_PRIORITY) while it is running; setTouchPriority changes that, also while it
// runs. It claims a touch only when the menu is enabled and the touch lands on an item child
// that is enabled, has a size and is visible together with all its ancestors; otherwise the
// touch goes on to the handlers below. Items are tried topmost first (reverse draw order).
// While a touch is claimed: moving off the item calls its unselected(), moving onto an item
// (back onto it, or onto another one) calls selected(); the end calls unselected() and then,
// when the touch ends on that same item while it and the menu are still enabled, activate().
// A cancel, or the menu leaving the scene, calls unselected(). One touch at a time: others are
// not claimed while one is tracked.
//
// setTouchEnabled(false) switches the menu's own touch handling off (its items can still be
// hit-tested and activated by someone else).
//
// Lifetime: the item is held during its hooks and its activate(), and the menu during its touch
// callbacks, so a callback may remove the menu or the screen it is on.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"

namespace zorvi {

class MenuItem;

class Menu : public Layer {
public:
    static constexpr int DEFAULT_TOUCH_PRIORITY = -128;

    ZORVI_CREATE_FUNC(Menu)
    static Menu* create(MenuItem* item) { return createWithItems({item}); }
    static Menu* createWithItems(const std::vector<MenuItem*>& items) {
        return createAutoreleased<Menu>(items);
    }

    bool init() override;
    // Null items are logged and skipped.
    bool init(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item child under the window point, topmost first, or null.
    MenuItem* itemForWindowPoint(const Vec2& windowPoint) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    // Leaving the dispatcher (the menu leaves the scene, or its touches are switched off)
    // drops the tracked touch, unselecting its item.
    void unregisterWithTouchDispatcher() override;

private:
    // Lets go of the tracked touch, unselecting its item.
    void stopTracking();

    bool enabled_ = true;
    RefPtr<Touch> tracked_;  // the claimed touch
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace zorvi
