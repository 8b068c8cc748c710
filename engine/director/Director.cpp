/*
 * Drives the frame from `mainLoop` and owns the managers it updates. Scene requests only fill
 * `nextScene_`; `applySceneChange` acts on it early in a frame, so a callback asking for a new
 * scene does not tear down its own scene midway. A transition is itself the running scene until it
 * is done, then `finishTransition` puts its incoming scene in its place. Other threads come in
 * through the mutex-guarded queue.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Scheduler.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace zorvi {

namespace {
constexpr Size kDefaultWinSize(640, 1136);
constexpr double kDefaultAnimationInterval = 1.0 / 60;

// Objects the director owns from its construction on; the RefPtr takes over the reference.
template <class T>
RefPtr<T> make() {
    // The new object starts at 1, the RefPtr raises it to 2, and the release leaves the RefPtr as
    // sole owner.
    RefPtr<T> p(new T());
    p->release();
    return p;
}
}  // namespace

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the whole process
    return director;
}

// Runs while the static in `getInstance` is still being initialised, so the managers' constructors
// must not call `getInstance`.
Director::Director()
    : winSize_(kDefaultWinSize),
      renderThread_(std::this_thread::get_id()),
      scheduler_(make<Scheduler>()),
      actionManager_(make<ActionManager>()),
      touchDispatcher_(make<TouchDispatcher>()),
      keypadDispatcher_(make<KeypadDispatcher>()) {}

void Director::setWinSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) {
        log("Director: window size %gx%g is not positive, ignored", size.width, size.height);
        return;
    }
    winSize_ = size;
}

void Director::setContentScaleFactor(float factor) {
    // Written as a negation so that NaN is refused too; `factor <= 0` would let it through. The
    // animation interval uses the same form.
    if (!(factor > 0)) {
        log("Director: content scale factor %g is not positive, ignored", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

// Flips y about the window height: with height 1136, y = 100 becomes 1036. The same formula undoes
// itself, so both directions share it.
Vec2 Director::convertToGL(const Vec2& viewPoint) const { return {viewPoint.x, winSize_.height - viewPoint.y}; }
Vec2 Director::convertToUI(const Vec2& glPoint) const { return {glPoint.x, winSize_.height - glPoint.y}; }

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0)) {
        log("Director: animation interval %g is not positive, ignored", seconds);
        return;
    }
    animationInterval_ = seconds;
}

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || nextScene_) {
        log("Director: runWithScene with a scene already running, taken as replaceScene");
    }
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director: replaceScene with no scene, ignored");
        return;
    }
    // Returns before touching `nextScene_`, so a request already waiting stays in force.
    if (scene == runningScene_.get()) {
        log("Director: replaceScene with the running scene, ignored");
        return;
    }
    // The last scene asked for before the next frame wins; an earlier one never starts.
    nextScene_.reset(scene);
}

void Director::applySceneChange() {
    // An unfinished transition returns here and leaves `nextScene_` waiting; a finished one is
    // closed and the waiting scene can start in the same frame.
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
        if (!transition->isDone()) return;
        finishTransition(transition);
    }
    if (!nextScene_) return;
    // Emptied before the start, so a `replaceScene` made from the new scene's `onEnter` is kept
    // for the next frame.
    RefPtr<Scene> next = std::move(nextScene_);
    // Possible when the incoming scene of a transition was asked for while the transition ran: it
    // differed from the running scene then, but is the running scene now.
    if (next == runningScene_.get()) return;
    startScene(std::move(next));
}

void Director::startScene(RefPtr<Scene> next) {
    // Holds the outgoing scene until the end of this method, since `runningScene_` lets go of it
    // below.
    RefPtr<Scene> previous = runningScene_;
    if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
        if (transition->getInScene() == previous.get()) {
            log("Director: transition to the scene already running, ignored");
            return;
        }
        // The transition takes the outgoing scene over and lets it leave when it is done.
        transition->setOutScene(previous.get());
        runningScene_ = next;
        // Stays off until `finishTransition` or `reset` turns it on again.
        touchDispatcher_->setDispatchEvents(false);
    } else {
        if (previous) {
            // `runningScene_` still names the outgoing scene during these three calls, and already
            // names the new one when `onEnter` runs.
            previous->onExitTransitionDidStart();
            previous->onExit();
            previous->cleanup();
        }
        runningScene_ = next;
    }
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
    // The argument is a bare pointer into `runningScene_`, whose reassignment below could drop the
    // last reference. The incoming scene is held as well, before the transition cleans up.
    RefPtr<TransitionScene> hold(transition);
    RefPtr<Scene> in(transition->getInScene());
    transition->finish();
    transition->onExitTransitionDidStart();
    transition->onExit();
    transition->cleanup();
    runningScene_ = in;
    touchDispatcher_->setDispatchEvents(true);
    in->onEnterTransitionDidFinish();
}

// --- frame loop ------------------------------------------------------------------------------

void Director::runOnRenderThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::runQueuedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Taken out whole so the tasks run unlocked: a task that queues another would otherwise
        // deadlock on this mutex.
        tasks.swap(queue_);
    }
    for (auto& task : tasks) task();
}

int Director::addFrameService(std::function<void()> fn) {
    // An empty fn still uses up an id, and removing that id later finds nothing.
    const int id = nextFrameServiceId_++;
    if (fn) frameServices_.push_back({id, std::move(fn)});
    return id;
}

void Director::removeFrameService(int id) {
    auto it = std::find_if(frameServices_.begin(), frameServices_.end(),
                           [id](const FrameService& s) { return s.id == id; });
    // Erasing here would shift the entries under the index loop of `runFrameServices`, which may
    // be what is calling.
    if (it != frameServices_.end()) it->fn = nullptr;  // erased after the services run
}

void Director::runFrameServices() {
    // A service added meanwhile runs from the next frame; a removed one is not called.
    const std::size_t count = frameServices_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because the service may remove itself or add another and reallocate the vector
        // while it is running.
        std::function<void()> fn = frameServices_[i].fn;
        if (fn) fn();
    }
    frameServices_.erase(std::remove_if(frameServices_.begin(), frameServices_.end(),
                                        [](const FrameService& s) { return !s.fn; }),
                         frameServices_.end());
}

void Director::mainLoop(float dt) {
    // Set before the queued tasks so that their `isRenderThread` checks pass, even if the host has
    // moved the loop to another thread.
    renderThread_ = std::this_thread::get_id();
    runQueuedTasks();
    // Read after the tasks, so one that stops or starts animation takes effect in this very frame.
    if (animating_) {
        deltaTime_ = dt;
        ++totalFrames_;
        applySceneChange();
        scheduler_->update(dt);
        actionManager_->update(dt);
        runFrameServices();
    }
    // Also reached while animation is stopped, so objects autoreleased by queued tasks do not pile
    // up.
    AutoreleasePool::getInstance()->drain();
}

// --- reset -----------------------------------------------------------------------------------

void Director::reset() {
    renderThread_ = std::this_thread::get_id();
    nextScene_.reset();
    // Moved out first, so `getRunningScene()` is null during the exit callbacks. A scene that is
    // not running gets only `cleanup`.
    if (RefPtr<Scene> running = std::move(runningScene_)) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
    }
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    touchDispatcher_->removeAllDelegates();
    touchDispatcher_->clearTouches();
    // A reset in the middle of a transition would otherwise leave touches off for the next
    // session.
    touchDispatcher_->setDispatchEvents(true);
    keypadDispatcher_->removeAllDelegates();
    NotificationCenter::getInstance()->clear();
    // Comes after the managers and observers have dropped what they held, so objects kept only by
    // the pool go here.
    AutoreleasePool::getInstance()->drain();
    restoreDefaults();
}

// Called last by `reset`, so exit callbacks and destructors still see the old session's window
// size and scale.
void Director::restoreDefaults() {
    winSize_ = kDefaultWinSize;
    contentScaleFactor_ = 1;
    animationInterval_ = kDefaultAnimationInterval;
    viewAttached_ = false;
    projection_ = Projection::Default;
    animating_ = true;
    ended_ = false;
    deltaTime_ = 0;
    totalFrames_ = 0;
}

}  // namespace zorvi
