// Property actions: the value part-way and the exact value at the end.
#include <functional>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace zorvi::testing {
namespace {

using Values = std::vector<float>;
using Probe = Values (*)(Node*);

Values position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Values scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Values rotation(Node* n) { return {n->getRotation()}; }
// A node's opacity is a whole number from 0 to 255, which a float holds exactly, so the cast loses
// nothing and the final values can be compared for equality.
Values opacity(Node* n) { return {static_cast<float>(n->getOpacity())}; }
Values color(Node* n) {
    const Color3B c = n->getColor();
    return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)};
}
Values visible(Node* n) { return {n->isVisible() ? 1.0f : 0.0f}; }

// One row of the tween table. The row's `setUp` puts the node in its start state, `make` builds
// the action only when the row runs, and `probe` reads the property as floats. `mid` is compared
// after one frame of `at` seconds with a small tolerance; `end` must match exactly.
struct TweenCase {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    Probe probe;
    float at;  // seconds of the first frame
    Values mid;
    Values end;
};

class TweenTable : public ActionTest {};

TEST_F(TweenTable, ValueAfterATimeAndExactlyAtTheEnd) {
    // Values part-way, worked out. Three hops in 0.75 s last 0.25 s each, so 0.125 s is the top of
    // the first: 50 + 10 = 60. The moving jump is a quarter done at 0.125 of 0.5 s: x is 5, y is 1
    // of the path plus the hop's 10, so 11. From 350 to 10 degrees the short way is +20, so
    // halfway reads 360, yet the end is stored as 10 and not 370. Fades and tints round to whole
    // numbers: 255 to 192 is 223.5 halfway, read as 224.
    const TweenCase cases[] = {
        {"MoveBy", [](Node* n) { n->setPosition(0.1f, 0.7f); },
         [] { return MoveBy::create(0.3f, {10, 10}); }, position, 0.15f, {5.1f, 5.7f},
         {0.1f + 10, 0.7f + 10}},
        {"MoveBy at once", [](Node* n) { n->setPosition(3, 300); },
         [] { return MoveBy::create(0, {0, -200}); }, position, 0, {3, 100}, {3, 100}},
        {"MoveTo", [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [] { return MoveTo::create(1.5f, {300, 40}); }, position, 0.75f, {150.05f, 20.1f},
         {300, 40}},
        {"JumpBy three hops in place", [](Node* n) { n->setPosition(50, 50); },
         [] { return JumpBy::create(0.75f, {0, 0}, 10, 3); }, position, 0.125f, {50, 60},
         {50, 50}},
        {"JumpBy below the path", [](Node* n) { n->setPosition(50, 50); },
         [] { return JumpBy::create(1.0f, {0, 0}, -10, 2); }, position, 0.25f, {50, 40},
         {50, 50}},
        {"JumpBy while moving", [](Node*) {}, [] { return JumpBy::create(0.5f, {20, 4}, 10, 2); },
         position, 0.125f, {5, 11}, {20, 4}},
        {"ScaleTo from zero", [](Node* n) { n->setScale(0); },
         [] { return ScaleTo::create(0.2f, 1); }, scale, 0.1f, {0.5f, 0.5f}, {1, 1}},
        {"ScaleTo a fraction", [](Node* n) { n->setScale(1.3f); },
         [] { return ScaleTo::create(0.2f, 0.9f * 1.3f); }, scale, 0.1f, {1.235f, 1.235f},
         {0.9f * 1.3f, 0.9f * 1.3f}},
        {"ScaleBy", [](Node* n) { n->setScale(1.5f); },
         [] { return ScaleBy::create(0.5f, 2, 3); }, scale, 0.25f, {2.25f, 3}, {3, 4.5f}},
        {"RotateBy", [](Node*) {}, [] { return RotateBy::create(0.1f, 15); }, rotation, 0.05f,
         {7.5f}, {15}},
        {"RotateBy back", [](Node* n) { n->setRotation(15); },
         [] { return RotateBy::create(0.2f, -30); }, rotation, 0.1f, {0}, {-15}},
        {"RotateTo the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); }, rotation, 0.5f, {360}, {10}},
        {"RotateTo back past zero", [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(1, 350); }, rotation, 0.5f, {0}, {350}},
        {"RotateTo half a turn", [](Node* n) { n->setRotation(90); },
         [] { return RotateTo::create(1, -90); }, rotation, 0.5f, {0}, {-90}},
        {"FadeTo", [](Node*) {}, [] { return FadeTo::create(0.4f, 192); }, opacity, 0.2f, {224},
         {192}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(0.5f); }, opacity, 0.25f, {128},
         {0}},
        {"FadeIn at once", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0); },
         opacity, 0, {255}, {255}},
        {"TintTo", [](Node*) {}, [] { return TintTo::create(1, 0, 128, 255); }, color, 0.5f,
         {128, 192, 255}, {0, 128, 255}},
        {"Blink hides first", [](Node*) {}, [] { return Blink::create(1, 2); }, visible, 0.1f,
         {0}, {1}},
        {"Blink of a hidden node", [](Node* n) { n->setVisible(false); },
         [] { return Blink::create(1, 2); }, visible, 0.4f, {1}, {0}},
        {"DelayTime changes nothing", [](Node* n) { n->setPosition(1, 2); },
         [] { return DelayTime::create(0.5f); }, position, 0.25f, {1, 2}, {1, 2}},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh node for each row keeps the start state of one case from leaking into the next.
        Node* node = makeNode();
        c.setUp(node);
        node->runAction(c.make());
        // In the rows with a zero duration `at` is 0 too: a frame of no length must already finish
        // the action, which is why their `mid` equals their `end`.
        frame(c.at);
        const Values mid = c.probe(node);
        // A fatal check, because the loop below indexes both lists by the same `i`.
        ASSERT_EQ(mid.size(), c.mid.size());
        for (std::size_t i = 0; i < mid.size(); ++i) EXPECT_NEAR(mid[i], c.mid[i], 1e-3f) << i;
        // Rows whose action ended in the first frame run no further frames here, since the loop in
        // `runToEnd` tests the action count first.
        runToEnd(node);
        // Exact float equality: the last step has to land on the end value itself, not on a sum of
        // small steps that carries rounding errors.
        EXPECT_EQ(c.probe(node), c.end);
    }
}

TEST_F(TweenTable, SummedFrameTimesEndOnTheExpectedFrameWithTheExactValue) {
    struct Case {
        float duration;
        float dt;
        int frames;
    };
    // The frame count is the duration divided by `dt`, rounded up, with rounding errors in the
    // summed time not allowed to add or drop a frame. So 0.3 s at 1/60 takes 18 frames, not 19,
    // while 0.25 s at 0.1 needs 3, because two frames reach only 0.2. A zero duration still uses
    // one frame.
    const Case cases[] = {
        {0.3f, kFrame, 18}, {0.2f, kFrame, 12}, {1.5f, kFrame, 90}, {0.5f, 1.0f / 30, 15},
        {0.3f, 0.1f, 3},    {0.25f, 0.1f, 3},   {0, kFrame, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.duration << " s at dt " << c.dt);
        Node* node = makeNode();
        node->setPosition(0.1f, 0.7f);
        node->runAction(MoveBy::create(c.duration, {10, 10}));
        EXPECT_EQ(runToEnd(node, c.dt), c.frames);
        // The start 0.1, 0.7 has no exact float form, so stepwise sums would tend to drift from
        // this value; `Vec2` is built with the same float addition the action must end on.
        EXPECT_EQ(node->getPosition(), Vec2(0.1f + 10, 0.7f + 10));
    }
}

TEST_F(TweenTable, RelativeMovesAddUpWithOtherMoves) {
    Node* node = makeNode();
    node->runAction(MoveBy::create(1, {10, 0}));
    node->runAction(JumpBy::create(1, {0, 20}, 5, 1));
    frame(0.5f);
    // At this point the move has added 5, so x goes from 5 to 105, and the second half brings it
    // to 110. An action that wrote positions computed from its own start would wipe out the 100.
    node->setPositionX(node->getPositionX() + 100);  // the game moves it meanwhile
    runToEnd(node);
    EXPECT_NEAR(node->getPositionX(), 110, 1e-4);
    // The full y of 20 comes from the jump's path alone; its single hop is back at height 0 by the
    // end.
    EXPECT_NEAR(node->getPositionY(), 20, 1e-4);
}

TEST_F(TweenTable, BadCountsAndDurationsAreLoggedAndTakenAsZero) {
    LogCapture logs;
    Node* node = makeNode();
    node->runAction(MoveBy::create(-1, {5, 5}));
    node->runAction(JumpBy::create(1, {0, 0}, 10, -2));
    EXPECT_TRUE(logs.contains("duration -1 is not valid"));
    EXPECT_TRUE(logs.contains("JumpBy: count -2 is negative"));
    // The jump lasts 1 s and is still under way here, so the check sees that a count taken as zero
    // adds no height even in the middle of its run.
    frame(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));  // no hops, and the move was at once
}

}  // namespace
}  // namespace zorvi::testing
