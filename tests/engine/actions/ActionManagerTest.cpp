// The action manager: lifetimes, tags, pausing, and actions that stop or remove their node
// from inside their own callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace zorvi::testing {
namespace {

// Sets a flag when destroyed.
template <class Base>
class Tracked : public Base {
public:
    bool init(bool* destroyed) {
        destroyed_ = destroyed;
        return true;
    }
    ~Tracked() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

class TrackedRef : public Tracked<Ref> {};
class TrackedNode : public Tracked<Node> {};

class ActionManagerTest : public ActionTest {};

TEST_F(ActionManagerTest, CallbacksInEachForm) {
    Node* node = makeNode();
    std::vector<std::string> calls;
    Node* seenNode = nullptr;
    int seenValue = 0;
    node->runAction(Sequence::create(
        CallFunc::create([&] { calls.push_back("plain"); }),
        CallFuncN::create([&](Node* n) {
            seenNode = n;
            calls.push_back("node");
        }),
        CallFuncO::create(
            [&](Ref* o) {
                seenValue = static_cast<Boxed<int>*>(o)->getValue();
                calls.push_back("object");
            },
            Boxed<int>::create(3))));
    frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"plain", "node", "object"}));
    EXPECT_EQ(seenNode, node);
    EXPECT_EQ(seenValue, 3);
}

TEST_F(ActionManagerTest, ACallKeepsItsObjectAliveUntilTheCallIsDone) {
    Node* node = makeNode();
    bool destroyed = false;
    bool aliveInCall = false;
    node->runAction(Sequence::create(
        DelayTime::create(0.5f),
        CallFuncO::create([&](Ref*) { aliveInCall = !destroyed; },
                          createAutoreleased<TrackedRef>(&destroyed))));
    AutoreleasePool::getInstance()->drain();  // the creator's reference is gone
    frame(0.25f);
    AutoreleasePool::getInstance()->drain();
    EXPECT_FALSE(destroyed);
    frame(0.25f);
    EXPECT_TRUE(aliveInCall);
    AutoreleasePool::getInstance()->drain();
    EXPECT_TRUE(destroyed);  // released with the finished action
}

TEST_F(ActionManagerTest, TargetsAreRetainedWhileTheyHaveActions) {
    bool destroyed = false;
    Node* node = createAutoreleased<TrackedNode>(&destroyed);
    node->setRunning(true);
    node->runAction(MoveBy::create(0.1f, {1, 0}));
    AutoreleasePool::getInstance()->drain();
    EXPECT_FALSE(destroyed);
    frame(0.05f);
    EXPECT_FALSE(destroyed);
    frame(0.05f);
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstActionWithTheTag) {
    Node* node = makeNode();
    Action* blink = Blink::create(1, 4);
    blink->setTag(7);
    Action* move = MoveBy::create(1, {10, 0});
    move->setTag(7);
    Action* fade = FadeOut::create(1);
    node->runAction(blink);
    node->runAction(move);
    node->runAction(fade);
    EXPECT_EQ(fade->getTag(), Action::INVALID_TAG);
    EXPECT_EQ(manager()->getActionByTag(7, node), blink);
    EXPECT_EQ(manager()->getActionByTag(8, node), nullptr);

    frame(0.1f);  // the blink has hidden the node
    ASSERT_FALSE(node->isVisible());
    manager()->removeActionByTag(7, node);
    EXPECT_TRUE(node->isVisible());  // a stopped blink puts visibility back
    EXPECT_EQ(manager()->getActionByTag(7, node), move);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 2u);
    manager()->removeActionByTag(7, node);
    manager()->removeActionByTag(7, node);  // none left with that tag: nothing happens
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node), 1u);
    frame(0.1f);
    EXPECT_EQ(node->getPositionX(), 1);
    EXPECT_EQ(node->getOpacity(), 204);  // 0.2 s of the fade
}

TEST_F(ActionManagerTest, PausedTargetsDoNotStep) {
    Node* node = makeNode();
    node->runAction(MoveBy::create(1, {10, 0}));
    manager()->pauseTarget(node);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    manager()->resumeTarget(node);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 5);

    Node* idle = Node::create();  // not running: its actions start paused
    nodes_.push_back(idle);
    idle->runAction(MoveBy::create(1, {10, 0}));
    frame(0.5f);
    EXPECT_EQ(idle->getPositionX(), 0);
    EXPECT_TRUE(manager()->isTargetPaused(idle));
}

TEST_F(ActionManagerTest, ChangesMadeDuringAFrameTakeEffectAtOnceOrNextFrame) {
    Node* a = makeNode();
    Node* b = makeNode();
    Node* c = makeNode();
    Action* doomed = nullptr;
    a->runAction(CallFunc::create([&] {
        b->runAction(MoveBy::create(0.5f, {10, 0}));
        a->runAction(MoveBy::create(0.5f, {10, 0}));
        c->stopAction(doomed);  // due later in this frame: it must not run
    }));
    c->runAction(DelayTime::create(1));  // c stays in the manager
    doomed = c->runAction(trace_.mark("doomed"));
    frame(0.25f);
    EXPECT_EQ(a->getPositionX(), 0);
    EXPECT_EQ(b->getPositionX(), 0);
    frame(0.25f);
    EXPECT_EQ(a->getPositionX(), 5);
    EXPECT_EQ(b->getPositionX(), 5);
    EXPECT_EQ(trace_.str(), "");
}

TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime) {
    LogCapture logs;
    Node* a = makeNode();
    Node* b = makeNode();
    Action* move = MoveBy::create(0.5f, {10, 0});
    a->runAction(move);
    b->runAction(move);
    EXPECT_TRUE(logs.contains("the action already runs on a node"));
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(b), 0u);
    runToEnd(a);
    b->runAction(move);  // finished: it may run again
    runToEnd(b);
    EXPECT_EQ(b->getPositionX(), 10);
}

TEST_F(ActionManagerTest, RemoveSelfInsideASequenceRemovesAndCleansUpTheNode) {
    Node* parent = makeNode();
    bool destroyed = false;
    Node* child = createAutoreleased<TrackedNode>(&destroyed);
    parent->addChild(child);
    AutoreleasePool::getInstance()->drain();  // only the parent holds the child now
    child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    child->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                      trace_.mark("after")));
    frame(0.2f);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(trace_.str(), "");  // the clean-up stopped the rest of the sequence
    frame(0.2f);
}

// Each case stops the action (or its node) from a callback inside the action, part-way through
// a cycle or at the end of one; nothing after the stop may run, and nothing may be touched
// after it is freed (ASan checks that).
TEST_F(ActionManagerTest, StoppingFromAnActionsOwnCallbackIsSafe) {
    struct Case {
        const char* name;
        std::function<void(Node*, Action*)> stop;
        bool removesNode;
        bool runsAgain;
    };
    const Case cases[] = {
        {"stop the action", [](Node* n, Action* a) { n->stopAction(a); }, false, false},
        {"stop all actions", [](Node* n, Action*) { n->stopAllActions(); }, false, false},
        {"stop by tag", [](Node* n, Action*) { n->stopActionByTag(5); }, false, false},
        {"remove the node with cleanup", [](Node* n, Action*) { n->removeFromParent(); }, true,
         false},
        {"stop and run the action again",
         [](Node* n, Action* a) {
             n->stopAction(a);
             n->runAction(a);
         },
         false, true},
    };
    using Wrap = Action* (*)(FiniteTimeAction*);
    const std::pair<const char*, Wrap> wrappers[] = {
        {"repeat for ever", [](FiniteTimeAction* a) -> Action* { return RepeatForever::create(a); }},
        {"repeat", [](FiniteTimeAction* a) -> Action* { return Repeat::create(a, 3); }},
    };
    // Part-way through the first cycle (0.2 s long), and past its end.
    const float firstFrames[] = {0.15f, 0.5f};
    for (const Case& c : cases) {
        for (const auto& [wrapName, wrap] : wrappers) {
            for (float first : firstFrames) {
                SCOPED_TRACE(::testing::Message() << c.name << ", " << wrapName << ", " << first);
                trace_ = Trace();
                Node* parent = makeNode();
                bool destroyed = false;
                Node* node = createAutoreleased<TrackedNode>(&destroyed);
                parent->addChild(node);
                if (!c.removesNode) nodes_.push_back(node);

                Action* action = nullptr;
                Sequence* cycle = Sequence::create(
                    DelayTime::create(0.1f), trace_.mark("before"),
                    CallFuncN::create([&](Node* n) { c.stop(n, action); }), trace_.mark("after"),
                    MoveBy::create(0.1f, {5, 0}));
                action = wrap(Sequence::create(cycle, trace_.mark("cycle")));
                action->setTag(5);
                node->runAction(action);
                AutoreleasePool::getInstance()->drain();  // only the manager holds the action

                frame(first);
                EXPECT_EQ(trace_.str(), "before1");
                EXPECT_EQ(destroyed, c.removesNode);
                if (c.removesNode) continue;
                EXPECT_EQ(node->getPositionX(), 0);
                frame(0.1f);  // a restarted action starts over from its first part
                EXPECT_EQ(trace_.str(), c.runsAgain ? "before1 before2" : "before1");
                node->stopAllActions();
            }
        }
    }
}

}  // namespace
}  // namespace zorvi::testing
