// Lifecycle hooks: adding to a running parent, replacing scenes with and without a fade, and
// nodes that remove themselves from inside their own callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/ProbeLayer.h"

namespace zorvi::testing {
namespace {

// Probe layers write their hooks to the journal as name.hook, and name~ when they are destroyed.
// Taking from the journal returns what was written since the last take and empties it, so each
// expectation covers just the steps after the take before it.
class LifecycleTest : public DirectorFixture {
protected:
    // A new scene holding one probe layer.
    Scene* sceneWith(const std::string& name, ProbeLayer** layer = nullptr) {
        Scene* scene = Scene::create();
        ProbeLayer* probe = ProbeLayer::create(journal_, name);
        scene->addChild(probe);
        if (layer) *layer = probe;
        return scene;
    }
    // Runs the scene as the first one and forgets what that wrote.
    void start(Scene* scene) {
        director()->runWithScene(scene);
        // The scene starts with the next frame, not within runWithScene, so the frame has to pass
        // before the journal is emptied.
        frame();
        journal_.take();
    }
    static TouchDispatcher* touches() { return director()->getTouchDispatcher(); }
};

TEST_F(LifecycleTest, ChildAddedToARunningParentEntersAtOnce) {
    ProbeLayer* screen = nullptr;
    start(sceneWith("s", &screen));
    RefPtr<ProbeLayer> child(ProbeLayer::create(journal_, "c"));
    child->addChild(ProbeLayer::create(journal_, "g"));
    EXPECT_EQ(journal_.take(), "");  // the child's parent is not running

    screen->addChild(child.get());
    // The whole subtree enters, parent first, before the first node is told that entering is done.
    // Leaving goes the same way with exitStart and exit.
    EXPECT_EQ(journal_.take(), "c.enter g.enter c.done g.done");
    EXPECT_TRUE(child->isRunning());

    child->removeFromParentAndCleanup(false);
    EXPECT_EQ(journal_.take(), "c.exitStart g.exitStart c.exit g.exit");
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(child->getChildren()[0]->isRunning());

    screen->addChild(child.get(), 100);
    EXPECT_EQ(journal_.take(), "c.enter g.enter c.done g.done");
}

TEST_F(LifecycleTest, ReplaceWithoutTransitionSwapsAtTheNextFrame) {
    Scene* first = sceneWith("a");
    director()->runWithScene(first);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    frame();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(journal_.take(), "a.enter a.done");

    Scene* second = sceneWith("b");
    director()->replaceScene(second);
    EXPECT_EQ(journal_.take(), "");
    EXPECT_EQ(director()->getRunningScene(), first);
    frame();
    // The old scene leaves completely before the new one enters, but it is destroyed only after
    // the new one has finished entering.
    EXPECT_EQ(journal_.take(), "a.exitStart a.exit b.enter b.done a~");
    EXPECT_EQ(director()->getRunningScene(), second);

    // Asked twice before the next frame: the last one wins, the other never starts.
    director()->replaceScene(sceneWith("c"));
    director()->replaceScene(sceneWith("d"));
    frame();
    EXPECT_EQ(journal_.take(), "b.exitStart b.exit d.enter d.done b~ c~");
}

TEST_F(LifecycleTest, FadeHandsOverOnceItsDurationHasPassed) {
    struct Case {
        float duration;
        int framesAfterStart;  // the frame, counted after the one that starts the fade, that hands over
    };
    // At 60 frames a second 0.5 s is 30 frames and 0.3 s is 18. A duration of 0 still needs one
    // frame after the starting one, so even then the hand-over is not in the frame that starts the
    // fade.
    for (const Case& c : {Case{0.5f, 30}, Case{0.3f, 18}, Case{0, 1}}) {
        SCOPED_TRACE(c.duration);
        director()->reset();
        // The reset may write hooks of the previous case's scenes, so these are thrown away.
        journal_.take();
        ProbeLayer *a = nullptr, *b = nullptr;
        Scene* outgoing = sceneWith("a", &a);
        start(outgoing);
        a->setTouchEnabled(true);
        Scene* incoming = sceneWith("b", &b);
        b->setTouchEnabled(true);
        TransitionFade* fade = TransitionFade::create(c.duration, incoming);
        director()->replaceScene(fade);

        frame();
        // Both scenes are half way: the outgoing one has begun to leave but has not exited, and
        // the incoming one has entered but is not done.
        EXPECT_EQ(journal_.take(), "a.exitStart b.enter");
        EXPECT_EQ(director()->getRunningScene(), fade);
        EXPECT_EQ(fade->getOutScene(), outgoing);
        EXPECT_EQ(fade->getInScene(), incoming);
        EXPECT_FALSE(touches()->isDispatchEvents());

        // For 0.5 s this runs 29 frames, one short of the hand-over, with a tap after each; for a
        // duration of 0 it does not run.
        for (int i = 1; i < c.framesAfterStart; ++i) {
            frame();
            touches()->tap({10, 10});
        }
        EXPECT_EQ(journal_.take(), "");  // no hook and no touch during the fade
        EXPECT_EQ(director()->getRunningScene(), fade);

        frame();
        // Unlike in a plain replacement, the outgoing scene is destroyed here before the incoming
        // one finishes entering.
        EXPECT_EQ(journal_.take(), "a.exit a~ b.done");
        EXPECT_EQ(director()->getRunningScene(), incoming);
        EXPECT_TRUE(touches()->isDispatchEvents());
        touches()->tap({10, 10});
        EXPECT_EQ(journal_.take(), "b.began b.ended");
    }
}

TEST_F(LifecycleTest, FadeShowsTheOutgoingSceneThenTheIncomingOne) {
    Scene* outgoing = sceneWith("a");
    start(outgoing);
    Scene* incoming = sceneWith("b");
    TransitionFade* fade = TransitionFade::create(1, incoming);
    EXPECT_EQ(fade->getFadeColor(), Color3B::BLACK);
    director()->replaceScene(fade);
    frames(15);  // a quarter of the fade
    EXPECT_EQ(fade->getShownScene(), outgoing);
    EXPECT_NEAR(fade->getFadeOpacity(), 128, 1);
    frames(15);
    // The scenes change places at the middle, where the cover is opaque, so the switch itself is
    // not visible.
    EXPECT_EQ(fade->getShownScene(), incoming);
    EXPECT_EQ(fade->getFadeOpacity(), 255);
    frames(15);
    EXPECT_NEAR(fade->getFadeOpacity(), 128, 1);
    std::string shown;
    // Only the shown scene is visited, and the fade comes after it, which puts the fade's colour
    // on top.
    fade->visitInDrawOrder([&](Node* n) { shown += n->getClassName() + " "; });
    EXPECT_EQ(shown, "Scene ProbeLayer TransitionFade ");  // the incoming scene, then the fade
}

TEST_F(LifecycleTest, SceneAskedForDuringAFadeStartsAfterIt) {
    start(sceneWith("a"));
    director()->replaceScene(TransitionFade::create(0.5f, sceneWith("b")));
    frame();
    journal_.take();
    director()->replaceScene(sceneWith("c"));
    frames(29);
    EXPECT_EQ(journal_.take(), "");
    frame();
    // The scene b must finish entering before it leaves, so its done comes ahead of its exitStart,
    // and c starts within the same frame.
    EXPECT_EQ(journal_.take(), "a.exit a~ b.done b.exitStart b.exit c.enter c.done b~");
}

TEST_F(LifecycleTest, NodesAddedDuringAFadeFinishEnteringOnce) {
    start(sceneWith("a"));
    ProbeLayer* b = nullptr;
    director()->replaceScene(TransitionFade::create(0.5f, sceneWith("b", &b)));
    frame();
    journal_.take();

    // Into the incoming scene: it has not finished entering, so neither has the popup.
    b->addChild(ProbeLayer::create(journal_, "p"));
    // Onto the running scene, which is the fade: it goes when the fade goes.
    director()->getRunningScene()->addChild(ProbeLayer::create(journal_, "q"));
    EXPECT_EQ(journal_.take(), "p.enter q.enter q.done");
    frames(30);
    // The popup p gets its done right after its parent b, while q leaves with the fade and is
    // destroyed with it. Neither hears done a second time.
    EXPECT_EQ(journal_.take(), "a.exit a~ q.exitStart q.exit b.done p.done q~");
}

// A callback that takes its own node out of the tree and then goes on using it.
void removeAndCarryOn(ProbeLayer* p) {
    // This may drop the last reference the tree holds, yet the next statement still uses p.
    // Whoever made the call has to keep the node alive until it returns.
    p->removeFromParent();
    p->note(".after");
}

TEST_F(LifecycleTest, NodeRemovedInsideItsOwnCallbackLivesUntilTheCallReturns) {
    struct Case {
        const char* name;
        std::function<void(ProbeLayer*)> arm;
        std::function<void()> trigger;
        const char* before;  // what the node writes before its callback removes it
    };
    auto nextFrame = [] { frame(); };
    const Case cases[] = {
        {"per-frame update",
         [](ProbeLayer* p) {
             p->onUpdate = removeAndCarryOn;
             p->scheduleUpdate();
         },
         nextFrame, ""},
        {"named schedule",
         [](ProbeLayer* p) { p->schedule([p](float) { removeAndCarryOn(p); }, "tick"); }, nextFrame, ""},
        {"touch began",
         [](ProbeLayer* p) {
             p->setTouchEnabled(true);
             p->onBegan = removeAndCarryOn;
         },
         [] { director()->getTouchDispatcher()->tap({1, 1}); }, "p.began "},
        {"touch ended",
         [](ProbeLayer* p) {
             p->setTouchEnabled(true);
             p->onEnded = removeAndCarryOn;
         },
         [] { director()->getTouchDispatcher()->tap({1, 1}); }, "p.began p.ended "},
        {"back key",
         [](ProbeLayer* p) {
             p->setKeypadEnabled(true);
             p->onBack = removeAndCarryOn;
         },
         [] { director()->getKeypadDispatcher()->dispatchBackKey(); }, "p.back "},
        {"notification",
         [](ProbeLayer* p) {
             NotificationCenter::getInstance()->addObserver(
                 p,
                 [p](Ref*) {
                     // The registration goes first, which changes the observers while the
                     // notification is still being posted.
                     NotificationCenter::getInstance()->removeObserver(p, "PING");
                     removeAndCarryOn(p);
                 },
                 "PING");
         },
         [] { NotificationCenter::getInstance()->postNotification("PING"); }, ""},
        {"action callback",
         [](ProbeLayer* p) { p->runAction(CallFunc::create([p] { removeAndCarryOn(p); })); }, nextFrame, ""},
        {"removing its parent",
         [](ProbeLayer* p) {
             // Here the node stays attached to its parent and goes away with it, so the parent's
             // release must not take the running node along too early.
             p->onUpdate = [](ProbeLayer* self) {
                 self->getParent()->removeFromParent();
                 self->note(".after");
             };
             p->scheduleUpdate();
         },
         nextFrame, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->reset();
        ProbeLayer* screen = nullptr;
        start(sceneWith("s", &screen));
        // The screen stops writing, so the journal holds lines of p alone.
        screen->quiet = true;
        Node* holder = Node::create();
        screen->addChild(holder);
        ProbeLayer* p = ProbeLayer::create(journal_, "p");
        holder->addChild(p);
        c.arm(p);
        // Only the tree (and whatever p registered with) holds p now.
        AutoreleasePool::getInstance()->drain();
        journal_.take();

        c.trigger();
        // Gives the node a frame in which to be destroyed, and shows that no callback runs for it
        // again.
        frame();
        EXPECT_EQ(journal_.take(), std::string(c.before) + "p.exitStart p.exit p.after p~");
    }
}

}  // namespace
}  // namespace zorvi::testing
