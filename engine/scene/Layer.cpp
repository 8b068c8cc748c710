/*
 * Keeps a layer's touch and key registrations in step with whether it is running. The setters
 * record the wish in a field; onEnter and onExit carry it out at the director's dispatchers, and a
 * setter does so itself when the layer already runs. Mode and swallowing are passed on
 * registration, so changing them removes and adds the layer again, while a priority is changed in
 * place.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace zorvi {

namespace {
TouchDispatcher* touchDispatcher() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher* keypadDispatcher() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

void Layer::onEnter() {
    if (touchEnabled_) registerWithTouchDispatcher();
    if (keypadEnabled_) keypadDispatcher()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterWithTouchDispatcher();
    if (keypadEnabled_) keypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::registerWithTouchDispatcher() {
    if (touchMode_ == TouchMode::AllAtOnce) {
        touchDispatcher()->addStandardDelegate(this, touchPriority_);
    } else {
        // Swallowing is passed in this mode alone; the all-at-once registration does not take it.
        touchDispatcher()->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterWithTouchDispatcher() { touchDispatcher()->removeDelegate(this); }

void Layer::reregister() {
    // The changed field already holds its new value here, so an override of
    // unregisterWithTouchDispatcher cannot learn the old mode from it.
    if (touchEnabled_ && isRunning()) {
        unregisterWithTouchDispatcher();
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    // When not running, the stored flag is enough: onEnter reads it later, and registering here as
    // well would add the layer twice.
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregister();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    // Keeps the layer's place among equal priorities.
    if (touchEnabled_ && isRunning()) touchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregister();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    // Same rule as for touches: onEnter and onExit act on the flag for a layer that is not
    // running.
    if (!isRunning()) return;
    if (enabled) {
        keypadDispatcher()->addDelegate(this);
    } else {
        keypadDispatcher()->removeDelegate(this);
    }
}

}  // namespace zorvi
