/*
 * Keeps observations in one list, in the order added, and calls the matching ones for each post.
 * Removal is in two stages: `markRemoved` only flags an entry, and `settle` takes flagged entries
 * out once no post is running. That keeps the list steady while handlers add, remove or post
 * again. Public calls that change or post first pass `onRenderThread`, except `clear`.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace zorvi {

namespace {
// True when the call may go ahead here; otherwise it has been handed to the render thread.
bool onRenderThread(const char* what, const std::string& name, std::function<void()> retry) {
    // `retry` repeats the caller's own public method, which passes this check once the director
    // runs it.
    Director* director = Director::getInstance();
    if (director->isRenderThread()) return true;
    log("NotificationCenter: %s \"%s\" from another thread, handed to the render thread", what, name.c_str());
    director->runOnRenderThread(std::move(retry));
    return false;
}
}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter* center = new NotificationCenter();  // lives for the whole process
    return center;
}

NotificationCenter::Observer* NotificationCenter::find(const Ref* target, const std::string& name) const {
    // Flagged entries are skipped, so a target that removes itself during a post can add the same
    // name again at once.
    for (const auto& o : observers_) {
        if (!o->removed && o->target.get() == target && o->name == name) return o.get();
    }
    return nullptr;
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return find(target, name) != nullptr;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name, Ref* object) {
    // The closure carries raw pointers and retains nothing: the reference count is a plain integer
    // and must not be changed from this thread.
    if (!onRenderThread("addObserver for", name, [this, target, handler, name, object] {
            addObserver(target, handler, name, object);
        })) {
        return;
    }
    if (!target || !handler || name.empty()) {
        log("NotificationCenter: addObserver without a target, a handler or a name, ignored");
        return;
    }
    // The first observation stays as it is, even when the new call brings another handler or
    // object.
    if (find(target, name)) return;
    observers_.push_back(std::make_shared<Observer>(Observer{RefPtr<Ref>(target), name, object, std::move(handler)}));
}

void NotificationCenter::markRemoved(Observer& o) {
    o.removed = true;
    dirty_ = true;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    if (!onRenderThread("removeObserver for", name, [this, target, name] { removeObserver(target, name); })) {
        return;
    }
    if (Observer* o = find(target, name)) markRemoved(*o);
    settle();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    // The removal happens later in this case, so its count cannot be returned and 0 stands in.
    if (!onRenderThread("removeAllObservers", "", [this, target] { removeAllObservers(target); })) return 0;
    int count = 0;
    for (auto& o : observers_) {
        if (!o->removed && o->target.get() == target) {
            markRemoved(*o);
            ++count;
        }
    }
    settle();
    return count;
}

void NotificationCenter::clear() {
    for (auto& o : observers_) markRemoved(*o);
    settle();
}

void NotificationCenter::settle() {
    // With posts nested inside handlers, only the outermost one brings `posting_` back to 0 and
    // compacts the list.
    if (posting_ > 0 || !dirty_) return;
    // Reset before any target is released, so a destructor that removes observations sets it again
    // and its own `settle` does the work.
    dirty_ = false;
    // Targets are let go of after the list is consistent: a destructor may call back in.
    std::vector<std::shared_ptr<Observer>> released;
    for (auto& o : observers_) {
        // Moving leaves null slots behind; the erase below drops them and keeps the order of the
        // rest.
        if (o->removed) released.push_back(std::move(o));
    }
    observers_.erase(std::remove(observers_.begin(), observers_.end(), nullptr), observers_.end());
    released.clear();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    if (!onRenderThread("postNotification of", name, [this, name, object] { postNotification(name, object); })) {
        return;
    }
    // A snapshot, because a handler may add observers and reallocate the list. An observation tied
    // to object A is left out when the post carries B or null.
    std::vector<std::shared_ptr<Observer>> listening;
    for (const auto& o : observers_) {
        if (!o->removed && o->name == name && (!o->object || o->object == object)) listening.push_back(o);
    }
    ++posting_;
    for (const auto& o : listening) {
        // An earlier handler of this same post may have removed it since the snapshot was taken.
        if (o->removed) continue;
        RefPtr<Ref> hold(o->target);
        o->handler(object);
    }
    --posting_;
    settle();
}

}  // namespace zorvi
