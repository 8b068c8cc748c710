/*
 * Each action here does its work in one update() and ignores the progress it is given. Show, Hide,
 * RemoveSelf and CallFuncN do nothing without a target, while CallFunc and CallFuncO call back
 * regardless. Where the work may drop the last reference to the action, node or object in use, a
 * local RefPtr holds it until the call returns.
 */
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
    if (!target_) return;
    // The cleanup stops this action and forgets the target; both must outlive the call.
    RefPtr<Node> node(target_);
    RefPtr<Action> self(this);
    node->removeFromParentAndCleanup(cleanup_);
}

namespace {

// A call must outlive its own callback, which may stop it.
template <class Fn, class... Args>
void invoke(Action* action, const Fn& fn, Args... args) {
    // The function passed in is a member of the action, so destroying the action during the call
    // would destroy the function while it runs.
    RefPtr<Action> self(action);
    fn(args...);
}

template <class Fn>
bool hasCallback(const Fn& fn, const char* action) {
    // Calling an empty std::function throws, so init() reports failure here instead of leaving
    // that to update().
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

void CallFunc::update(float) { invoke(this, fn_); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return createAutoreleased<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return hasCallback(fn_, "CallFuncN");
}

void CallFuncN::update(float) {
    if (!target_) return;
    RefPtr<Node> node(target_);
    invoke(this, fn_, node.get());
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
    return createAutoreleased<CallFuncO>(std::move(fn), object);
}

bool CallFuncO::init(std::function<void(Ref*)> fn, Ref* object) {
    fn_ = std::move(fn);
    // Retained even when init() goes on to fail, which matches the unconditional release in the
    // destructor.
    if (object) object->retain();
    object_ = object;
    return hasCallback(fn_, "CallFuncO");
}

CallFuncO::~CallFuncO() {
    if (object_) object_->release();
}

void CallFuncO::update(float) {
    RefPtr<Ref> object(object_);
    invoke(this, fn_, object.get());
}

}  // namespace zorvi
