/*
 * Sets a progress timer's percentage by linear interpolation between two values. The start looks
 * up the timer and stop() drops it, so updates outside a run, or on another kind of node, change
 * nothing.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"

namespace zorvi {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    if (!timer_) {
        log("ProgressFromTo: target %s is not a progress timer; nothing to change",
            target ? target->getClassName().c_str() : "(none)");
    }
}

void ProgressFromTo::update(float t) {
    // At t = 1 the end value is used as given, since the interpolated sum could miss it by a
    // rounding error.
    if (timer_) timer_->setPercentage(t == 1 ? to_ : from_ + (to_ - from_) * t);
}

void ProgressFromTo::stop() {
    timer_ = nullptr;
    ActionInterval::stop();
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createAutoreleased<ProgressTo>(duration, percentage);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Must follow the base start, which sets timer_. This replaces the 0 given to init(), and each
    // new run reads the percentage afresh.
    if (timer_) from_ = timer_->getPercentage();
}

}  // namespace zorvi
