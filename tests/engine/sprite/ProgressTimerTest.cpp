/*
 * Checks which part of a picture a bar-shaped progress timer shows, in points and in texture
 * pixels, and how actions move its percentage from frame to frame. The fixture writes one 100 x 20
 * picture, and each test wraps a sprite of it in a timer, sets values and reads the result back.
 * The last test lets frames advance the actions, so its nodes are set running first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpriteFixture.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace zorvi::testing {
namespace {

class ProgressTimerTest : public SpriteTest {
protected:
    void SetUp() override {
        // Must come first: picture() writes into the scratch folder that the base set-up creates.
        SpriteTest::SetUp();
        meter_ = picture("progress_meter.png", 100, 20);
    }
    std::string meter_;
};

TEST_F(ProgressTimerTest, BarShowsThePartGivenByMidpointRateAndPercentage) {
    // On each axis the shown share is 1 - rate + rate * percentage / 100, and the midpoint says
    // where the missing part is taken away. Filling from the right at 25 % shows 25 of 100 points,
    // starting at 1 * (100 - 25) = 75. Rate 0.5 at 0 % still shows half. In the clamped row (-3,
    // 2) acts as (0, 1) and (4, -1) as (1, 0).
    const struct {
        const char* what;
        Vec2 midpoint, rate;
        float percentage;
        Rect visible;
    } cases[] = {
        {"fills from the left", Vec2(0, 0), Vec2(1, 0), 50, Rect(0, 0, 50, 20)},
        {"fills from the right", Vec2(1, 0), Vec2(1, 0), 25, Rect(75, 0, 25, 20)},
        {"grows from the middle", Vec2(0.5f, 0.5f), Vec2(1, 1), 50, Rect(25, 5, 50, 10)},
        {"fills from the bottom", Vec2(0, 0), Vec2(0, 1), 30, Rect(0, 0, 100, 6)},
        {"fills from the top", Vec2(0, 1), Vec2(0, 1), 25, Rect(0, 15, 100, 5)},
        {"half rate keeps half", Vec2(0, 0), Vec2(0.5f, 0), 0, Rect(0, 0, 50, 20)},
        {"empty", Vec2(0, 0), Vec2(1, 0), 0, Rect(0, 0, 0, 20)},
        {"full", Vec2(0, 0), Vec2(1, 0), 100, Rect(0, 0, 100, 20)},
        {"above 100 is full", Vec2(0, 0), Vec2(1, 0), 150, Rect(0, 0, 100, 20)},
        {"below 0 is empty", Vec2(0, 0), Vec2(1, 0), -5, Rect(0, 0, 0, 20)},
        {"out-of-range midpoint and rate are clamped", Vec2(-3, 2), Vec2(4, -1), 50,
         Rect(0, 0, 50, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProgressTimer* timer = ProgressTimer::createWithSprite(Sprite::create(meter_));
        ASSERT_NE(timer, nullptr);
        timer->setType(ProgressTimer::Type::BAR);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        EXPECT_FLOAT_EQ(timer->getPercentage(), std::fmax(0.0f, std::fmin(100.0f, c.percentage)));
        EXPECT_EQ(timer->getVisibleRect(), c.visible);
    }
}

TEST_F(ProgressTimerTest, FollowsItsSpriteInPointsAndPixels) {
    // At factor 0.5 one pixel is two points, so the 100 x 10 pixel rectangle gives a timer of 200
    // x 20 points.
    director()->setContentScaleFactor(0.5f);
    Sprite* sprite = Sprite::create(meter_, Rect(0, 10, 100, 10));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    EXPECT_EQ(timer->getPictureName(), meter_);
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));

    // Bottom quarter, then the left 40 %: in pixels, rows count from the picture's top.
    timer->setMidpoint(Vec2(0, 0));
    timer->setBarChangeRate(Vec2(0, 1));
    timer->setPercentage(25);
    EXPECT_EQ(timer->getVisibleRect(), Rect(0, 0, 200, 5));
    // A quarter of 10 rows is 2.5, and the rectangle ends at row 20, so the bottom quarter starts
    // at row 17.5.
    EXPECT_EQ(timer->getVisibleTextureRect(), Rect(0, 17.5f, 100, 2.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(40);
    EXPECT_EQ(timer->getVisibleTextureRect(), Rect(0, 10, 40, 10));
    // The timer has to follow a flip made after it was created: its left 40 % now shows the right
    // end of the picture, from 100 - 40 = 60.
    sprite->setFlipX(true);
    EXPECT_EQ(timer->getVisibleTextureRect(), Rect(60, 10, 40, 10)) << "mirrored";

    LogCapture logs;
    // Each of these three calls is refused with one log line and leaves the earlier value in
    // place.
    timer->setPercentage(NAN);
    timer->setMidpoint(Vec2(NAN, 0));
    timer->setSprite(nullptr);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(timer->getSprite(), sprite);
    EXPECT_EQ(logs.lines().size(), 3u);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage) {
    RefPtr<ProgressTimer> timer(ProgressTimer::create(Sprite::create(meter_)));
    timer->setRunning(true);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1.0f, 80));
    // Half of the one-second action: 20 + 0.5 * (80 - 20) = 50.
    frames(30);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    frames(30);
    EXPECT_EQ(timer->getPercentage(), 80) << "exact at the end";
    EXPECT_EQ(timer->getNumberOfRunningActions(), 0u);

    // This action brings its own start value. Starting from the current 80 instead would give 40
    // at half time, not 50.
    timer->runAction(ProgressFromTo::create(0.5f, 100, 0));
    frames(15);
    EXPECT_NEAR(timer->getPercentage(), 50, 1e-3);
    frames(15);
    EXPECT_EQ(timer->getPercentage(), 0);

    LogCapture logs;
    RefPtr<Sprite> other(Sprite::create(meter_));
    other->setRunning(true);
    other->runAction(ProgressTo::create(0.1f, 50));
    frames(10);
    EXPECT_TRUE(logs.contains("is not a progress timer"));
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u) << "its time still passes";
    timer->setRunning(false);
    other->setRunning(false);
}

}  // namespace
}  // namespace zorvi::testing
