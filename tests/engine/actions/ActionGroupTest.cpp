// Sequences, spawns and repeats: when their parts run, and the values they leave.
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace zorvi::testing {
namespace {

class ActionGroupTest : public ActionTest {};

// One run: each entry of dts is one frame, and "a1 b3" means that mark a ran in the first frame
// and b in the third.
struct TraceCase {
    const char* name;
    std::function<Action*(Trace&)> make;
    std::vector<float> dts;
    std::string expected;  // marks that ran, with the frame they ran in
    bool stillRunning;
};

// Marks must run in the frame in which the summed time reaches them, several in one frame if need
// be. With frames of 0.05, 0.04 and 0.02 s the sum passes 0.1 s in the third, hence b3. An instant
// repeated for ever has no length to use up the frame's time, so it is expected once a frame.
TEST_F(ActionGroupTest, PartsRunInOrderInTheFrameTheyAreReached) {
    auto delay = [](float s) { return DelayTime::create(s); };
    const TraceCase cases[] = {
        {"one item", [](Trace& t) { return Sequence::create(t.mark("a")); }, {kFrame}, "a1",
         false},
        {"marks around a delay",
         [&](Trace& t) { return Sequence::create(t.mark("a"), delay(0.1f), t.mark("b")); },
         {0.05f, 0.04f, 0.02f}, "a1 b3", false},
        {"a large dt crosses several items",
         [&](Trace& t) {
             // The marks lie at 0.1, 0.2 and 0.7 s. The first frame reaches 0.25 s and passes two
             // of them; the second reaches 1.25 s and passes the last.
             return Sequence::create(delay(0.1f), t.mark("a"), delay(0.1f), t.mark("b"),
                                     delay(0.5f), t.mark("c"));
         },
         {0.25f, 1}, "a1 b1 c2", false},
        {"nested sequences",
         [&](Trace& t) {
             return Sequence::create(Sequence::create(t.mark("a"), delay(0.1f), t.mark("b")),
                                     delay(0.1f), Sequence::create(t.mark("c")));
         },
         {0.05f, 0.06f, 0.1f}, "a1 b2 c3", false},
        {"zero-duration items in the middle",
         [&](Trace& t) {
             // The first frame ends exactly on the 0.1 s delay, and what takes no time after it
             // runs in that frame too. At 0.15 s the last delay, which ends at 0.2 s, is still
             // running.
             return Sequence::create(delay(0.1f), MoveBy::create(0, {1, 1}), t.mark("a"),
                                     DelayTime::create(0), t.mark("b"), delay(0.1f));
         },
         {0.1f, 0.05f}, "a1 b1", true},
        {"spawn ends each part on its own",
         [&](Trace& t) {
             return Spawn::create(Sequence::create(delay(0.1f), t.mark("a")),
                                  Sequence::create(delay(0.3f), t.mark("b")), t.mark("c"));
         },
         {0.05f, 0.1f, 0.2f}, "c1 a2 b3", false},
        {"repeat",
         [&](Trace& t) { return Repeat::create(Sequence::create(delay(0.1f), t.mark("a")), 3); },
         {0.15f, 0.2f}, "a1 a2 a2", false},
        {"repeat of an instant", [](Trace& t) { return Repeat::create(t.mark("a"), 2); },
         {kFrame}, "a1 a1", false},
        {"repeat for ever",
         [&](Trace& t) {
             // Time left over from a round goes into the next: the sums are 0.05, 0.1 and 0.35 s,
             // so the third frame finishes the rounds ending at 0.2 and 0.3 s.
             return RepeatForever::create(Sequence::create(delay(0.1f), t.mark("a")));
         },
         {0.05f, 0.05f, 0.25f}, "a2 a3 a3", true},
        {"repeat an instant for ever: once a frame",
         [](Trace& t) { return RepeatForever::create(t.mark("a")); }, {0.1f, 0.1f}, "a1 a2", true},
    };
    for (const TraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode();
        // Cleared before make, which hands trace_ to the marks, so that marks and frame numbers
        // start afresh for each case.
        trace_ = Trace();
        node->runAction(c.make(trace_));
        frames(c.dts);
        EXPECT_EQ(trace_.str(), c.expected);
        EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(node) == 1, c.stillRunning);
        // The endless cases would otherwise go on in the next case's frames and add their marks to
        // its trace.
        node->stopAllActions();
    }
}

TEST_F(ActionGroupTest, ACallAfterATweenSeesItsFinalValue) {
    Node* node = makeNode();
    node->setScale(0);
    // The scale runs from 0 to 1, so -1 left here would show that the call was not made.
    float seen = -1;
    int seenFrame = 0;
    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1), CallFuncN::create([&](Node* n) {
                                         seen = n->getScale();
                                         seenFrame = trace_.frame;
                                     })));
    runToEnd(node);
    EXPECT_EQ(seen, 1.0f);
    EXPECT_EQ(seenFrame, 12);  // the frame the scale ends, at 1/60 s
}

TEST_F(ActionGroupTest, CompositesLeaveExactEndValues) {
    // Three rounds of 15 degrees there and back, 0.6 s in all, must end on exactly 0, also when a
    // single frame of 5 s covers all six turns.
    auto wobble = [] {
        return Repeat::create(
            Sequence::create(RotateBy::create(0.1f, 15), RotateBy::create(0.1f, -15)), 3);
    };
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float dt;
        float rotation;
        int opacity;
        float scale;
    };
    // Values a case does not animate are expected at the node's defaults: rotation 0, opacity 255,
    // scale 1. In the spawn the scale ends at 0.2 s and must hold while the fade runs on to 0.4 s.
    // In the last case RotateTo is absolute, so the first 15 degrees drop out and 0.3 is added to
    // 200.
    const Case cases[] = {
        {"spawn of fade and scale",
         [] { return Spawn::create(FadeTo::create(0.4f, 192), ScaleTo::create(0.2f, 0.5f)); },
         kFrame, 0, 192, 0.5f},
        {"repeated wobble", wobble, kFrame, 0, 255, 1},
        {"repeated wobble in one large frame", wobble, 5.0f, 0, 255, 1},
        {"rotations in a sequence", [] {
             return Sequence::create(RotateBy::create(0.1f, 15), RotateTo::create(0.2f, 200),
                                     RotateBy::create(0.1f, 0.3f));
         },
         kFrame, 200.0f + 0.3f, 255, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode();
        node->runAction(c.make());
        runToEnd(node, c.dt);
        EXPECT_EQ(node->getRotation(), c.rotation);
        EXPECT_EQ(node->getOpacity(), c.opacity);
        EXPECT_EQ(node->getScale(), c.scale);
    }
}

// Each round has to start from where the last one ended: four times (2.5, -1) is (10, -4). Going
// back to the first start would leave only (2.5, -1).
TEST_F(ActionGroupTest, RelativeActionsAddUpOverRepeats) {
    Node* node = makeNode();
    node->runAction(Repeat::create(MoveBy::create(0.1f, {2.5f, -1}), 4));
    runToEnd(node);
    EXPECT_EQ(node->getPosition(), Vec2(10, -4));
}

// A round lasts 1 s: full until 0.5, then fading. At 0.75 s half of 255 is left, rounded to 128.
// At 1.0 s the fade ends, but the zero-length FadeIn runs in the same frame, so 255 is seen and
// not 0. The last sample jumps 3.75 s across several rounds and lands where a fade is just
// starting.
TEST_F(ActionGroupTest, ForeverPulseWaitsFadesAndComesBackAtOnce) {
    Node* node = makeNode();
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f), FadeIn::create(0))));
    const struct {
        float at;
        int opacity;
    } samples[] = {{0.25f, 255}, {0.75f, 128}, {1.0f, 255}, {1.25f, 255}, {1.75f, 128},
                   {5.5f, 255}};
    float now = 0;
    for (const auto& s : samples) {
        // frame takes a step and not a moment, so the time already run is taken off.
        frame(s.at - now);
        now = s.at;
        EXPECT_EQ(node->getOpacity(), s.opacity) << "at " << s.at;
    }
}

TEST_F(ActionGroupTest, NullPartsAreLoggedAndLeftOut) {
    LogCapture logs;
    Node* node = makeNode();
    // The null stands between two real parts to show that the part after it still runs. A sequence
    // goes on without its null, while Repeat has nothing left to run and gives null.
    node->runAction(Sequence::create(MoveBy::create(0.1f, {1, 0}), static_cast<MoveBy*>(nullptr),
                                     trace_.mark("a")));
    EXPECT_TRUE(logs.contains("Sequence: a null action was left out"));
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_TRUE(logs.contains("Repeat: no action to repeat"));
    runToEnd(node);
    EXPECT_EQ(trace_.str(), "a6");  // 0.1 s at 1/60 s a frame
    EXPECT_EQ(node->getPosition(), Vec2(1, 0));
}

}  // namespace
}  // namespace zorvi::testing
