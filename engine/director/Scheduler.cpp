/*
 * Drives timed callbacks from update(), which walks the sorted per-frame updates and then the
 * timers. Each Target record in targets_ holds the retained object, its paused flag and raw
 * pointers to its live entries, while updates_ and timers_ own the entries once they are merged
 * in. Removal takes an entry off its target, marks it removed and sets dirty_; compact() deletes
 * it later. While ticking_ is set, new entries wait in the added lists, so the walks do not see
 * their vectors change. Outside a frame, the unschedule methods compact at once.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace zorvi {

namespace {
// Summed float frame times drift; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// Entries point back here by raw pointer, so a Target must stay at one address and outlive them.
// The map therefore stores it through a unique_ptr, and compact() erases it last.
struct Scheduler::Target {
    RefPtr<Ref> ref;
    bool paused = false;
    Update* update = nullptr;     // the live update, if any
    std::vector<Timer*> timers;   // live named callbacks
    bool hasSchedules() const { return update != nullptr || !timers.empty(); }
};

struct Scheduler::Update {
    Target* target;
    int priority;
    std::uint64_t sequence;
    Callback fn;
    bool removed = false;
};

struct Scheduler::Timer {
    Target* target;
    std::string key;
    Callback fn;
    double interval;
    double delay;
    unsigned repeat;
    unsigned calls = 0;
    double elapsed = 0;
    bool removed = false;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Target* Scheduler::findTarget(const Ref* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.get();
}

// The paused argument counts only when the record is created here. A target that already has one
// keeps its state, whatever the new schedule asks for.
Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    auto& slot = targets_[target];
    if (!slot) {
        slot = std::make_unique<Target>();
        slot->ref.reset(target);
        slot->paused = paused;
    }
    return *slot;
}

void Scheduler::insertUpdate(std::unique_ptr<Update> update) {
    // upper_bound lands after all equal priorities, which keeps ties in scheduling order: adding
    // priority 0 to 0, 0, 5 puts it at index 2.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), update,
                                [](const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
                                    return a->priority < b->priority;
                                });
    updates_.insert(pos, std::move(update));
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback fn) {
    if (!target || !fn) {
        log("Scheduler: scheduleUpdate without a target or a function, ignored");
        return;
    }
    Target& t = targetFor(target, paused);
    // Outside a frame the replaced update stays in updates_, marked as removed, until the next
    // compact(); the walk in update() skips it.
    if (t.update) removeUpdate(t);
    auto update = std::make_unique<Update>(Update{&t, priority, nextSequence_++, std::move(fn)});
    t.update = update.get();
    if (ticking_) {
        addedUpdates_.push_back(std::move(update));
        dirty_ = true;
    } else {
        insertUpdate(std::move(update));
    }
}

void Scheduler::removeUpdate(Target& t) {
    // The caller must have checked that t.update is set. Clearing it at once makes
    // isUpdateScheduled() answer false even while the entry still waits for compact().
    Update* u = t.update;
    t.update = nullptr;
    u->removed = true;
    dirty_ = true;
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* t = findTarget(target);
    if (!t || !t->update) return;
    removeUpdate(*t);
    if (!ticking_) {
        std::vector<RefPtr<Ref>> released;
        compact(released);
    }
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    const Target* t = findTarget(target);
    return t && t->update;
}

void Scheduler::schedule(Callback fn, Ref* target, const std::string& key, float interval,
                         unsigned repeat, float delay, bool paused) {
    if (!target || !fn) {
        log("Scheduler: schedule of \"%s\" without a target or a function, ignored", key.c_str());
        return;
    }
    if (interval < 0 || delay < 0) {
        log("Scheduler: \"%s\" has a negative interval or delay; taken as 0", key.c_str());
    }
    Target& t = targetFor(target, paused);
    for (Timer* old : t.timers) {
        if (old->key == key) {
            // The loop must stop here, since removeTimer() erases from the list being walked. One
            // match is enough because this replacement keeps keys unique within a target.
            removeTimer(old);
            break;
        }
    }
    auto timer = std::make_unique<Timer>(Timer{&t, key, std::move(fn), std::max(0.0f, interval),
                                               std::max(0.0f, delay), repeat});
    t.timers.push_back(timer.get());
    if (ticking_) {
        addedTimers_.push_back(std::move(timer));
        dirty_ = true;
    } else {
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::removeTimer(Timer* timer) {
    auto& list = timer->target->timers;
    // The timer must still be in its target's list; a second removal would hand end() to erase, so
    // callers check first.
    list.erase(std::find(list.begin(), list.end(), timer));
    timer->removed = true;
    dirty_ = true;
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    Target* t = findTarget(target);
    if (!t) return;
    for (Timer* timer : t->timers) {
        if (timer->key == key) {
            removeTimer(timer);
            break;
        }
    }
    if (!ticking_) {
        std::vector<RefPtr<Ref>> released;
        compact(released);
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    const Target* t = findTarget(target);
    if (!t) return false;
    return std::any_of(t->timers.begin(), t->timers.end(), [&](const Timer* timer) { return timer->key == key; });
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    Target* t = findTarget(target);
    if (!t) return;
    if (t->update) removeUpdate(*t);
    while (!t->timers.empty()) removeTimer(t->timers.back());
    if (!ticking_) {
        std::vector<RefPtr<Ref>> released;
        compact(released);
    }
}

void Scheduler::unscheduleAll() {
    // This walk only marks entries and leaves the map alone. It also reaches entries still in the
    // added lists, because targets point to those as well.
    for (auto& [ref, t] : targets_) {
        if (t->update) removeUpdate(*t);
        while (!t->timers.empty()) removeTimer(t->timers.back());
    }
    if (!ticking_) {
        std::vector<RefPtr<Ref>> released;
        compact(released);
    }
}

void Scheduler::pauseTarget(Ref* target) {
    // Does nothing for a target without a record. During a frame it takes effect at once: the
    // target's remaining entries in the same walk are skipped.
    if (Target* t = findTarget(target)) t->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Target* t = findTarget(target)) t->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Target* t = findTarget(target);
    return t && t->paused;
}

void Scheduler::compact(std::vector<RefPtr<Ref>>& released) {
    if (!dirty_) return;
    dirty_ = false;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& u) { return u->removed; }),
                   updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
    // Merging in the order of scheduling, after the removed entries are gone, preserves the order
    // among equal priorities. An entry both added and removed within one frame is dropped without
    // ever running.
    for (auto& u : addedUpdates_) {
        if (!u->removed) insertUpdate(std::move(u));
    }
    addedUpdates_.clear();
    for (auto& t : addedTimers_) {
        if (!t->removed) timers_.push_back(std::move(t));
    }
    addedTimers_.clear();
    // Targets go last, when no remaining entry can point to one that is erased.
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second->hasSchedules()) {
            ++it;
        } else {
            // Moving the reference out delays the release until the caller's vector is destroyed.
            // A target's destructor may then call the scheduler without disturbing this loop.
            released.push_back(std::move(it->second->ref));
            it = targets_.erase(it);
        }
    }
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    // The first call waits for the delay, or for one interval when there is no delay.
    const double due = timer.calls == 0 && timer.delay > 0 ? timer.delay : timer.interval;
    if (timer.elapsed + kTimeEpsilon < due) return;
    const double sinceLast = timer.elapsed;
    // With interval 0.5 and no delay, a first frame of 1.7 s makes one call, which gets 1.7.
    // Subtracting 0.5 leaves 1.2, and fmod reduces that to 0.2, so the missed periods are dropped
    // but the phase is kept.
    if (due > 0) {
        timer.elapsed -= due;
        // At most one call per frame: a long frame does not cause a burst of calls.
        if (timer.interval > 0) {
            timer.elapsed = std::fmod(timer.elapsed, timer.interval);
        } else {
            timer.elapsed = 0;
        }
        // A call accepted within kTimeEpsilon before its due time leaves a tiny negative
        // remainder, which fmod does not remove.
        if (timer.elapsed < 0) timer.elapsed = 0;
    } else {
        timer.elapsed = 0;
    }
    ++timer.calls;
    // The first call is not counted as a repeat: with repeat 2, the third call makes calls 3 and
    // is the last.
    const bool last = timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat;
    // The timer itself survives being unscheduled by its own callback, because compact() does not
    // run while ticking_ is set.
    RefPtr<Ref> hold(timer.target->ref);
    timer.fn(static_cast<float>(sinceLast));
    // The callback may have unscheduled or replaced this very timer.
    if (last && !timer.removed) removeTimer(&timer);
}

void Scheduler::update(float dt) {
    if (ticking_) {
        log("Scheduler: update called from inside a scheduler callback, ignored");
        return;
    }
    ticking_ = true;
    // Entries are only marked while ticking, so indices and pointers stay valid.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update& u = *updates_[i];
        if (u.removed || u.target->paused) continue;
        RefPtr<Ref> hold(u.target->ref);
        u.fn(dt);
    }
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        if (t.removed || t.target->paused) continue;
        runTimer(t, dt);
    }
    // Cleared before compacting, so that a target destroyed when released goes out of scope finds
    // the scheduler in its normal state and can schedule or unschedule directly.
    ticking_ = false;
    std::vector<RefPtr<Ref>> released;
    compact(released);
}

}  // namespace zorvi
