// Buttons: press feedback, disabled buttons, sound before the handler, the sender's tag and
// the missing-picture line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "foundation/CustomMenu.h"
#include "tests/game/foundation/widgets/WidgetsFixture.h"

using namespace zorvi;

namespace widgets_test {
namespace {

// Drives buttons by simulated touches and by direct calls on their item, then checks scale, veil,
// sound and handler. A CustomMenu is the handle that a test keeps; its menu goes into the scene,
// and its item carries the scale, the veil and the enabled state. The fixture places each button
// at one fixed point, so taps can use constant positions, and its handler notes what it saw when
// it was called. Animations move only as frames are run, so a scale is read after enough frames
// have passed.
constexpr const char* kButtonPicture = "Common/btn_ok.png";  // 400 x 90
constexpr float kEps = 1e-4f;

// Each test gets a new fixture, but the cases inside one test share these members. A loop
// therefore clears the layer, and where it matters the counters, between its cases.
class CustomMenuTest : public WidgetsFixture {
protected:
    // A button on a layer of the running scene, centred at (320, 400).
    CustomMenu* addButton(CustomMenu* button) {
        EXPECT_NE(button, nullptr);
        // This holds the newest button alone; the one before it loses this reference.
        holder_ = button;
        button->setPosition(320, 400);
        // The layer is made on first use and then kept, so a loop can empty it and add the next
        // button.
        if (!screen_) {
            screen_ = Layer::create();
            scene()->addChild(screen_);
        }
        screen_->addChild(button->getMenu());
        return button;
    }
    MenuCallback countingHandler() {
        return [this](Ref* sender) {
            ++fired_;
            senderTag_ = static_cast<Node*>(sender)->getTag();
            // The sounds are copied inside the handler. A sound played after the handler would be
            // missing here, which is how the order is tested.
            effectsAtHandler_ = effectsPlayed();
        };
    }
    const Vec2 centre{320, 400};
    // The button covers x from 120 to 520 and y from 355 to 445, so this point is clearly outside.
    const Vec2 away{20, 20};

    RefPtr<CustomMenu> holder_;
    // The scene owns the layer; this pointer is just for reaching it.
    Layer* screen_ = nullptr;
    int fired_ = 0;
    int senderTag_ = -1;
    std::vector<std::string> effectsAtHandler_;
};

// Scaling feedback, driven through the menu by touches. Each gesture ends with the finger
// up and the release animation over: the button is back at its base scale, however the
// gesture went, and never went below 90 % of it on the way.
TEST_F(CustomMenuTest, ScalingFeedbackReturnsToTheBaseScale) {
    struct Step {
        enum Kind { Down, Move, Up } kind;
        bool onButton;
        int framesAfter;
    };
    struct Case {
        const char* name;
        float baseScale;
        std::vector<Step> steps;
    };
    // Shrinking takes 12 frames, so the shorter waits turn the animation round midway. In the
    // quick taps each new press comes two frames into the growth, while the button is still small;
    // taking that size as the base would leave it smaller after each tap.
    const std::vector<Case> cases = {
        {"held to the end", 1.0f, {{Step::Down, true, 20}, {Step::Up, true, 20}}},
        {"screen scale 1.3", 1.3f, {{Step::Down, true, 20}, {Step::Up, true, 20}}},
        {"off and on twice",
         1.0f,
         {{Step::Down, true, 6},
          {Step::Move, false, 3},
          {Step::Move, true, 4},
          {Step::Move, false, 2},
          {Step::Move, true, 30},
          {Step::Up, true, 20}}},
        {"quick taps during the way back",
         1.3f,
         {{Step::Down, true, 3},
          {Step::Up, true, 2},
          {Step::Down, true, 3},
          {Step::Up, true, 2},
          {Step::Down, true, 15},
          {Step::Up, true, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomMenu* button = addButton(CustomMenu::create(kButtonPicture, nullptr, countingHandler()));
        CustomMenuItem* item = button->getItem();
        // The base scale is set before the first touch, as a screen does when it scales its
        // buttons.
        item->setScale(c.baseScale);
        float lowest = c.baseScale;
        for (const Step& step : c.steps) {
            const Vec2 point = step.onButton ? centre : away;
            if (step.kind == Step::Down) touchDown(point);
            if (step.kind == Step::Move) touchMove(point);
            if (step.kind == Step::Up) touchUp(point);
            for (int i = 0; i < step.framesAfter; ++i) {
                frame();
                lowest = std::min(lowest, item->getScale());
            }
        }
        EXPECT_NEAR(item->getScale(), c.baseScale, kEps);
        // This checks both directions: never below 90 %, and really down to it, since each case
        // holds the button long enough once. With a base of 1.3 the lowest value is 1.17.
        EXPECT_NEAR(lowest, c.baseScale * 0.9f, kEps);
        // A leftover action could change the scale again after the test has looked.
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
        // The next button is placed at the same point, so the old one has to go first.
        screen_->removeAllChildren();
    }
}

// The full drop is a tenth of 1.3, or 0.13, spread evenly over 12 frames. After 6 frames half of
// it, 0.065, is gone.
TEST_F(CustomMenuTest, HeldButtonShrinksToNinetyPercentInAFifthOfASecond) {
    CustomMenu* button = addButton(CustomMenu::create(kButtonPicture, nullptr, countingHandler()));
    CustomMenuItem* item = button->getItem();
    item->setScale(1.3f);
    touchDown(centre);
    frames(6);  // 0.1 s: halfway
    EXPECT_NEAR(item->getScale(), 1.3f - 0.065f, 1e-3f);
    frames(6);
    EXPECT_NEAR(item->getScale(), 1.17f, kEps);
    touchUp(centre);
    frames(12);
    EXPECT_NEAR(item->getScale(), 1.3f, kEps);
    EXPECT_EQ(fired_, 1);
}

// The hooks are called directly, since a finger cannot press twice without a release between. The
// second press must not add a second veil, because one release has to clear the item.
TEST_F(CustomMenuTest, VeilPressedTwiceShowsOneVeilAndReleaseRemovesIt) {
    const Color4B veil(10, 20, 30, 128);
    CustomMenu* button =
        addButton(CustomMenu::create(kButtonPicture, nullptr, countingHandler(), veil));
    CustomMenuItem* item = button->getItem();
    auto veils = [item] {
        int count = 0;
        // The comparison adds 1 for a veil and 0 for any other child.
        for (Node* child : item->getChildren()) count += child->getTag() == CustomMenuItem::VEIL_TAG;
        return count;
    };
    item->selected();
    item->selected();
    ASSERT_EQ(veils(), 1);
    auto* layer = dynamic_cast<LayerColor*>(item->getChildByTag(CustomMenuItem::VEIL_TAG));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor4B(), veil);
    EXPECT_EQ(layer->getContentSize(), item->getContentSize());
    EXPECT_NEAR(item->getScale(), 1.0f, kEps);  // a veil button does not scale
    item->unselected();
    EXPECT_EQ(veils(), 0);
}

// A disabled button, of either feedback kind, shows nothing, plays nothing and does not fire,
// whether it is tapped through its menu or its hooks are called directly.
TEST_F(CustomMenuTest, DisabledButtonIsInert) {
    struct Case {
        const char* name;
        bool veil;
    };
    // Both buttons are made with the sound flag on; without it, the check that nothing was played
    // would prove nothing.
    for (const Case& c : {Case{"scaling", false}, Case{"veil", true}}) {
        SCOPED_TRACE(c.name);
        CustomMenu* button =
            c.veil ? CustomMenu::create(kButtonPicture, nullptr, countingHandler(),
                                        Color4B(0, 0, 0, 128), true)
                   : CustomMenu::create(kButtonPicture, nullptr, countingHandler(), true);
        addButton(button);
        button->setEnabled(false);
        CustomMenuItem* item = button->getItem();
        EXPECT_FALSE(item->isEnabled());

        tap(centre);
        // This passes by the menu, so here the item itself has to notice that it is disabled.
        item->selected();
        // 15 frames are more than the 12 a shrink would take, so any change of scale would show.
        frames(15);
        EXPECT_NEAR(item->getScale(), 1.0f, kEps);
        EXPECT_EQ(item->getChildByTag(CustomMenuItem::VEIL_TAG), nullptr);
        item->activate();
        item->unselected();
        frames(15);
        EXPECT_NEAR(item->getScale(), 1.0f, kEps);
        EXPECT_EQ(fired_, 0);
        EXPECT_TRUE(effectsPlayed().empty());
        screen_->removeAllChildren();
    }
}

// Disabling a held button (a screen's timer, another popup) must not leave it shrunk.
TEST_F(CustomMenuTest, ButtonDisabledWhileHeldStillGrowsBack) {
    CustomMenu* button = addButton(CustomMenu::create(kButtonPicture, nullptr, countingHandler()));
    CustomMenuItem* item = button->getItem();
    touchDown(centre);
    frames(12);
    // The button is fully shrunk at this point. The release must still undo the press, although a
    // disabled button otherwise ignores its hooks, and the handler must stay silent.
    button->setEnabled(false);
    touchUp(centre);
    frames(12);
    EXPECT_NEAR(item->getScale(), 1.0f, kEps);
    EXPECT_EQ(fired_, 0);
}

TEST_F(CustomMenuTest, SoundFlagPlaysTheOkSoundBeforeTheHandler) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers; the
        // handler is passed in when the case runs.
        CustomMenu* (*make)(MenuCallback);
        std::vector<std::string> effects;
    };
    const std::vector<Case> cases = {
        {"usual button",
         [](MenuCallback cb) { return CustomMenu::create(kButtonPicture, nullptr, cb); },
         {}},
        {"sound flag",
         [](MenuCallback cb) { return CustomMenu::create(kButtonPicture, nullptr, cb, true); },
         {"Sound/se_ok.mp3"}},
        {"veil with sound",
         [](MenuCallback cb) {
             return CustomMenu::create(kButtonPicture, nullptr, cb, Color4B(0, 0, 0, 100), true);
         },
         {"Sound/se_ok.mp3"}},
        {"touch area with sound",
         [](MenuCallback cb) {
             // This form has no picture, only a touch area of 100 by 100, and still takes the
             // sound flag.
             return CustomMenu::create(Size(100, 100), nullptr, cb, Color4B(0, 0, 0, 100), true);
         },
         {"Sound/se_ok.mp3"}},
        {"three pictures without sound",
         [](MenuCallback cb) {
             return CustomMenu::create(kButtonPicture, "Common/btn_cancel.png", nullptr, nullptr, cb,
                                       false);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sounds and the tap count are reset, because both would otherwise add up over the cases.
        audio()->clearRecordedCalls();
        fired_ = 0;
        addButton(c.make(countingHandler()));
        tap(centre);
        EXPECT_EQ(fired_, 1);
        EXPECT_EQ(effectsAtHandler_, c.effects);
        // The list is the same inside the handler and after the tap, so the sound came first and
        // was not played again afterwards.
        EXPECT_EQ(effectsPlayed(), c.effects);
        screen_->removeAllChildren();
    }
}

TEST_F(CustomMenuTest, HandlerSeesTheIndexTagAndTheButtonSitsWhereItWasPut) {
    CustomMenu* button = addButton(CustomMenu::create(kButtonPicture, nullptr, countingHandler()));
    // The tag reaches the handler through the sender, so one handler can tell several buttons
    // apart.
    button->setIndexTag(3);
    const Vec2 c = centreOf(button->getItem());
    EXPECT_NEAR(c.x, 320, kEps);
    EXPECT_NEAR(c.y, 400, kEps);
    // The rectangle starts at the origin and has the picture's size; the button's place on screen
    // is not part of it.
    EXPECT_EQ(button->getImageRect(), Rect(0, 0, 400, 90));
    tap(centre);
    EXPECT_EQ(senderTag_, 3);
}

TEST_F(CustomMenuTest, MissingPictureIsLoggedAndGivesAButtonThatCannotBeHit) {
    CustomMenu* button =
        addButton(CustomMenu::create("Common/no_such_button.png", nullptr, countingHandler()));
    EXPECT_TRUE(log_.contains("CustomMenuItem: no image. [Common/no_such_button.png] -> ["));
    // A missing picture still gives a button, not null, but one of no size, so even a tap exactly
    // on its position misses.
    EXPECT_EQ(button->getItem()->getContentSize(), Size());
    EXPECT_EQ(button->getImageRect(), Rect());
    tap(centre);
    EXPECT_EQ(fired_, 0);
}

TEST_F(CustomMenuTest, PlainRectangleButtonHasItsColourSizeAndOpacity) {
    CustomMenu* button = CustomMenu::create(Size(120, 60), Color3B(1, 2, 3), 99.7f, nullptr,
                                            countingHandler(), Color4B(0, 0, 0, 50), false);
    ASSERT_NE(button, nullptr);
    Node* normal = button->getItem()->getNormalImage();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getContentSize(), Size(120, 60));
    EXPECT_EQ(normal->getColor(), Color3B(1, 2, 3));
    // The fraction is dropped, not rounded: 99.7 becomes 99.
    EXPECT_EQ(normal->getOpacity(), 99);
    // Passing a veil colour is what puts the button into veil mode.
    EXPECT_TRUE(button->getItem()->isVeilMode());
}

}  // namespace
}  // namespace widgets_test
