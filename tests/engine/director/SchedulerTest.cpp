// The scheduler: update order, interval and one-shot timing under a fixed dt, pausing, changes
// made from inside callbacks, target lifetime, and node schedules following the running tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {
namespace {

// A plain Ref target (a manager, not a node) that notes its destruction.
class Target : public Ref {
public:
    explicit Target(Journal* journal = nullptr, std::string name = "") : journal_(journal), name_(std::move(name)) {}
    ~Target() override {
        if (journal_) journal_->add(name_ + "~");
    }

private:
    Journal* journal_;
    std::string name_;
};

class SchedulerTest : public DirectorFixture {
protected:
    static Scheduler* scheduler() { return director()->getScheduler(); }
    Target* target() {
        targets_.emplace_back(new Target());
        targets_.back()->release();  // the RefPtr keeps the only reference
        return targets_.back().get();
    }
    // Runs the scheduler alone for `count` frames, counting them from 1 across calls.
    void tick(int count = 1, float dt = kFrameTime) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            scheduler()->update(dt);
        }
    }
    Scheduler::Callback note(const std::string& label) {
        return [this, label](float) { journal_.add(label); };
    }
    Scheduler::Callback noteFrame() {
        return [this](float) { journal_.add(std::to_string(frame_)); };
    }

    int frame_ = 0;
    std::vector<RefPtr<Target>> targets_;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrderThenTimers) {
    scheduler()->schedule(note("timer"), target(), "t", 0, false);
    const std::pair<const char*, int> updates[] = {{"a", 5}, {"b", -1}, {"c", 0}, {"d", -1}, {"e", 0}};
    for (auto [name, priority] : updates) scheduler()->scheduleUpdate(target(), priority, false, note(name));
    tick();
    EXPECT_EQ(journal_.take(), "b d c e a timer");
}

TEST_F(SchedulerTest, IntervalAndOneShotTimingUnderAFixedFrameTime) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        const char* firedAt;  // frame numbers
        float dt = kFrameTime;
    };
    const Case cases[] = {
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, 4, "1 2 3 4"},
        {"every 5 s, first after 5 s", 5, Scheduler::REPEAT_FOREVER, 0, 900, "300 600 900"},
        {"every 0.1 s", 0.1f, Scheduler::REPEAT_FOREVER, 0, 20, "6 12 18"},
        {"every second, 2 repeats", 1, 2, 0, 400, "60 120 180"},
        {"once after 1 s", 0, 0, 1, 200, "60"},
        {"once with no delay", 0, 0, 0, 5, "1"},
        {"delay then interval", 0.5f, 2, 2, 400, "120 150 180"},
        // 3 x 0.1f falls short of 0.3f in float: summed frame times still reach it.
        {"every 0.3 s in frames of 0.1 s", 0.3f, Scheduler::REPEAT_FOREVER, 0, 6, "3 6", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame_ = 0;
        Target* t = target();
        scheduler()->schedule(noteFrame(), t, "k", c.interval, c.repeat, c.delay, false);
        tick(c.frames, c.dt);
        EXPECT_EQ(journal_.take(), c.firedAt);
        if (c.repeat != Scheduler::REPEAT_FOREVER) {
            EXPECT_FALSE(scheduler()->isScheduled("k", t));
        }
        scheduler()->unscheduleAllForTarget(t);
    }
}

TEST_F(SchedulerTest, CallbacksGetTheTimeSinceTheirLastCall) {
    std::vector<float> got;
    Target* t = target();
    scheduler()->schedule([&](float dt) { got.push_back(dt); }, t, "k", 0.5f, 1, 1, false);
    scheduler()->scheduleUpdate(t, 0, false, [&](float dt) { got.push_back(dt); });
    tick(1, 0.25f);
    tick(90);
    ASSERT_EQ(got.size(), 93u);
    EXPECT_FLOAT_EQ(got[0], 0.25f);  // the update gets the frame's dt
    std::vector<float> timer;
    for (float dt : got) {
        if (dt != kFrameTime && dt != 0.25f) timer.push_back(dt);
    }
    ASSERT_EQ(timer.size(), 2u);
    EXPECT_NEAR(timer[0], 1, 1e-4);
    EXPECT_NEAR(timer[1], 0.5, 1e-4);
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorCountsTime) {
    Target* t = target();
    scheduler()->schedule(noteFrame(), t, "k", 1, false);
    scheduler()->scheduleUpdate(t, 0, false, note("u"));
    tick(30);
    journal_.take();
    scheduler()->pauseTarget(t);
    EXPECT_TRUE(scheduler()->isTargetPaused(t));
    // A target that has schedules keeps its state whatever a new schedule asks for.
    scheduler()->scheduleOnce(note("once"), t, "once", 0, false);
    tick(100);
    EXPECT_EQ(journal_.take(), "");
    scheduler()->resumeTarget(t);
    tick(30);
    // 30 frames before the pause and 30 after make the first second.
    ASSERT_EQ(journal_.entries.size(), 32u);
    EXPECT_EQ(journal_.entries[1], "once");  // in the first frame after resuming
    EXPECT_EQ(journal_.entries.back(), "160");

    // A target scheduled paused waits for resumeTarget.
    journal_.take();
    Target* later = target();
    scheduler()->scheduleUpdate(later, 0, true, note("later"));
    tick();
    EXPECT_EQ(journal_.take(), "u");
}

TEST_F(SchedulerTest, ChangesFromInsideCallbacksTakeEffectSafely) {
    Target *a = target(), *b = target(), *c = target(), *self = target();
    scheduler()->scheduleUpdate(a, 0, false, [&](float) {
        journal_.add("a");
        scheduler()->unscheduleUpdate(b);                        // later this frame: not called
        scheduler()->scheduleUpdate(c, -10, false, note("c"));  // first runs next frame
        scheduler()->scheduleUpdate(a, 0, false, note("a2"));   // replaces a from the next frame
    });
    scheduler()->scheduleUpdate(b, 1, false, note("b"));
    scheduler()->schedule(
        [&](float) {
            journal_.add("t");
            scheduler()->unschedule("t", self);
        },
        self, "t", 0, false);
    tick();
    EXPECT_EQ(journal_.take(), "a t");
    tick();
    EXPECT_EQ(journal_.take(), "c a2");
    EXPECT_FALSE(scheduler()->isUpdateScheduled(b));
    EXPECT_FALSE(scheduler()->isScheduled("t", self));
}

TEST_F(SchedulerTest, TargetsLiveWhileScheduledAndThroughTheirLastCall) {
    auto* t = new Target(&journal_, "t");
    scheduler()->schedule(
        [&, t](float) {
            scheduler()->unscheduleAllForTarget(t);  // the scheduler held the last reference
            journal_.add("after");
        },
        t, "once", 0, false);
    t->release();
    EXPECT_EQ(journal_.take(), "");  // the scheduler keeps it
    tick();
    EXPECT_EQ(journal_.take(), "after t~");
}

TEST_F(SchedulerTest, NodeSchedulesFollowTheRunningTree) {
    Scene* scene = runEmptyScene();
    RefPtr<Node> node(Node::create());
    node->schedule(note("n"), "k");
    EXPECT_TRUE(scheduler()->isTargetPaused(node.get()));
    tick();
    EXPECT_EQ(journal_.take(), "");  // not running

    struct Step {
        const char* name;
        std::function<void()> change;
        const char* fired;
    };
    const Step steps[] = {
        {"entered the running scene", [&] { scene->addChild(node.get()); }, "n"},
        {"removed without cleanup", [&] { node->removeFromParentAndCleanup(false); }, ""},
        {"entered again", [&] { scene->addChild(node.get()); }, "n"},
        {"removed with cleanup", [&] { node->removeFromParent(); }, ""},
        {"entered after cleanup", [&] { scene->addChild(node.get()); }, ""},
        {"scheduled again while running", [&] { node->scheduleOnce(note("once"), 0, "o"); }, "once"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        tick();
        EXPECT_EQ(journal_.take(), s.fired);
    }
}

TEST_F(SchedulerTest, ParentlessNodeRunsItsSchedulesWhenMarkedRunning) {
    RefPtr<Node> manager(Node::create());
    manager->schedule(note("n"), "k");
    tick();
    EXPECT_EQ(journal_.take(), "");
    manager->setRunning(true);
    tick();
    EXPECT_EQ(journal_.take(), "n");
    manager->setRunning(false);
    tick();
    EXPECT_EQ(journal_.take(), "");

    // Registered on the scheduler directly, not paused, a node in no scene runs anyway.
    RefPtr<Node> direct(Node::create());
    scheduler()->scheduleUpdate(direct.get(), 0, false, note("direct"));
    tick();
    EXPECT_EQ(journal_.take(), "direct");
}

}  // namespace
}  // namespace zorvi::testing
