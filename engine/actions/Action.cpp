/*
 * Turns frame times into progress: step() adds up dt and hands update() a fraction of the
 * duration, and isDone() only reports what the last step recorded.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace zorvi {

namespace {
// Summed frame times carry rounding; a microsecond is far below any frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool actionTimeReached(double elapsed, double duration) {
    return elapsed + kTimeTolerance >= duration;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++generation_;
}

void Action::step(float) {}

void Action::update(float) {}

void Action::stop() {
    target_ = nullptr;
    ++generation_;
}

bool Action::isDone() const { return true; }

void FiniteTimeAction::setDuration(float seconds) {
    // Written as a negated comparison so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0)) {
        log("action: duration %g is not valid, using 0", static_cast<double>(seconds));
        seconds = 0;
    }
    duration_ = seconds;
}

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    const double duration = getDuration();
    float t = 1;
    if (actionTimeReached(elapsed_, duration)) {
        // Set before update(), so that a restart from inside it, which clears the flag, is not
        // overwritten.
        done_ = true;
    } else {
        // A zero duration took the branch above, so this never divides by zero. At 0.1 s of 0.4 s,
        // t is 0.25.
        t = static_cast<float>(elapsed_ / duration);
    }
    update(t);
}

bool ActionInterval::isDone() const { return done_; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace zorvi
