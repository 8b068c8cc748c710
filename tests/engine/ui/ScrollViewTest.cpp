// Scroll views: the offset stays exactly between its ends however it is changed, the delegate
// hears of every change, and drags move the content while taps do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "tests/support/ScreenFixture.h"

namespace zorvi::testing {
namespace {

// Records every offset the delegate is told about.
struct OffsetRecorder : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

class ScrollViewTest : public ScreenFixture {
protected:
    // A view at (100, 100) of the window, with sizes that are not round in binary.
    ScrollView* addView(const Size& container) {
        ScrollView* view = ScrollView::create(kView);
        view->setPosition(100, 100);
        view->setContainerSize(container);
        view->setDelegate(&recorder_);
        screen_->addChild(view);
        return view;
    }
    // Frames until the animation is over (bounded).
    void settle(ScrollView* view) {
        for (int i = 0; i < 120 && view->isAnimating(); ++i) frame();
        EXPECT_FALSE(view->isAnimating());
    }

    const Size kView{351 * 0.9f, 409.3f};
    OffsetRecorder recorder_;
};

TEST_F(ScrollViewTest, OffsetIsClampedExactlyToItsEnds) {
    const Size tall(kView.width, 1234.7f), shortOne(kView.width, 100.3f), wide(987.6f, kView.height);
    const float topOfTall = kView.height - tall.height;        // the top of the content in view
    const float topOfShort = kView.height - shortOne.height;  // positive: the content sits at the top
    const float leftmost = kView.width - wide.width;
    struct Case {
        const char* name;
        Size container;
        Vec2 asked, expected;
    };
    const std::vector<Case> cases = {
        {"tall, past the top", tall, {0, -5000}, {0, topOfTall}},
        {"tall, past the bottom", tall, {0, 20}, {0, 0}},
        {"tall, inside", tall, {0, -300.25f}, {0, -300.25f}},
        {"tall, sideways", tall, {-40, 0}, {0, 0}},
        {"short, anywhere", shortOne, {0, -200}, {0, topOfShort}},
        {"short, above", shortOne, {0, 900}, {0, topOfShort}},
        {"wide, past the right end", wide, {-4000, 0}, {leftmost, 0}},
        {"wide, past the left end", wide, {30, 0}, {0, 0}},
    };
    for (bool animated : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ""));
            ScrollView* view = addView(c.container);
            view->setContentOffset(c.asked, animated);
            settle(view);
            EXPECT_EQ(view->getContentOffset(), c.expected);
            EXPECT_EQ(view->getContainer()->getPosition(), c.expected);
            view->removeFromParent();
        }
    }
}

TEST_F(ScrollViewTest, DelegateHearsEveryChange) {
    ScrollView* view = addView(Size(kView.width, 1000));
    recorder_.offsets.clear();
    view->setContentOffset(Vec2(0, -100));
    view->setContentOffset(Vec2(0, -100));  // no change, no call
    view->setContentOffset(Vec2(0, 50));    // clamped to 0
    EXPECT_EQ(recorder_.offsets, (std::vector<Vec2>{{0, -100}, {0, 0}}));

    recorder_.offsets.clear();
    const float top = kView.height - 1000;
    view->setContentOffset(Vec2(0, -9999), true);
    EXPECT_TRUE(recorder_.offsets.empty());  // moves from the next frame on
    settle(view);
    ASSERT_GE(recorder_.offsets.size(), 2u);
    EXPECT_EQ(recorder_.offsets.back(), Vec2(0, top));
    for (std::size_t i = 1; i < recorder_.offsets.size(); ++i) {
        EXPECT_LT(recorder_.offsets[i].y, recorder_.offsets[i - 1].y);
        EXPECT_GE(recorder_.offsets[i].y, top);
    }

    // A new offset stops the running animation where it is.
    view->setContentOffset(Vec2(0, 0), true);
    frame();
    view->setContentOffset(Vec2(0, -200));
    frames(20);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
}

TEST_F(ScrollViewTest, DragsMoveTheContentTapsDoNot) {
    // The content's top is in view: offset y = view height - 1000.
    const float top = kView.height - 1000;
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        bool bounceable;
        std::vector<Vec2> path;  // window points; the view covers x 100-416, y 100-509
        Vec2 duringDrag, afterSettle;
    };
    const std::vector<Case> cases = {
        {"tap", ScrollView::Direction::Vertical, true, {{200, 300}, {205, 303}}, {0, top}, {0, top}},
        {"drag up", ScrollView::Direction::Vertical, true, {{200, 300}, {200, 330}, {230, 420}}, {0, top + 120},
         {0, top + 120}},
        {"drag down past the top, bounces back", ScrollView::Direction::Vertical, true,
         {{200, 300}, {200, 250}}, {0, top - 50}, {0, top}},
        {"drag down past the top without bounce", ScrollView::Direction::Vertical, false,
         {{200, 300}, {200, 250}}, {0, top}, {0, top}},
        {"both directions follow the finger", ScrollView::Direction::Both, true, {{200, 300}, {170, 340}},
         {-30, top + 40}, {0, top + 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* view = addView(Size(kView.width, 1000));
        view->setDirection(c.direction);
        view->setBounceable(c.bounceable);
        view->setContentOffset(Vec2(0, -9999));
        journal_.take();

        touches()->touchBegan(1, c.path.front());
        for (std::size_t i = 1; i < c.path.size(); ++i) touches()->touchMoved(1, c.path[i]);
        EXPECT_EQ(view->getContentOffset(), c.duringDrag);
        EXPECT_EQ(view->isTouchMoved(), std::string(c.name) != "tap");
        touches()->touchEnded(1, c.path.back());
        settle(view);
        EXPECT_EQ(view->getContentOffset(), c.afterSettle);
        // The view does not swallow: the screen below saw the touch too.
        EXPECT_EQ(journal_.take(), "screen.began screen.moved" + std::string(c.path.size() > 2 ? " screen.moved" : "") +
                                       " screen.ended");
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, OnlyTouchesBegunInsideAVisibleViewAreClaimed) {
    ScrollView* view = addView(Size(kView.width, 1000));
    view->setSwallowsTouches(true);  // so that a claim shows as the screen not seeing the touch
    const Vec2 start = view->getContentOffset();
    drag({{50, 300}, {150, 400}});  // begins left of the view, moves into it
    EXPECT_EQ(view->getContentOffset(), start);
    EXPECT_EQ(journal_.take(), "screen.began screen.moved screen.ended");

    drag({{200, 300}, {200, 400}});
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
    EXPECT_EQ(journal_.take(), "");

    screen_->setVisible(false);
    screen_->setTouchEnabled(false);
    drag({{200, 400}, {200, 300}});
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
    screen_->setVisible(true);

    view->setTouchEnabled(false);
    drag({{200, 400}, {200, 300}});
    EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
}

}  // namespace
}  // namespace zorvi::testing
