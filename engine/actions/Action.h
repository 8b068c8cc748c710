#pragma once
// Base classes of the actions that change a node over time.
//
// An action runs on one target at a time. The ActionManager starts it (startWithTarget),
// steps it once per frame with the frame's dt, and when isDone() turns true removes it and
// calls stop(). Composite actions (Sequence, Spawn, Repeat, the ease wrappers) do not step
// their children: they drive them through update(t) with the child's own progress 0..1.
//
// Timing: an action added before the manager's update of a frame advances by that frame's
// dt; one added during the update (from a callback) first advances in the next frame. An
// interval action is done once its elapsed time is within a microsecond of its duration, so
// that summed frame times such as 18 × 1/60 s end a 0.3 s action on the 18th frame. The
// update with t = 1 sets the action's final value exactly.
#include "engine/base/Ref.h"

namespace zorvi {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Remembers the target (not retained: the manager retains it while the action runs).
    virtual void startWithTarget(Node* target);
    // Called once per frame while running.
    virtual void step(float dt);
    // Applies the state at progress t (0 = start, 1 = end; eases may go beyond).
    virtual void update(float t);
    // Called when the action finishes or is removed; forgets the target.
    virtual void stop();
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Changes whenever the action starts or stops. Composite actions compare it across calls
    // into their children: a child's callback may stop (or restart) the parent.
    unsigned runGeneration() const { return generation_; }

    Node* target_ = nullptr;

private:
    int tag_ = INVALID_TAG;
    unsigned generation_ = 0;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    // A negative duration is logged and taken as zero.
    void setDuration(float seconds);

private:
    float duration_ = 0;
};

// An action that spreads its update over its duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

protected:
    bool initWithDuration(float seconds);

private:
    double elapsed_ = 0;
    bool done_ = false;
};

// An action that does its work in one update, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

// True once `elapsed` has reached `duration`, within the tolerance described above.
bool actionTimeReached(double elapsed, double duration);

}  // namespace zorvi
