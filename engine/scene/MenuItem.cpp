#include "engine/scene/MenuItem.h"

namespace zorvi {

MenuItem::~MenuItem() {
    if (targetHeld_) target_->release();
}

bool MenuItem::init() { return init(MenuCallback(), nullptr); }

bool MenuItem::init(const MenuCallback& callback, Ref* target) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // An item's opacity and colour reach its pictures.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setCallback(callback, target);
    return true;
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> self(this);
    RefPtr<Ref> target(target_);
    // A copy: the callback may replace itself.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

void MenuItem::setCallback(const MenuCallback& callback, Ref* target) {
    callback_ = callback;
    if (target == target_) return;
    if (targetHeld_) {
        // Handed to the pool rather than released: the old target may be what is calling us.
        target_->autorelease();
        targetHeld_ = false;
    }
    target_ = target;
    if (target_ && isRunning()) {
        target_->retain();
        targetHeld_ = true;
    }
}

void MenuItem::onEnter() {
    Node::onEnter();
    if (target_ && !targetHeld_) {
        target_->retain();
        targetHeld_ = true;
    }
}

void MenuItem::onExit() {
    Node::onExit();
    if (targetHeld_) {
        // The target is often an ancestor that is itself in the middle of leaving: let go of
        // it at the end of the frame, not under its feet.
        target_->autorelease();
        targetHeld_ = false;
    }
}

}  // namespace zorvi
