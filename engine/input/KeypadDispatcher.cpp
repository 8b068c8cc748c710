/*
 * Passes key presses to registered delegates, ordered anew for each press by callOrder().
 * dispatch() walks that snapshot of Handler pointers, and removals meanwhile only mark a handler,
 * so the pointers stay valid. settle() deletes marked handlers once dispatching_ is back to 0. The
 * back key additionally posts a notification when its delegates are done.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zorvi {

// Both ref and node come from dynamic_cast and are null when the delegate is not of that type.
// Such a delegate without a Ref is not retained and must remove itself before it dies.
struct KeypadDispatcher::Handler {
    KeypadDelegate* delegate;
    RefPtr<Ref> ref;
    Node* node;
    std::uint64_t sequence;
    bool removed = false;
};

KeypadDispatcher::KeypadDispatcher() = default;
KeypadDispatcher::~KeypadDispatcher() = default;

KeypadDispatcher::Handler* KeypadDispatcher::find(const KeypadDelegate* delegate) const {
    for (const auto& h : handlers_) {
        if (h->delegate == delegate && !h->removed) return h.get();
    }
    return nullptr;
}

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const { return find(delegate) != nullptr; }

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    // find() passes over marked handlers, so a delegate removed during a dispatch can register
    // again at once and gets a fresh Handler, absent from the current snapshot.
    if (!delegate || find(delegate)) return;
    handlers_.push_back(std::unique_ptr<Handler>(new Handler{
        delegate, RefPtr<Ref>(dynamic_cast<Ref*>(delegate)), dynamic_cast<Node*>(delegate), nextSequence_++}));
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    Handler* h = find(delegate);
    if (!h) return;
    h->removed = true;
    dirty_ = true;
    if (dispatching_ == 0) settle();
}

void KeypadDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h->removed = true;
    dirty_ = true;
    if (dispatching_ == 0) settle();
}

void KeypadDispatcher::settle() {
    if (!dirty_) return;
    dirty_ = false;
    // Collecting the handlers here puts off releasing their delegates until handlers_ has no null
    // slots left, so a destructor that calls back finds a consistent list.
    std::vector<std::unique_ptr<Handler>> released;
    for (auto& h : handlers_) {
        if (h->removed) released.push_back(std::move(h));
    }
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), nullptr), handlers_.end());
    released.clear();
}

std::vector<KeypadDispatcher::Handler*> KeypadDispatcher::callOrder() const {
    std::unordered_map<const Node*, std::size_t> drawIndex;
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        // The index is the number of nodes seen so far. If the scene draws A, B, C and A, C and a
        // non-node X are registered, the order is C (2), A (0), X.
        scene->visitInDrawOrder([&drawIndex](Node* n) { drawIndex.emplace(n, drawIndex.size()); });
    }
    struct Ranked {
        Handler* handler;
        bool inScene;
        std::size_t index;
    };
    std::vector<Ranked> ranked;
    for (const auto& h : handlers_) {
        if (h->removed || (h->node && !h->node->isRunning())) continue;
        auto it = h->node ? drawIndex.find(h->node) : drawIndex.end();
        if (it != drawIndex.end()) {
            ranked.push_back({h.get(), true, it->second});
        } else {
            ranked.push_back({h.get(), false, static_cast<std::size_t>(h->sequence)});
        }
    }
    // In the scene before outside it; within each, the larger index (drawn later, or
    // registered later) first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.inScene != b.inScene) return a.inScene;
        return a.index > b.index;
    });
    std::vector<Handler*> order;
    order.reserve(ranked.size());
    for (const Ranked& r : ranked) order.push_back(r.handler);
    return order;
}

void KeypadDispatcher::dispatch(bool back) {
    ++dispatching_;
    for (Handler* h : callOrder()) {
        // Checked again because a delegate called earlier in this loop may have removed this one
        // or stopped its node.
        if (h->removed || (h->node && !h->node->isRunning())) continue;
        RefPtr<Ref> hold(h->ref);
        if (back) {
            h->delegate->keyBackClicked();
        } else {
            h->delegate->keyMenuClicked();
        }
    }
    // A callback may dispatch another key, so a depth is counted; settling in the inner call would
    // delete handlers the outer snapshot still uses.
    if (--dispatching_ == 0) settle();
}

void KeypadDispatcher::dispatchBackKey() {
    dispatch(true);
    NotificationCenter::getInstance()->postNotification(BACK_KEY_NOTIFICATION);
}

void KeypadDispatcher::dispatchMenuKey() { dispatch(false); }

}  // namespace zorvi
