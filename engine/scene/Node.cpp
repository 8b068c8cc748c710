/*
 * Keeps the scene tree: owned, z-sorted children, a running state handed down through hooks, a
 * transform, and thin wrappers that register actions and schedules with the director's managers
 * under this node as target. Adding links the child before its hooks run; removing runs the hooks
 * first and unlinks afterwards. Because hooks may change the tree, the lifecycle loops walk a
 * retained snapshot and check that each child still belongs to this node before calling it.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace zorvi {

namespace {
constexpr float kPi = 3.14159265358979f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::~Node() {
    // A child held elsewhere outlives this node, so its parent pointer is cleared before the
    // list's reference is given back. No exit hooks or cleanup run for the children here.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : INVALID_TAG); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        log("Node: addChild of null, ignored");
        return;
    }
    if (child->parent_) {
        log("Node: addChild of a node that already has a parent, ignored");
        return;
    }
    // The parent check above leaves only parentless nodes, so a match is this node itself or the
    // root of its tree. Linking it would close a loop, and the walks along parent_ would not end.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("Node: addChild of the node itself or an ancestor, ignored");
            return;
        }
    }
    // The child is fully linked before any hook runs, so its onEnter can already use its parent,
    // tag and siblings.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    if (running_) {
        // If onEnter removes the child, the list's reference may have been the last one; this
        // keeps the child valid for the checks that follow.
        RefPtr<Node> hold(child);
        child->onEnter();
        // The child's onEnter may already have taken it away again.
        if (enterTransitionFinished_ && child->parent_ == this && child->running_) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    // After the last sibling of the same z: equal z keeps the order of arrival.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    // Among z values 0, 0, 5 a new 0 goes in at index 2, before the 5. The binary search relies on
    // the list being sorted already.
    children_.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keeps the child alive through its hooks and past the release at the end, which gives back
    // the reference taken in addChild.
    RefPtr<Node> hold(child);
    // The hooks run while the child is still linked, so they can reach its parent. A child that is
    // not running gets none.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // A hook may have removed the child already.
    if (child->parent_ != this) return;
    if (cleanup) child->cleanup();
    // cleanup() is virtual and may have removed the child too. From here on it is still in the
    // list, so the find below succeeds.
    if (child->parent_ != this) return;
    children_.erase(std::find(children_.begin(), children_.end(), child));
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (const auto& child : childrenSnapshot()) {
        // Children taken away by an earlier child's hook are skipped. Those added by a hook are
        // not in the snapshot and stay.
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    // Only the pointer moves: the list keeps its reference and no lifecycle hook runs. Even with
    // an unchanged z the child ends up after its equals.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder) {
    if (parent_) {
        // A listed node must change its z through the parent; written in place, it would leave the
        // list unsorted and mislead the search in insertChild.
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return std::vector<RefPtr<Node>>(children_.begin(), children_.end());
}

void Node::visitInDrawOrder(const std::function<void(Node*)>& fn) {
    auto children = childrenSnapshot();
    std::size_t i = 0;
    // Sorting puts the negative z values in front, so one index serves both loops: with -2, -1, 0,
    // 3 the first two are visited, then this node, then the other two.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) children[i]->visitInDrawOrder(fn);
    fn(this);
    for (; i < children.size(); ++i) children[i]->visitInDrawOrder(fn);
}

// --- running state and lifecycle -------------------------------------------------------------

void Node::setRunning(bool running) {
    if (running_ == running) return;
    // Only this node's flag changes; its children keep theirs.
    running_ = running;
    // A node marked by hand counts as fully entered: children added to it get both hooks.
    enterTransitionFinished_ = running;
    if (running) {
        resumeSchedulerAndActions();
    } else {
        pauseSchedulerAndActions();
    }
}

void Node::onEnter() {
    // Marked first, so that children added by an entering child's hook enter at once.
    enterTransitionFinished_ = false;
    running_ = true;
    resumeSchedulerAndActions();
    for (const auto& child : childrenSnapshot()) {
        // The running check skips a child that a sibling's hook took out and put back, since
        // addChild has already entered it.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    // Raised before the loop: a child added by one of these hooks is not in the snapshot and gets
    // its call from addChild instead.
    enterTransitionFinished_ = true;
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their exit hooks does not enter
    // a node that is leaving.
    running_ = false;
    enterTransitionFinished_ = false;
    pauseSchedulerAndActions();
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (const auto& child : childrenSnapshot()) {
        // There is no running check, because a node outside the running tree can still have paused
        // actions and schedules registered.
        if (child->parent_ == this) child->cleanup();
    }
}

// --- transform -------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Clockwise degrees turn the other way round from the mathematical angle.
    const float radians = -rotation_ * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    AffineTransform t;
    // (a, b) is where the x axis goes and (c, d) where the y axis goes, with scale applied before
    // rotation. At 90 degrees and scale 1, c is 0 and s is -1, so (1, 0) becomes (0, -1): right
    // turns to down, which is clockwise with y pointing up.
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // p -> position + R S (p - anchor), plus the anchor when the position is the corner.
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // Subtracting the transformed anchor makes the anchor point land on origin. A 100 by 50 node
    // anchored at its centre, at scale 2 and position (200, 100), gets tx = 200 - 2 * 50 = 100 and
    // ty = 100 - 2 * 25 = 50, so its centre (50, 25) maps to (200, 100).
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent goes on the outside of what is gathered so far: the node's own transform applies
    // first and the root's last. Swapping the operands would give wrong results once a scale or
    // rotation is involved.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    // The result is meaningful only while no scale on the way to the root is 0, as such a
    // transform cannot be inverted.
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

void Node::draw(DrawContext&) {}

// --- user data -------------------------------------------------------------------------------

void Node::setUserObject(Ref* object) { userObject_.reset(object); }

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node: runAction of null, ignored");
        return nullptr;
    }
    actionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- schedules -------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority) {
    // Calls the virtual update(), so a subclass only overrides that. The captured pointer is bare
    // and does not itself keep the node alive.
    scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat,
                    float delay) {
    scheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    scheduler()->scheduleOnce(std::move(fn), this, key, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllSelectors() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- what the node shows ---------------------------------------------------------------------

std::string Node::getClassName() const {
    // Dereferencing this gives the dynamic type, so a subclass reports its own name without
    // overriding anything.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be freed with std::free and not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails, the mangled name stands in, so the result is still usable as text.
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const auto colon = name.rfind("::");
    // Skips both colons after the last namespace: "zorvi::TitleScene" becomes "TitleScene".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace zorvi
