/*
 * Turns raw touch points into Touch objects and offers them to delegates. dispatch() looks up or
 * creates each touch in active_, runs it through the targeted handlers, and hands those not
 * swallowed to the standard handlers as one batch. A targeted handler that accepts the beginning
 * of a touch records it in claimed and receives its later phases. Adding, removing and reordering
 * handlers during a dispatch are deferred through added_, removed and dirty_, and settle() applies
 * them when the outermost dispatch ends.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace zorvi {

struct TouchDispatcher::Handler {
    TouchDelegate* delegate;
    RefPtr<Ref> ref;  // the delegate, when it is a Ref
    Node* node;       // the delegate, when it is a Node
    int priority;
    std::uint64_t sequence;
    bool targeted;
    bool swallows;
    bool removed = false;
    // Raw pointers, so a claim has to be dropped before the touch leaves active_; dispatch() and
    // clearTouches() both keep that order.
    std::vector<Touch*> claimed{};  // kept alive by active_

    bool claims(const Touch* t) const { return std::find(claimed.begin(), claimed.end(), t) != claimed.end(); }
    void unclaim(const Touch* t) {
        auto it = std::find(claimed.begin(), claimed.end(), t);
        if (it != claimed.end()) claimed.erase(it);
    }
};

namespace {
// Lower priority first; among equal priorities the newest first.
bool before(int pa, std::uint64_t sa, int pb, std::uint64_t sb) {
    // Priority -1 comes before 0 whatever the sequences; at equal priority, sequence 7 comes
    // before 3.
    return pa != pb ? pa < pb : sa > sb;
}
}  // namespace

TouchDispatcher::TouchDispatcher() = default;
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    auto* ref = dynamic_cast<Ref*>(delegate);
    add(std::unique_ptr<Handler>(new Handler{delegate, RefPtr<Ref>(ref), dynamic_cast<Node*>(delegate), priority,
                                             nextSequence_++, true, swallowsTouches}));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* delegate, int priority) {
    if (!delegate) return;
    auto* ref = dynamic_cast<Ref*>(delegate);
    add(std::unique_ptr<Handler>(new Handler{delegate, RefPtr<Ref>(ref), dynamic_cast<Node*>(delegate), priority,
                                             nextSequence_++, false, false}));
}

void TouchDispatcher::add(std::unique_ptr<Handler> handler) {
    // The search covers all three lists, so a delegate cannot be both targeted and standard. The
    // rejected handler is destroyed on return, which drops its reference to the delegate.
    if (find(handler->delegate)) {
        log("TouchDispatcher: delegate %p is already registered, ignored", static_cast<void*>(handler->delegate));
        return;
    }
    if (dispatching_ > 0) {
        added_.push_back(std::move(handler));
        dirty_ = true;
        return;
    }
    Handlers& list = handler->targeted ? targeted_ : standard_;
    insertSorted(list, std::move(handler));
}

void TouchDispatcher::insertSorted(Handlers& list, std::unique_ptr<Handler> handler) {
    // Finds the first handler the new one must precede, which relies on the list being sorted
    // already. Adding priority 0 to 0, 0, 5 puts it at index 0, since the newest wins a tie.
    auto pos = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<Handler>& h) {
        return before(handler->priority, handler->sequence, h->priority, h->sequence);
    });
    list.insert(pos, std::move(handler));
}

TouchDispatcher::Handler* TouchDispatcher::find(const TouchDelegate* delegate) const {
    for (const Handlers* list : {&targeted_, &standard_, &added_}) {
        for (const auto& h : *list) {
            if (h->delegate == delegate && !h->removed) return h.get();
        }
    }
    return nullptr;
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const { return find(delegate) != nullptr; }

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    Handler* h = find(delegate);
    if (!h) return;
    h->removed = true;
    // Drops the claims along with the registration, so the delegate gets no further phases of
    // touches it had accepted, even if it registers again.
    h->claimed.clear();
    dirty_ = true;
    if (dispatching_ == 0) settle();
}

void TouchDispatcher::removeAllDelegates() {
    for (Handlers* list : {&targeted_, &standard_, &added_}) {
        for (auto& h : *list) {
            h->removed = true;
            h->claimed.clear();
        }
    }
    dirty_ = true;
    if (dispatching_ == 0) settle();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    Handler* h = find(delegate);
    if (!h || h->priority == priority) return;
    // The sequence is left alone, so among equal priorities the handler takes its place by
    // registration time, not by the time of this change. During a dispatch the current walk keeps
    // its old order.
    h->priority = priority;
    dirty_ = true;
    if (dispatching_ == 0) settle();
}

void TouchDispatcher::settle() {
    if (!dirty_) return;
    // Cleared first, so that a change made by a destructor during the release below can mark the
    // lists again and settle them itself.
    dirty_ = false;
    // Handlers (and the delegates they retain) are released only after the lists are
    // consistent again: a delegate's destructor may call back into the dispatcher.
    Handlers released;
    auto sweep = [&released](Handlers& list) {
        for (auto& h : list) {
            if (h->removed) released.push_back(std::move(h));
        }
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    };
    sweep(targeted_);
    sweep(standard_);
    sweep(added_);
    auto order = [](const std::unique_ptr<Handler>& a, const std::unique_ptr<Handler>& b) {
        return before(a->priority, a->sequence, b->priority, b->sequence);
    };
    // Restores the order after setPriority(), and has to come before the merge because
    // insertSorted() expects a sorted list.
    std::stable_sort(targeted_.begin(), targeted_.end(), order);
    std::stable_sort(standard_.begin(), standard_.end(), order);
    Handlers added;
    added.swap(added_);
    for (auto& h : added) {
        Handlers& list = h->targeted ? targeted_ : standard_;
        insertSorted(list, std::move(h));
    }
    released.clear();
}

bool TouchDispatcher::skipped(const Handler& h) {
    // A delegate that is not a node is skipped only once removed. A stopped node keeps its claims
    // while skipped and hears the touch again if it runs before the touch ends.
    return h.removed || (h.node && !h.node->isRunning());
}

void TouchDispatcher::touchesBegan(const std::vector<Point>& points) { dispatch(Phase::Began, points); }
void TouchDispatcher::touchesMoved(const std::vector<Point>& points) { dispatch(Phase::Moved, points); }
void TouchDispatcher::touchesEnded(const std::vector<Point>& points) { dispatch(Phase::Ended, points); }
void TouchDispatcher::touchesCancelled(const std::vector<Point>& points) { dispatch(Phase::Cancelled, points); }

void TouchDispatcher::tap(const Vec2& location) {
    touchBegan(0, location);
    touchEnded(0, location);
}

void TouchDispatcher::clearTouches() {
    for (Handlers* list : {&targeted_, &standard_, &added_}) {
        // Claims go before active_, which may hold the last references to the touches. No delegate
        // is told that its touch is gone.
        for (auto& h : *list) h->claimed.clear();
    }
    active_.clear();
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Point>& points) {
    // These references keep every touch alive through the callbacks and the clean-up below, even
    // if a callback clears active_.
    std::vector<RefPtr<Touch>> touches;
    const float windowHeight = Director::getInstance()->getWinSize().height;
    for (const Point& p : points) {
        auto it = active_.find(p.id);
        if (phase == Phase::Began) {
            if (it != active_.end()) {
                log("TouchDispatcher: touch %d began while down, ignored", p.id);
                continue;
            }
            RefPtr<Touch> touch(new Touch(p.id, p.location, windowHeight));
            // A new Touch starts with one reference and the RefPtr adds its own; without this
            // release the object would leak.
            touch->release();  // the RefPtr holds the only reference
            active_[p.id] = touch;
            touches.push_back(touch);
        } else {
            if (it == active_.end()) {
                log("TouchDispatcher: touch %d is not down, ignored", p.id);
                continue;
            }
            it->second->moveTo(p.location);
            touches.push_back(it->second);
        }
    }
    if (touches.empty()) return;

    // Touches are tracked even when events are off. A finger that goes down then is still known
    // when they are switched on, though no targeted delegate has claimed it.
    if (dispatchEvents_) {
        ++dispatching_;
        std::vector<Touch*> unswallowed;
        // Each touch passes through all targeted handlers before the next one does. If two fingers
        // go down and the first is swallowed, the standard delegates get a batch holding just the
        // second.
        for (const auto& touch : touches) {
            bool swallowed = false;
            dispatchTargeted(phase, touch.get(), swallowed);
            if (!swallowed) unswallowed.push_back(touch.get());
        }
        if (!unswallowed.empty()) dispatchStandard(phase, unswallowed);
        // Nested dispatches only lower the count; the outermost one settles, when no walk is using
        // the lists.
        if (--dispatching_ == 0) settle();
    }

    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (const auto& touch : touches) {
            // Clears claims that the ending phase did not reach, such as those of a skipped
            // handler or those left when events are off.
            for (Handlers* list : {&targeted_, &standard_, &added_}) {
                for (auto& h : *list) h->unclaim(touch.get());
            }
            active_.erase(touch->getId());
        }
    }
}

void TouchDispatcher::dispatchTargeted(Phase phase, Touch* touch, bool& swallowed) {
    // The list only grows or shrinks in settle(), after the dispatch.
    for (std::size_t i = 0; i < targeted_.size(); ++i) {
        Handler& h = *targeted_[i];
        if (skipped(h)) continue;
        // After the beginning, a touch goes only to handlers that claimed it.
        if (phase != Phase::Began && !h.claims(touch)) continue;
        RefPtr<Ref> hold(h.ref);
        bool claimedNow = false;
        switch (phase) {
            case Phase::Began:
                claimedNow = h.delegate->onTouchBegan(touch);
                // A delegate may unregister inside its own callback. Its claim is then not
                // recorded, but an answer of true still swallows this beginning if the handler
                // swallows.
                if (claimedNow && !h.removed) h.claimed.push_back(touch);
                break;
            case Phase::Moved:
                h.delegate->onTouchMoved(touch);
                break;
            case Phase::Ended:
                // The claim is gone before the delegate hears of the end, so a dispatch started
                // from that callback no longer treats the touch as its own.
                h.unclaim(touch);
                h.delegate->onTouchEnded(touch);
                break;
            case Phase::Cancelled:
                h.unclaim(touch);
                h.delegate->onTouchCancelled(touch);
                break;
        }
        // Past the beginning, reaching this line already means the handler had claimed the touch.
        // Handlers earlier in the order have had their call; later ones and the standard delegates
        // get nothing.
        if ((phase != Phase::Began || claimedNow) && h.swallows) {
            swallowed = true;
            return;
        }
    }
}

void TouchDispatcher::dispatchStandard(Phase phase, const std::vector<Touch*>& touches) {
    for (std::size_t i = 0; i < standard_.size(); ++i) {
        Handler& h = *standard_[i];
        if (skipped(h)) continue;
        // Standard handlers make no claims: each one not skipped gets the same batch, and none can
        // withhold it from the next. The Touch pointers are borrowed from dispatch(), so a
        // delegate that keeps one must retain it.
        RefPtr<Ref> hold(h.ref);
        switch (phase) {
            case Phase::Began: h.delegate->onTouchesBegan(touches); break;
            case Phase::Moved: h.delegate->onTouchesMoved(touches); break;
            case Phase::Ended: h.delegate->onTouchesEnded(touches); break;
            case Phase::Cancelled: h.delegate->onTouchesCancelled(touches); break;
        }
    }
}

}  // namespace zorvi
