/*
 * Runs an inner interval action along a bent time line. The wrapper takes over the inner duration,
 * counts the time itself and passes the eased progress to the inner update(), never calling the
 * inner step(). Start and stop are forwarded, so the inner action can read its start values and
 * clean up.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace zorvi {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        log("ease: no action to ease");
        return false;
    }
    inner_.reset(action);
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::update(float t) {
    // The ends are passed through untouched so that the inner action ends exactly.
    inner_->update(t <= 0 || t >= 1 ? t : ease(t));
}

void ActionEase::stop() {
    // The target is set only between start and stop, so an inner action that is not running is not
    // stopped.
    if (getTarget()) inner_->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithRate(ActionInterval* action, float rate, const char* ease) {
    // NaN also fails this test. EaseOut divides by the rate, so it must not be zero.
    if (rate > 0) {
        rate_ = rate;
    } else {
        log("%s: rate %g is not positive, using 1", ease, static_cast<double>(rate));
    }
    return initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}

float EaseInOut::ease(float t) const {
    // Each half is a scaled power curve: at rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1 - 0.5f * std::pow(2 - t, rate_);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
    // Four parabolic arcs, each touching 1, of falling height.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        // Measures t from the middle of this arc, where the curve dips to 0.75; at both edges the
        // square adds 0.25 and reaches 1.
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    // A cubic that passes 1 by about ten percent before coming back to it.
    constexpr float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

}  // namespace zorvi
