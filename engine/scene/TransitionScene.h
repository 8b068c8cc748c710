#pragma once
// A scene that takes over from the running scene for a while and then hands over to its
// incoming scene. Give it to Director::replaceScene.
//
// When it starts (at the start of the frame after replaceScene), the outgoing scene (the one
// running then) gets onExitTransitionDidStart and the incoming scene gets onEnter; both keep
// running, so their schedules and actions go on. The transition becomes the running scene and
// the touch dispatcher is off. Once the duration has passed (the frames' summed dt), at the
// start of the next frame the outgoing scene gets onExit and cleanup and is released, the
// incoming scene becomes the running scene and gets onEnterTransitionDidFinish, and touches are
// on again. A scene change asked for during the transition starts after that.
//
// Nodes added to the transition itself (it is the running scene meanwhile) leave with it.
#include "engine/scene/Scene.h"

namespace zorvi {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene) {
        return createAutoreleased<TransitionScene>(duration, scene);
    }
    // Fails (create gives null) for a null scene or a scene that is itself a transition.
    // A negative duration is taken as zero.
    bool init(float duration, Scene* scene);

    Scene* getInScene() const { return inScene_.get(); }
    // Null until the transition starts, and after it has finished.
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // 0 at the start, 1 when the duration has passed.
    float getProgress() const;
    // The duration has passed: the director hands over at the start of the next frame.
    bool isDone() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The outgoing scene, then the incoming one, then the transition's own children.
    void visitInDrawOrder(const std::function<void(Node*)>& fn) override;
    // Draws the outgoing scene, then the incoming one (the transition's own children with
    // z < 0 come before them, the others after).
    void draw(DrawContext& context) override;

private:
    friend class Director;
    // The director's side of the hand-over.
    void setOutScene(Scene* scene) { outScene_.reset(scene); }
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace zorvi
