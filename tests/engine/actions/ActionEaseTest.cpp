// Ease curves at a few points, and eased actions ending on their exact values.
#include <functional>
#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace zorvi::testing {
namespace {

class ActionEaseTest : public ActionTest {};

// Calls ease() directly, with no node running the action, so an error in a curve shows apart from
// errors in stepping.
TEST_F(ActionEaseTest, CurvesAtAFewPoints) {
    auto move = [] { return MoveTo::create(1, {100, 0}); };
    struct Case {
        const char* name;
        std::function<ActionEase*()> make;
        std::vector<std::pair<float, float>> points;  // t, eased t
    };
    // EaseIn raises t to the rate (0.5 squared is 0.25) and EaseOut to its inverse (the root of
    // 0.81 is 0.9). EaseInOut does half of the way in each half: 0.25 gives 0.5 * 0.5 * 0.5 =
    // 0.125. The bounce points touch each of its four arcs, and EaseBackOut passes 1 before it
    // settles.
    const Case cases[] = {
        {"EaseIn 2", [&] { return EaseIn::create(move(), 2); }, {{0.5f, 0.25f}, {0.1f, 0.01f}}},
        {"EaseOut 2", [&] { return EaseOut::create(move(), 2); }, {{0.25f, 0.5f}, {0.81f, 0.9f}}},
        {"EaseOut 1.2", [&] { return EaseOut::create(move(), 1.2f); },
         {{0.5f, 0.5612310f}}},
        {"EaseInOut 2", [&] { return EaseInOut::create(move(), 2); },
         {{0.25f, 0.125f}, {0.5f, 0.5f}, {0.75f, 0.875f}}},
        {"EaseBounceOut", [&] { return EaseBounceOut::create(move()); },
         {{0.2f, 0.3025f}, {1 / 2.75f, 1}, {0.5f, 0.765625f}, {0.8f, 0.94f},
          {0.95f, 0.98453125f}}},
        {"EaseBackOut", [&] { return EaseBackOut::create(move()); },
         {{0.5f, 1.0876975f}, {0.2f, 0.7058022f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionEase* ease = c.make();
        for (auto [t, expected] : c.points) EXPECT_NEAR(ease->ease(t), expected, 1e-5f) << t;
    }
}

// midX is the end value times the eased share of the time: 0.75 s of 1.5 s is 0.5, the bounce
// curve makes that 0.765625, and 100.3 times it is 76.79219.
TEST_F(ActionEaseTest, EasedActionsMoveAlongTheCurveAndEndExactly) {
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float at;
        float midX;
    };
    const Case cases[] = {
        {"EaseOut", [] { return EaseOut::create(MoveTo::create(1, {100.3f, 0}), 2); }, 0.25f,
         50.15f},
        {"EaseBounceOut", [] { return EaseBounceOut::create(MoveTo::create(1.5f, {100.3f, 0})); },
         0.75f, 76.79219f},
        {"EaseBackOut past the end", [] {
             return EaseBackOut::create(MoveTo::create(1, {100.3f, 0}));
         },
         0.5f, 109.0961f},
        {"EaseInOut of a sequence", [] {
             // The ease bends the time of the whole sequence: 0.25 becomes 0.5 * 0.5^3 = 0.0625 s,
             // an eighth of the first move, so 50 / 8 = 6.25.
             return EaseInOut::create(Sequence::create(MoveTo::create(0.5f, {50, 0}),
                                                       MoveTo::create(0.5f, {100.3f, 0})),
                                      3);
         },
         0.25f, 6.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = makeNode();
        node->runAction(c.make());
        frame(c.at);
        EXPECT_NEAR(node->getPositionX(), c.midX, 1e-3f);
        runToEnd(node);
        // Compared without a tolerance: 100.3 has no exact float form, so an end reached by adding
        // up steps could miss it.
        EXPECT_EQ(node->getPosition(), Vec2(100.3f, 0));
    }
}

TEST_F(ActionEaseTest, NoActionOrABadRateIsLogged) {
    LogCapture logs;
    EXPECT_EQ(EaseBounceOut::create(nullptr), nullptr);
    EXPECT_TRUE(logs.contains("ease: no action to ease"));
    // Unlike a missing action, a bad rate still gives a working ease; with rate 1 the curve is a
    // straight line, so 0.3 stays 0.3.
    EaseIn* ease = EaseIn::create(DelayTime::create(1), 0);
    ASSERT_NE(ease, nullptr);
    EXPECT_TRUE(logs.contains("EaseIn: rate 0 is not positive, using 1"));
    EXPECT_FLOAT_EQ(ease->ease(0.3f), 0.3f);
}

}  // namespace
}  // namespace zorvi::testing
