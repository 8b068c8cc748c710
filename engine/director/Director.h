#pragma once
// The director: the running scene, the frame loop, the render-thread queue and the engine's
// per-frame managers. One per process.
//
// Frame order, mainLoop(dt):
//   1. run the tasks queued with runOnRenderThread so far, in the order queued (tasks they
//      queue run in the next frame);
//   2. if animation runs (not stopped with stopAnimation):
//      a. apply the scene change: finish a transition whose time is up, then start the
//         scene asked for with runWithScene/replaceScene (the last one asked wins; while a
//         transition runs, it waits until the transition has finished);
//      b. the scheduler: per-frame updates by priority, then interval and one-shot callbacks;
//      c. the action manager;
//      d. the frame services, in the order added (the HTTP client hands over one response);
//   3. drain the autorelease pool.
// While animation is stopped only steps 1 and 3 run.
//
// Scene changes. Without a transition, the outgoing scene gets onExitTransitionDidStart,
// onExit and cleanup, then the incoming scene gets onEnter and onEnterTransitionDidFinish.
// With a transition (TransitionFade), see TransitionScene.h: during it getRunningScene() is
// the transition and the touch dispatcher is off.
//
// Threads: everything here belongs to the render thread (the thread that runs mainLoop; before
// the first frame, the thread that first asked for the director), except runOnRenderThread,
// end/isEnded, stopAnimation/startAnimation/isAnimationRunning and isRenderThread, which any
// thread may call at any time. Other threads reach engine objects only through
// runOnRenderThread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace zorvi {

class ActionManager;
class KeypadDispatcher;
class Scene;
class Scheduler;
class TouchDispatcher;
class TransitionScene;

class Director {
public:
    enum class Projection { Default, TwoD };

    static Director* getInstance();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- window -------------------------------------------------------------------------------
    // Window size in points (= the window's pixels); default 640 x 1136.
    Size getWinSize() const { return winSize_; }
    void setWinSize(const Size& size);
    // Picture sizes are divided by it (a sprite's size in points = pixels / factor); default 1.
    float getContentScaleFactor() const { return contentScaleFactor_; }
    // A factor that is not positive is logged and ignored.
    void setContentScaleFactor(float factor);
    // Between a view point (origin top-left) and a window point (origin bottom-left).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // The launch handler attaches the window view and selects the 2D projection. Headless,
    // both are only recorded (the host and tests can check that launch did them).
    void setView() { viewAttached_ = true; }
    bool isViewAttached() const { return viewAttached_; }
    void setProjection2D() { projection_ = Projection::TwoD; }
    Projection getProjection() const { return projection_; }

    // Seconds per frame the host should keep (it paces --realtime runs by it); default 1/60.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }

    // --- scenes -------------------------------------------------------------------------------
    // The first scene; like replaceScene, it starts at the next frame. With a scene already
    // running or asked for, it is logged and acts as replaceScene.
    void runWithScene(Scene* scene);
    // Asks for `scene` (a plain scene or a transition) to replace the running one at the start
    // of the next frame. Null, or the scene already running, is logged and ignored.
    void replaceScene(Scene* scene);
    // The running scene: the transition while one runs; null before the first scene starts.
    Scene* getRunningScene() const { return runningScene_.get(); }
    // True while a scene change has been asked for and not yet started.
    bool hasPendingScene() const { return static_cast<bool>(nextScene_); }

    // --- frame loop ---------------------------------------------------------------------------
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimationRunning() const { return animating_; }
    // The dt of the last animated frame (0 before the first).
    float getDeltaTime() const { return deltaTime_; }
    // Animated frames run so far.
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // Asks the host to leave its loop; the flag stays set until reset().
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

    // Queues fn to run on the render thread at the start of the next frame, stopped or not.
    void runOnRenderThread(std::function<void()> fn);
    // True on the render thread.
    bool isRenderThread() const { return std::this_thread::get_id() == renderThread_.load(); }

    // fn runs once per animated frame after the actions. The id removes it. Services stay
    // across reset(): they belong to engine services, not to a game session.
    int addFrameService(std::function<void()> fn);
    void removeFrameService(int id);

    // --- managers -----------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return keypadDispatcher_.get(); }

    // For tests and the host: the running scene exits, the next scene, the queue, every
    // schedule, action, touch and key delegate and notification observer are dropped, the
    // autorelease pool is drained and the settings above return to their defaults. Not from
    // inside a frame.
    void reset();

private:
    Director();
    ~Director() = delete;  // lives for the whole process

    void applySceneChange();
    void startScene(RefPtr<Scene> next);
    void finishTransition(TransitionScene* transition);
    void runQueuedTasks();
    void runFrameServices();
    void restoreDefaults();

    Size winSize_;
    float contentScaleFactor_ = 1;
    double animationInterval_ = 1.0 / 60;
    bool viewAttached_ = false;
    Projection projection_ = Projection::Default;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;

    std::atomic<bool> animating_{true};
    std::atomic<bool> ended_{false};
    std::atomic<std::thread::id> renderThread_;
    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;

    struct FrameService {
        int id;
        std::function<void()> fn;
    };
    std::vector<FrameService> frameServices_;
    int nextFrameServiceId_ = 1;

    RefPtr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<TouchDispatcher> touchDispatcher_;
    RefPtr<KeypadDispatcher> keypadDispatcher_;
};

}  // namespace zorvi
