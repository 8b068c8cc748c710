/*
 * Runs two scenes side by side for a set time. init takes the incoming scene, setOutScene has to
 * supply the outgoing one before onEnter, and update then adds up frame times until isDone. finish
 * ends the outgoing scene and leaves the incoming one running, while an onExit without a preceding
 * finish ends both.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"

namespace zorvi {

namespace {
// Summed frame times drift; this close to the duration counts as done (18 x 1/60 s = 0.3 s).
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

bool TransitionScene::init(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(scene)) {
        log("TransitionScene: the incoming scene is itself a transition");
        return false;
    }
    if (!Scene::init()) return false;
    if (duration < 0) log("TransitionScene: negative duration %g taken as 0", duration);
    duration_ = std::max(0.0f, duration);
    inScene_.reset(scene);
    return true;
}

float TransitionScene::getProgress() const {
    // Avoids a division by zero: a zero duration counts as complete from the start.
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

bool TransitionScene::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    RefPtr<Scene> out = outScene_;
    if (out && out->isRunning()) out->onExitTransitionDidStart();
    // An incoming scene that is already running must not be entered a second time.
    if (!inScene_->isRunning()) inScene_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) { elapsed_ += dt; }

void TransitionScene::finish() {
    // Tells a later onExit that the incoming scene has been handed over and must keep running.
    finished_ = true;
    unscheduleUpdate();
    // Moving empties outScene_ before the callbacks run, while the local reference keeps the scene
    // alive through onExit and cleanup.
    RefPtr<Scene> out = std::move(outScene_);
    if (out && out->isRunning()) {
        out->onExit();
        out->cleanup();
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    // Left before the hand-over (the director was reset): both scenes leave.
    if (!finished_) {
        RefPtr<Scene> out = std::move(outScene_);
        if (out && out->isRunning()) {
            out->onExit();
            out->cleanup();
        }
        if (inScene_->isRunning()) {
            inScene_->onExit();
            inScene_->cleanup();
        }
    }
}

void TransitionScene::visitInDrawOrder(const std::function<void(Node*)>& fn) {
    if (RefPtr<Scene> out = outScene_) out->visitInDrawOrder(fn);
    RefPtr<Scene> in = inScene_;
    in->visitInDrawOrder(fn);
    Scene::visitInDrawOrder(fn);
}

void TransitionScene::draw(DrawContext& context) {
    context.drawTree(outScene_.get());
    context.drawTree(inScene_.get());
}

}  // namespace zorvi
