#pragma once
// Repeat runs an action a number of times; RepeatForever until it is stopped.
//
// Each cycle ends with the inner action's final update and restarts it from the node's state
// then, so relative actions (MoveBy, RotateBy) add up over the cycles. A large dt runs every
// cycle it passes. An inner action of no duration runs one cycle per frame when repeated
// for ever.
#include "engine/actions/Action.h"

namespace zorvi {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned cyclesDone_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    // Gives the inner action its final update and starts its next cycle; false when that
    // stopped this action.
    bool finishCycle();

    RefPtr<FiniteTimeAction> inner_;
    double cycleTime_ = 0;
};

}  // namespace zorvi
