/*
 * Drives child actions from the group's own clock: progress is turned back into seconds, and a
 * running child gets its own fraction of them through update(). Sequence keeps a cursor and starts
 * a child when it reaches it, while Spawn starts them together and ticks them off in finished_.
 * After a child's final update both compare the run generation, because a callback may have
 * stopped or restarted the group, and the cursor or flags then belong to another run.
 */
#include "engine/actions/ActionGroup.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace zorvi {

ActionGroup::~ActionGroup() {
    for (FiniteTimeAction* action : actions_) action->release();
}

void ActionGroup::adopt(const std::vector<FiniteTimeAction*>& actions, const char* group) {
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("%s: a null action was left out", group);
            continue;
        }
        action->retain();
        actions_.push_back(action);
    }
}

// ---- Sequence ----

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    adopt(actions, "Sequence");
    double end = 0;
    for (FiniteTimeAction* action : actions_) {
        // Running sums: durations of 0.5, 0 and 1 s give ends of 0.5, 0.5 and 1.5.
        end += action->getDuration();
        ends_.push_back(end);
    }
    return initWithDuration(static_cast<float>(end));
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::update(float t) {
    if (!target_ || actions_.empty()) return;
    const unsigned generation = runGeneration();
    const double time = t * static_cast<double>(ends_.back());
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            // Starting on arrival lets the child read the node's state as the earlier children
            // left it.
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double end = ends_[current_];
        // t = 1 always finishes every child, whatever the rounding of the sums.
        if (t < 1 && action->getDuration() > 0 && !actionTimeReached(time, end)) {
            // With children of 1 s and 2 s, t = 0.5 is 1.5 s; the second child began at 1 s, so it
            // gets 0.25.
            const double begin = end - action->getDuration();
            action->update(static_cast<float>((time - begin) / action->getDuration()));
            return;
        }
        action->update(1);
        // The group's stop() has already stopped this child, and a restart has reset the cursor,
        // so neither may be touched again.
        if (runGeneration() != generation) return;
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Children before the cursor were stopped when they finished, and later ones have not started
    // in this run.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    ActionInterval::stop();
}

// ---- Spawn ----

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    adopt(actions, "Spawn");
    float longest = 0;
    for (FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned generation = runGeneration();
    const double time = t * static_cast<double>(getDuration());
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        const double duration = action->getDuration();
        // A 0.5 s child in a 2 s group gets its final update at t = 0.25 and is skipped from then
        // on.
        if (t < 1 && duration > 0 && !actionTimeReached(time, duration)) {
            action->update(static_cast<float>(time / duration));
        } else {
            action->update(1);
            if (runGeneration() != generation) return;
            action->stop();
            finished_[i] = true;
        }
        if (runGeneration() != generation) return;
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so the second bound keeps children that never ran
    // from being stopped.
    for (std::size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

}  // namespace zorvi
