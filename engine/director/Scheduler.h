#pragma once
// Runs timed callbacks, once per frame, for any Ref target (nodes, managers, ...).
//
// Two kinds of schedule, both owned by a target:
// - the per-frame update: at most one per target, called every frame with the frame's dt.
//   Updates run first in a frame, lower priority first; among equal priorities in the order
//   they were scheduled.
// - named callbacks (a target and a key): every `interval` seconds (0: every frame), the first
//   call after `delay` seconds (0: after one interval), then `repeat` more calls
//   (REPEAT_FOREVER: until unscheduled). A one-shot callback is repeat 0. They run after all
//   updates, in the order they were scheduled. A callback gets the time since its previous
//   call (or since it was scheduled). It fires at most once per frame; a due time is reached
//   when the summed frame times are within 10 microseconds of it, so 300 frames of 1/60 s
//   reach 5 s.
// Scheduling again what exists (the update of a target, a key of a target) replaces it and
// restarts its timing.
//
// Pausing is per target: a paused target's schedules neither run nor count time. The `paused`
// of a schedule call applies when the target has no schedule yet (nodes pass "not running");
// otherwise the target keeps its state, as in the action manager. pauseTarget/resumeTarget
// change it for all of the target's schedules.
//
// Lifetime: the scheduler retains each target while it has any schedule, and holds it during
// each call. A schedule added during a frame's update first runs in the next frame; one removed
// during it is not called again, not even later in the same frame.
//
// Render thread only. Other threads use Director::runOnRenderThread.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace zorvi {

class Scheduler : public Ref {
public:
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();
    using Callback = std::function<void(float dt)>;

    Scheduler();
    ~Scheduler() override;

    void scheduleUpdate(Ref* target, int priority, bool paused, Callback fn);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    void schedule(Callback fn, Ref* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    // Every `interval` seconds until unscheduled.
    void schedule(Callback fn, Ref* target, const std::string& key, float interval, bool paused) {
        schedule(std::move(fn), target, key, interval, REPEAT_FOREVER, 0, paused);
    }
    // Once, after `delay` seconds.
    void scheduleOnce(Callback fn, Ref* target, const std::string& key, float delay, bool paused) {
        schedule(std::move(fn), target, key, 0, 0, delay, paused);
    }
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // The update and every named callback of the target.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    // False for a target with no schedule.
    bool isTargetPaused(const Ref* target) const;

    // One frame: the updates, then the named callbacks.
    void update(float dt);

private:
    struct Target;
    struct Update;
    struct Timer;

    Target* findTarget(const Ref* target) const;
    Target& targetFor(Ref* target, bool paused);
    void removeUpdate(Target& t);
    void removeTimer(Timer* timer);
    void insertUpdate(std::unique_ptr<Update> update);
    // Drops removed entries and targets without schedules; adds what was scheduled during the
    // frame. Released targets are handed back so the caller lets go of them last.
    void compact(std::vector<RefPtr<Ref>>& released);
    void runTimer(Timer& timer, float dt);

    std::unordered_map<const Ref*, std::unique_ptr<Target>> targets_;
    std::vector<std::unique_ptr<Update>> updates_;  // by priority, then order scheduled
    std::vector<std::unique_ptr<Timer>> timers_;    // order scheduled
    std::vector<std::unique_ptr<Update>> addedUpdates_;
    std::vector<std::unique_ptr<Timer>> addedTimers_;
    std::uint64_t nextSequence_ = 0;
    bool ticking_ = false;
    bool dirty_ = false;
};

}  // namespace zorvi
