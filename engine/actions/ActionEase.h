#pragma once
// Wrappers that run an action along a curve of its progress instead of evenly.
//
// Each curve starts at 0 and ends at exactly 1, so the inner action still ends on its final
// value. EaseBackOut overshoots past the end before settling; EaseBounceOut reaches the end
// and bounces back from it a few times.
#include "engine/actions/Action.h"

namespace zorvi {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The curve: progress of the inner action at progress t of this one.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

private:
    RefPtr<ActionInterval> inner_;
};

// A curve with a rate: the higher the rate, the stronger the easing.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    // A rate that is not positive is logged and taken as 1.
    bool initWithRate(ActionInterval* action, float rate, const char* ease);

    float rate_ = 1;
};

// Slow start: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate, "EaseIn"); }
    float ease(float t) const override;
};

// Slow end: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) { return initWithRate(action, rate, "EaseOut"); }
    float ease(float t) const override;
};

// Slow start and end, symmetric about the middle.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate) {
        return initWithRate(action, rate, "EaseInOut");
    }
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
};

}  // namespace zorvi
