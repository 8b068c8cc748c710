#pragma once
// Moves a ProgressTimer's percentage over a duration. ProgressTo starts from the timer's
// percentage when the action starts; ProgressFromTo from a given one. The target must be a
// ProgressTimer: any other node is logged when the action starts and left alone.
#include "engine/actions/Action.h"

namespace zorvi {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    // The target, when it is a progress timer.
    ProgressTimer* timer_ = nullptr;
    float from_ = 0;
    float to_ = 0;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage) { return ProgressFromTo::init(duration, 0, percentage); }
    void startWithTarget(Node* target) override;
};

}  // namespace zorvi
