#pragma once
// The base of the items a Menu holds: an enabled flag, a selected state and a callback that
// fires when a press ends on the item.
//
// The menu drives the three hooks: selected() when the finger goes down on the item or moves
// back onto it, unselected() when it leaves the item or the press ends, and activate() when
// the press ends on the item. Subclasses override them for press feedback and call the base.
// The base activate() calls the callback with the item as sender, only while enabled.
//
// The item's anchor point is its centre. It takes touches on its rectangle (0, 0, content
// size); an item without width or height cannot be hit.
//
// Callback and target. The callback is a std::function; the optional target is the object it
// works on (the screen whose member function it calls). The target is retained while the
// item is in the running tree and during each call, so a callback never runs on a dead
// target, and it is not retained otherwise, so a screen that holds its own buttons does not
// keep itself alive through them. Out of the running tree the target is not held: whoever keeps
// an item outside the tree keeps its target alive as well. The item itself is also held during
// its activate(): the callback may remove the item's menu, or the whole screen.
//
// Render thread only.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace zorvi {

using MenuCallback = std::function<void(Ref* sender)>;

// A member function of `target` as a menu callback: menuSelector(this, &TitleLayer::onStart).
template <class T>
MenuCallback menuSelector(T* target, void (T::*method)(Ref* sender)) {
    return [target, method](Ref* sender) { (target->*method)(sender); };
}

class MenuItem : public Node {
public:
    ZORVI_CREATE_FUNC(MenuItem)
    static MenuItem* create(const MenuCallback& callback, Ref* target = nullptr) {
        return createAutoreleased<MenuItem>(callback, target);
    }
    ~MenuItem() override;

    bool init() override;
    bool init(const MenuCallback& callback, Ref* target = nullptr);

    virtual void selected();
    virtual void unselected();
    virtual void activate();

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Replaces the callback and the target.
    void setCallback(const MenuCallback& callback, Ref* target = nullptr);
    Ref* getTarget() const { return target_; }

    void onEnter() override;
    void onExit() override;

private:
    MenuCallback callback_;
    Ref* target_ = nullptr;  // retained while running (targetHeld_)
    bool targetHeld_ = false;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace zorvi
