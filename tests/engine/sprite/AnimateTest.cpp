#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace zorvi::testing {
namespace {

// Frames of 0.5 s are 30 frames of 1/60 s.
class AnimateTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        original_ = picture("mark.png", 4, 4);
        first_ = picture("mark_1.png", 6, 6);
        second_ = picture("mark_2.png", 8, 4);
        sprite_.reset(Sprite::create(original_));
        sprite_->setRunning(true);
    }
    void TearDown() override {
        sprite_->setRunning(false);
        sprite_.reset();
        SpriteTest::TearDown();
    }

    Animation* twoFrames(bool restore) const {
        Animation* animation = Animation::create();
        EXPECT_TRUE(animation->addSpriteFrameWithFileName(first_));
        EXPECT_TRUE(animation->addSpriteFrameWithFileName(second_));
        animation->setDelayPerUnit(0.5f);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }

    // The picture shown after each of `counts` further frames.
    std::vector<std::string> shownAfter(const std::vector<int>& counts) {
        std::vector<std::string> shown;
        for (int n : counts) {
            frames(n);
            shown.push_back(sprite_->getPictureName());
        }
        return shown;
    }

    std::string original_, first_, second_;
    RefPtr<Sprite> sprite_;
};

TEST_F(AnimateTest, StepsThroughFramesWithTheDelay) {
    for (const bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        sprite_->setPicture(original_);
        Animate* animate = Animate::create(twoFrames(restore));
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getDuration(), 1.0f);
        sprite_->runAction(animate);
        // Frames 1, 29, 30, 59 and 60: the second picture shows from 0.5 s, the end at 1 s.
        const auto shown = shownAfter({1, 28, 1, 29, 1});
        const std::string end = restore ? original_ : second_;
        EXPECT_EQ(shown, (std::vector<std::string>{first_, first_, second_, second_, end}));
        EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
        // Texture, rectangle and size follow the frame.
        EXPECT_EQ(sprite_->getContentSize(), restore ? Size(4, 4) : Size(8, 4));
        EXPECT_EQ(sprite_->getTextureRect(), restore ? Rect(0, 0, 4, 4) : Rect(0, 0, 8, 4));
    }
}

// The game's bonus marks: two pictures at 0.5 s repeated for ever, the first restored at
// the end of each cycle.
TEST_F(AnimateTest, RepeatsForEverAndRestoresBetweenCycles) {
    sprite_->runAction(RepeatForever::create(Animate::create(twoFrames(true))));
    const auto shown = shownAfter({29, 1, 29, 1, 29, 1, 30});
    EXPECT_EQ(shown, (std::vector<std::string>{first_, second_, second_, first_, first_, second_,
                                               first_}));

    // Looping inside one Animate without restoring: the frames simply go round.
    Animation* looped = twoFrames(false);
    looped->setLoops(2);
    Animate* twice = Animate::create(looped);
    EXPECT_FLOAT_EQ(twice->getDuration(), 2.0f);
    sprite_->stopAllActions();
    EXPECT_EQ(sprite_->getPictureName(), original_) << "stopping restores too";
    sprite_->runAction(twice);
    EXPECT_EQ(shownAfter({30, 30, 30, 30}),
              (std::vector<std::string>{second_, first_, second_, second_}));
}

TEST_F(AnimateTest, MissingFramesAreSkippedAndOtherTargetsLeftAlone) {
    LogCapture logs;
    Animation* animation = Animation::create();
    EXPECT_TRUE(animation->addSpriteFrameWithFileName(first_));
    EXPECT_FALSE(animation->addSpriteFrameWithFileName(path("mark_9.png")));
    EXPECT_TRUE(animation->addSpriteFrameWithFileName(second_));
    animation->addSpriteFrame(nullptr);
    animation->setDelayPerUnit(0.5f);
    animation->setDelayPerUnit(-1);
    animation->setLoops(0);
    EXPECT_TRUE(logs.contains("mark_9.png"));
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.5f);
    EXPECT_EQ(animation->getLoops(), 1u);

    // Not a sprite: logged, nothing changes, and the action still ends on time.
    logs.clear();
    RefPtr<LayerColor> layer(LayerColor::create(Color4B(0, 0, 0, 0), 10, 10));
    layer->setRunning(true);
    layer->runAction(Animate::create(animation));
    frames(60);
    EXPECT_TRUE(logs.contains("Animate: target LayerColor is not a sprite"));
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    layer->setRunning(false);

    // No frames: nothing to show, nothing breaks.
    sprite_->runAction(Animate::create(Animation::create()));
    frames(1);
    EXPECT_EQ(sprite_->getPictureName(), original_);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace zorvi::testing
