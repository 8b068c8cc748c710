// The frame loop: the order of a frame's steps, what runs while animation is stopped, frame
// services, the end flag, settings and their defaults, and the application object.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// Notes its destruction, to see when the autorelease pool lets go of it.
class Noted : public Ref {
public:
    Noted(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~Noted() override { journal_.add(name_ + "~"); }

private:
    // Held by reference and written to in the destructor, so the journal must outlive every pooled
    // object that names it.
    Journal& journal_;
    std::string name_;
};

// Journals the work of a frame as words in the order it happens, so one string comparison covers
// both what ran and when.
class DirectorTest : public DirectorFixture {
protected:
    // Arms one of each kind of frame work; each writes its name when it runs.
    void armEveryStep() {
        // Nothing in this method runs straight away. The task waits in the queue, the scene waits
        // to be swapped in, and the rest waits for an animated frame.
        director()->runOnRenderThread([this] { journal_.add("task"); });
        Scene* scene = Scene::create();
        scene->addChild(ProbeLayer::create(journal_, "scene"));
        director()->replaceScene(scene);
        updater_ = RefPtr<Node>(Node::create());
        // The node belongs to no scene, so nothing else would start it. Until it is marked
        // running, its timer and action stay paused.
        updater_->setRunning(true);
        updater_->schedule([this](float) { journal_.add("timer"); }, "timer");
        // Registered on the scheduler directly and not paused (the false), with the node as its
        // target.
        director()->getScheduler()->scheduleUpdate(updater_.get(), 0, false, [this](float) {
            journal_.add("update");
            // Autoreleased during the frame: released when the frame ends.
            (new Noted(journal_, "pooled"))->autorelease();
        });
        updater_->runAction(CallFunc::create([this] { journal_.add("action"); }));
        serviceId_ = director()->addFrameService([this] { journal_.add("service"); });
    }
    void TearDown() override {
        // The service captures this fixture, so it must be gone before the fixture is. In tests
        // that armed nothing the id is still 0.
        director()->removeFrameService(serviceId_);
        // Lets go of the node before the base class takes down the environment it was scheduled
        // in.
        updater_.reset();
        DirectorFixture::TearDown();
    }

    RefPtr<Node> updater_;
    int serviceId_ = 0;
};

TEST_F(DirectorTest, FrameRunsItsStepsInOrder) {
    armEveryStep();
    EXPECT_EQ(journal_.take(), "");
    frame();
    // The new scene enters before the updates, and the pool is emptied last, after the services.
    EXPECT_EQ(journal_.take(), "task scene.enter scene.done update timer action service pooled~");
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), kFrameTime);
    frame(0.5f);
    // The task, the scene change and the action were for one time only. The update, timer and
    // service repeat, and each update pools a new object that is released at the end of its own
    // frame.
    EXPECT_EQ(journal_.take(), "update timer service pooled~");
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.5f);
}

// Three frames run the queued task once and still empty the pool, but the scene does not enter, no
// timers run and no frames are counted.
TEST_F(DirectorTest, StoppedAnimationOnlyServesTheQueue) {
    armEveryStep();
    director()->stopAnimation();
    (new Noted(journal_, "pooled before"))->autorelease();
    frames(3);
    EXPECT_EQ(journal_.take(), "task pooled before~");
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);

    // A task may restart the loop: the same frame then animates.
    director()->runOnRenderThread([this] {
        // The queue is served before the frame decides whether to animate, so everything armed
        // earlier, the waiting scene included, runs in this same frame.
        journal_.add("restart");
        director()->startAnimation();
    });
    frame();
    EXPECT_EQ(journal_.take(), "restart scene.enter scene.done update timer action service pooled~");
    EXPECT_TRUE(director()->isAnimationRunning());
}

TEST_F(DirectorTest, QueuedTasksRunInOrderAndTasksTheyQueueWaitAFrame) {
    for (const char* name : {"1", "2", "3"}) {
        // The name is captured by value, since the loop variable is gone when the task runs. It
        // points to a string literal, which lives on.
        director()->runOnRenderThread([this, name] {
            journal_.add(name);
            // Queued while the queue is being served. Running it in the same frame would give 1'
            // 2' 3' too early, and a task that queues itself again would never let the frame
            // finish.
            director()->runOnRenderThread([this, name] { journal_.add(std::string(name) + "'"); });
        });
    }
    frame();
    EXPECT_EQ(journal_.take(), "1 2 3");
    frame();
    EXPECT_EQ(journal_.take(), "1' 2' 3'");
}

TEST_F(DirectorTest, FrameServicesRunOncePerAnimatedFrame) {
    int second = 0;
    const int first = director()->addFrameService([&] {
        journal_.add("first");
        // The id doubles as a guard: it is 0 only until the second service is added, so later
        // frames do not add more.
        if (!second) second = director()->addFrameService([this] { journal_.add("second"); });
    });
    frame();
    EXPECT_EQ(journal_.take(), "first");  // added during the frame: from the next one
    frame();
    EXPECT_EQ(journal_.take(), "first second");
    director()->removeFrameService(first);
    frame();
    EXPECT_EQ(journal_.take(), "second");
    // The services capture local variables by reference, so both must be removed before the test
    // returns.
    director()->removeFrameService(second);
    frame();
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(DirectorTest, EndSetsTheFlagUntilReset) {
    EXPECT_FALSE(director()->isEnded());
    // Only raises the flag. The loop does not stop itself, and only a reset lowers the flag again
    // here.
    director()->end();
    EXPECT_TRUE(director()->isEnded());
    frame();  // frames still run: the host decides to leave
    EXPECT_TRUE(director()->isEnded());
    director()->reset();
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(DirectorTest, SettingsHaveDefaultsAndRefuseBadValues) {
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isViewAttached());
    EXPECT_EQ(director()->getProjection(), Director::Projection::Default);

    // What the game's launch handler does.
    director()->setView();
    director()->setProjection2D();
    director()->setAnimationInterval(1.0 / 60);
    director()->setWinSize({1080, 1920});
    // The factor is the design width over the window width, 640 / 1080 or about 0.593, so the
    // window size must be set first.
    director()->setContentScaleFactor(640.0f / director()->getWinSize().width);
    EXPECT_TRUE(director()->isViewAttached());
    EXPECT_EQ(director()->getProjection(), Director::Projection::TwoD);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 640.0f / 1080);
    // The two systems differ in where y starts: 1920 - 20 = 1900, and the same subtraction leads
    // back to 20. x is unchanged.
    EXPECT_EQ(director()->convertToGL({10, 20}), Vec2(10, 1900));
    EXPECT_EQ(director()->convertToUI({10, 1900}), Vec2(10, 20));

    struct Case {
        const char* name;
        std::function<void()> set;
    };
    const Case bad[] = {
        {"zero scale factor", [] { director()->setContentScaleFactor(0); }},
        {"negative scale factor", [] { director()->setContentScaleFactor(-2); }},
        {"empty window", [] { director()->setWinSize({0, 100}); }},
        {"negative interval", [] { director()->setAnimationInterval(-1); }},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.set();
        EXPECT_TRUE(log.contains("ignored"));
        // A refused value must leave the earlier one in place. The window size and scale factor
        // differ from their defaults here, so falling back to a default would also be caught.
        EXPECT_EQ(director()->getWinSize(), Size(1080, 1920));
        EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 640.0f / 1080);
        EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    }

    director()->reset();
    EXPECT_EQ(director()->getWinSize(), Size(640, 1136));
    EXPECT_EQ(director()->getContentScaleFactor(), 1);
    EXPECT_FALSE(director()->isViewAttached());
}

TEST_F(DirectorTest, BadSceneRequestsAreLoggedAndIgnored) {
    Scene* scene = runEmptyScene();
    struct Case {
        const char* name;
        std::function<void()> ask;
    };
    // The lambdas build their transitions only when asked, so each one is made inside its own
    // pass, with the log capture already in place.
    const Case cases[] = {
        {"no scene", [] { director()->replaceScene(nullptr); }},
        {"the running scene", [scene] { director()->replaceScene(scene); }},
        {"a fade without a scene", [] { director()->replaceScene(TransitionFade::create(0.5f, nullptr)); }},
        {"a fade into a fade",
         [] { director()->replaceScene(TransitionFade::create(0.5f, TransitionFade::create(1, Scene::create()))); }},
        {"a fade into the running scene", [scene] { director()->replaceScene(TransitionFade::create(0.5f, scene)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.ask();
        // A scene change takes effect in a frame, so a request that was wrongly accepted would
        // show only after one has run.
        frame();
        EXPECT_FALSE(log.lines().empty());
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_TRUE(scene->isRunning());
        EXPECT_FALSE(director()->hasPendingScene());
    }
}

// Writes down each life-cycle call, so the test can see that calls made through the base pointer
// reach the game's own class.
class GameApplication : public Application {
public:
    explicit GameApplication(Journal& journal) : journal_(journal) {}
    bool applicationDidFinishLaunching() override {
        journal_.add("launch");
        return true;
    }
    void applicationDidEnterBackground() override { journal_.add("background"); }
    void applicationWillEnterForeground() override { journal_.add("foreground"); }

private:
    Journal& journal_;
};

TEST_F(DirectorTest, OneApplicationPerProcess) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        GameApplication app(journal_);
        EXPECT_EQ(Application::getInstance(), &app);
        {
            LogCapture log;
            // Built while the first one lives: it is reported but does not take over as the
            // instance.
            GameApplication second(journal_);
            EXPECT_TRUE(log.contains("already exists"));
            EXPECT_EQ(Application::getInstance(), &app);
        }
        EXPECT_EQ(Application::getInstance(), &app);  // the second one's end leaves the first
        Application* current = Application::getInstance();
        EXPECT_TRUE(current->applicationDidFinishLaunching());
        current->applicationDidEnterBackground();
        current->applicationWillEnterForeground();
        EXPECT_EQ(journal_.take(), "launch background foreground");
    }
    // The registered application clears the instance when it ends, so another could be created
    // afterwards.
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace zorvi::testing
