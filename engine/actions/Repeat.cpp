/*
 * Both classes drive one inner action through start, update and stop once per cycle, passing it
 * its own progress from 0 to 1. Repeat derives the cycle from its overall progress, RepeatForever
 * from the time it adds up. An inner update may stop the outer action, so both compare
 * runGeneration() around it and leave the inner action alone if it changed.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace zorvi {

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    inner_.reset(action);
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cyclesDone_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (!target_) return;
    const unsigned generation = runGeneration();
    // Progress counted in cycles; t = 1 finishes them all.
    const double cycles = t >= 1 ? times_ : t * static_cast<double>(times_);
    while (cyclesDone_ < times_) {
        // With 3 times and t = 0.5, cycles is 1.5: the first pass finishes cycle one and restarts
        // the inner action, the second updates it to 0.5 and returns.
        if (t < 1 && inner_->getDuration() > 0 && !actionTimeReached(cycles, cyclesDone_ + 1.0)) {
            inner_->update(static_cast<float>(cycles - cyclesDone_));
            return;
        }
        inner_->update(1);
        if (runGeneration() != generation) return;
        inner_->stop();
        if (++cyclesDone_ < times_) inner_->startWithTarget(target_);
    }
}

void Repeat::stop() {
    // After the last cycle update() has already stopped the inner action, so it is stopped here
    // only when a cycle is still open.
    if (cyclesDone_ < times_ && target_) inner_->stop();
    ActionInterval::stop();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    cycleTime_ = 0;
    inner_->startWithTarget(target);
}

bool RepeatForever::finishCycle() {
    const unsigned generation = runGeneration();
    inner_->update(1);
    if (runGeneration() != generation) return false;
    inner_->stop();
    inner_->startWithTarget(target_);
    return true;
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const double duration = inner_->getDuration();
    // Handled apart because the loop below would never end with a duration of 0, and the progress
    // would divide by it.
    if (duration <= 0) {
        finishCycle();
        return;
    }
    if (dt > 0) cycleTime_ += dt;
    while (actionTimeReached(cycleTime_, duration)) {
        if (!finishCycle()) return;
        // Keeps the time left over: with a duration of 0.5 and 1.2 on the clock, two cycles finish
        // and the third is updated to 0.4. The clamp stops progress going negative if a cycle
        // counts as over slightly early.
        cycleTime_ = std::max(0.0, cycleTime_ - duration);
    }
    inner_->update(static_cast<float>(cycleTime_ / duration));
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

}  // namespace zorvi
