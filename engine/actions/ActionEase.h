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
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* getInnerAction() const { return inner_; }
    // The curve: progress of the inner action at progress t of this one.
    virtual float ease(float t) const = 0;

protected:
    bool initWithAction(ActionInterval* action);

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Slow start: t^rate.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float rate_ = 1;
};

// Slow end: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float rate_ = 1;
};

// Slow start and end, symmetric about the middle.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    float ease(float t) const override;

private:
    float rate_ = 1;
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
