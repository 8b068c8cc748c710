#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace zorvi {

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // The cleanup stops this action too; the action manager holds both through the step.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

namespace {

template <class Fn>
bool hasCallback(const Fn& fn, const char* action) {
    if (fn) return true;
    log("%s: no function to call", action);
    return false;
}

}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return hasCallback(fn_, "CallFunc");
}

void CallFunc::update(float) { fn_(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAutoreleased<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return hasCallback(fn_, "CallFuncN");
}

void CallFuncN::update(float) {
    if (target_) fn_(target_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
    return createAutoreleased<CallFuncO>(std::move(fn), object);
}

bool CallFuncO::init(std::function<void(Ref*)> fn, Ref* object) {
    fn_ = std::move(fn);
    object_.reset(object);
    return hasCallback(fn_, "CallFuncO");
}

void CallFuncO::update(float) { fn_(object_.get()); }

}  // namespace zorvi
