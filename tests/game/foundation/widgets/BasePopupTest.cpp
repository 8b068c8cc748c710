// The framed and full-screen popup bases: when their content is built, where the window
// sits, the advert calls on enter and exit, where they attach, and that they block the
// screen below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/BasePopup.h"
#include "foundation/CustomMenu.h"
#include "foundation/FullScreenBasePopup.h"
#include "tests/game/foundation/widgets/WidgetsFixture.h"
#include "tests/support/ProbeLayer.h"

using namespace zorvi;

namespace widgets_test {
namespace {

// What a popup's content step saw; outlives the popup.
struct ContentLog {
    // How often the content step ran, which tells a step that never ran from one that ran twice.
    int calls = 0;
    // The frame handed to the content step. It is not owned, so it may be followed only while the
    // popup is alive.
    Node* frame = nullptr;
    int buttonTaps = 0;
};

// A framed popup whose content is one button in the frame's centre.
class TestFramedPopup : public BasePopup {
public:
    // The log goes in by address and is kept by the popup, so it must live longer than the popup
    // does.
    static TestFramedPopup* create(ContentLog& log, int height, bool rectAd, int offset) {
        return createAutoreleased<TestFramedPopup>(&log, height, rectAd, offset);
    }
    // The values are stored before the base is initialised, because the base asks for them through
    // the virtual methods below and would otherwise get 0 and false.
    bool init(ContentLog* log, int height, bool rectAd, int offset) {
        log_ = log;
        height_ = height;
        rectAd_ = rectAd;
        offset_ = offset;
        return BasePopup::init();
    }
    void setPopupContent(Node* frame) override {
        ++log_->calls;
        log_->frame = frame;
        // The handler captures this copy of the pointer and not the popup itself, so it depends on
        // nothing but the log.
        ContentLog* log = log_;
        CustomMenu* button = CustomMenu::create("Common/btn_ok_simple.png", this,
                                                [log](Ref*) { ++log->buttonTaps; });
        // The position is in the frame's own coordinates: (282, 200) in a window of 564 by 400,
        // which puts the button on the window's centre on screen.
        button->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
        frame->addChild(button->getMenu());
    }
    int popupHeight() override { return height_; }
    bool withRectangleAD() override { return rectAd_; }
    int popupHeightOffset() override { return offset_; }

private:
    ContentLog* log_ = nullptr;
    int height_ = 0;
    bool rectAd_ = false;
    int offset_ = 0;
};

class TestFullScreenPopup : public FullScreenBasePopup {
public:
    static TestFullScreenPopup* create(ContentLog& log) {
        return createAutoreleased<TestFullScreenPopup>(&log);
    }
    bool init(ContentLog* log) {
        // This has to come before the base's init, as the content step uses the pointer without
        // testing it.
        log_ = log;
        return FullScreenBasePopup::init();
    }
    // Nothing is added to the frame; the tests need only the moment of the call and the node that
    // was passed.
    void setPopupContent(Node* frame) override {
        ++log_->calls;
        log_->frame = frame;
    }

private:
    ContentLog* log_ = nullptr;
};

using BasePopupTest = WidgetsFixture;

// The pop-in lasts about twelve frames at 60 a second. The window exists from show() on, but its
// content has to wait until the scale has reached 1.
TEST_F(BasePopupTest, FramedContentIsBuiltAtTheEndOfThePopInNeverBefore) {
    ContentLog content;
    TestFramedPopup* popup = TestFramedPopup::create(content, 400, false, 0);
    popup->show();
    Node* window = popup->getFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(content.calls, 0);
    for (int i = 0; i < 11; ++i) {  // 11 / 60 s: still popping in
        frame();
        EXPECT_EQ(content.calls, 0);
        EXPECT_LT(window->getScale(), 1.0f);
    }
    // Two frames instead of one leave room for rounding in the summed frame times.
    frames(2);
    EXPECT_EQ(content.calls, 1);
    EXPECT_EQ(content.frame, window);
    EXPECT_EQ(window->getScale(), 1.0f);
    // Another full second shows that the content is not built again later.
    frames(60);
    EXPECT_EQ(content.calls, 1);
}

TEST_F(BasePopupTest, PopupDismissedDuringThePopInBuildsNothing) {
    ContentLog content;
    TestFramedPopup* popup = TestFramedPopup::create(content, 400, false, 0);
    popup->show();
    frames(5);
    popup->dismiss();
    // 30 frames reach well past the time when the pop-in would have ended, so a build step that
    // was still pending would have run by now.
    frames(30);
    EXPECT_EQ(content.calls, 0);
}

TEST_F(BasePopupTest, FullScreenContentIsBuiltAtOnce) {
    ContentLog content;
    TestFullScreenPopup* popup = TestFullScreenPopup::create(content);
    popup->show();
    // No frame has passed since show(), so the content must have been built inside that call.
    EXPECT_EQ(content.calls, 1);
    // This stops the test on a mismatch, since the next lines follow the pointer.
    ASSERT_EQ(content.frame, popup->getFrame());
    EXPECT_EQ(content.frame->getContentSize(), Size(640, 1136));
    EXPECT_EQ(content.frame->getParent(), popup);
}

TEST_F(BasePopupTest, FramedWindowGeometry) {
    struct Case {
        bool rectAd;
        int offset;
        Vec2 centre;
    };
    // The plain centre is half of the 640 by 1136 screen. An offset is added to its height, so
    // -100 gives 468. With an advert the lift of 185 replaces the offset: the last row gives 753,
    // not 803.
    const std::vector<Case> cases = {
        {false, 0, Vec2(320, 568)},
        {true, 0, Vec2(320, 568 + 185)},
        {false, -100, Vec2(320, 468)},
        {true, 50, Vec2(320, 568 + 185)},  // the advert's lift wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rectAd ? "advert" : "no advert") + ", offset " + std::to_string(c.offset));
        ContentLog content;
        TestFramedPopup* popup = TestFramedPopup::create(content, 400, c.rectAd, c.offset);
        popup->show();
        // This takes the popup past its pop-in, so the window is measured with its content already
        // inside.
        frames(13);
        Node* window = popup->getFrame();
        EXPECT_EQ(window->getContentSize(), Size(564, 400));
        EXPECT_EQ(window->getPosition(), c.centre);
        EXPECT_EQ(window->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Top piece above the body, bottom piece under it, the body between the margins.
        std::vector<std::string> pieces;
        for (Node* child : window->getChildren()) {
            // The content's button menu is also a child of the window; having no picture name, it
            // is left out of the count.
            if (child->getPictureName().empty()) continue;
            pieces.push_back(child->getPictureName());
            const Rect box = child->getBoundingBox();
            if (child->getPictureName() == "Common/popup_window_top.png") {
                // Top and bottom are 40 high each. In a window 400 high the top piece starts at
                // 360, and the body fills the 320 between 40 and 360.
                EXPECT_EQ(box.origin, Vec2(0, 360));
            } else if (child->getPictureName() == "Common/popup_window_bottom.png") {
                EXPECT_EQ(box.origin, Vec2(0, 0));
            } else {
                EXPECT_EQ(box, Rect(0, 40, 564, 320));
            }
        }
        // The loop checks just the pieces it meets, so a missing one would go unnoticed without
        // this count.
        EXPECT_EQ(pieces.size(), 3u);
        // The popup is closed before the next case so that the windows do not pile up on the
        // scene.
        popup->dismiss();
        frame();
    }
}

TEST_F(BasePopupTest, AttachesToItsParentNodeOrTheRunningScene) {
    ContentLog content;
    Node* parent = Node::create();
    scene()->addChild(parent);
    TestFramedPopup* onParent = TestFramedPopup::create(content, 400, false, 0);
    // The parent must be set before show(), because that is the call that attaches the popup.
    onParent->parentNode = parent;
    onParent->show();
    EXPECT_EQ(onParent->getParent(), parent);
    // Framed popups get a far higher order than full-screen ones, 10000000 against 100.
    EXPECT_EQ(onParent->getZOrder(), 10000000);

    TestFullScreenPopup* onScene = TestFullScreenPopup::create(content);
    onScene->show();
    EXPECT_EQ(onScene->getParent(), scene());
    EXPECT_EQ(onScene->getZOrder(), 100);
}

// Advert calls at the end of the entry and on leaving.
TEST_F(BasePopupTest, AdvertCallsOnEnterAndExit) {
    const std::string iconOff = "AdManager::setVisibleAmoadIcon(0, -1, -1)";
    const std::string iconOn = "AdManager::setVisibleAmoadIcon(1, -1, -1)";
    struct Case {
        const char* name;
        // Each case opens its own popup because the switches, such as keepRectAdOnExit, have to be
        // set between create() and show().
        std::function<Layer*(ContentLog&)> open;
        std::vector<std::string> enter, exit;
    };
    // The calls are compared in order. Leaving normally undoes what entering did; keepRectAdOnExit
    // drops the rectangle and footer calls but still brings the icon back, and
    // setEnableAdControl(false) silences both directions.
    const std::vector<Case> cases = {
        {"framed",
         [](ContentLog& log) {
             auto* p = TestFramedPopup::create(log, 400, false, 0);
             p->show();
             return p;
         },
         {iconOff},
         {iconOn}},
        {"framed with rectangle",
         [](ContentLog& log) {
             auto* p = TestFramedPopup::create(log, 400, true, 0);
             p->show();
             return p;
         },
         {"showRectangle isShow:1", "AdManager::hideAdmobFooter()", iconOff},
         {"showRectangle isShow:0", "AdManager::showAdmobFooter()", iconOn}},
        {"framed with rectangle kept on exit",
         [](ContentLog& log) {
             auto* p = TestFramedPopup::create(log, 400, true, 0);
             p->keepRectAdOnExit = true;
             p->show();
             return p;
         },
         {"showRectangle isShow:1", "AdManager::hideAdmobFooter()", iconOff},
         {iconOn}},
        {"full screen",
         [](ContentLog& log) {
             auto* p = TestFullScreenPopup::create(log);
             p->show();
             return p;
         },
         {"AdManager::hideAdmobHeader()", "AdManager::hideAdmobFooter()", iconOff},
         {"AdManager::showAdmobHeader()", "AdManager::showAdmobFooter()", iconOn}},
        {"full screen without advert control",
         [](ContentLog& log) {
             auto* p = TestFullScreenPopup::create(log);
             p->setEnableAdControl(false);
             p->show();
             return p;
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLog content;
        // Lines from the previous case must not be taken for calls of this one.
        log_.clear();
        Layer* popup = c.open(content);
        // No frame has run yet, so these calls were made within show(). Taking them also removes
        // them, which lets the later checks see new calls alone.
        EXPECT_EQ(takeAdvertCalls(), c.enter);
        frames(13);
        EXPECT_EQ(takeAdvertCalls(), std::vector<std::string>{});
        // The popup is removed directly, without dismiss(), which shows that the exit calls belong
        // to leaving the scene.
        popup->removeFromParent();
        EXPECT_EQ(takeAdvertCalls(), c.exit);
        frame();
    }
}

// With two framed popups open, nothing below the top one takes a touch: neither the
// screen's button (same priority, registered earlier), nor a layer at the default priority,
// nor the first popup's own button. The top popup's content still works.
TEST_F(BasePopupTest, TwoFramedPopupsBlockTheScreenBelow) {
    int screenTaps = 0;
    CustomMenu* screenButton =
        CustomMenu::create("Common/btn_ok_simple.png", nullptr, [&screenTaps](Ref*) { ++screenTaps; });
    // The scene receives just the menu, so this reference keeps the CustomMenu itself alive.
    RefPtr<CustomMenu> hold(screenButton);
    screenButton->setPosition(320, 568);
    scene()->addChild(screenButton->getMenu());
    zorvi::testing::ProbeLayer* below = zorvi::testing::ProbeLayer::create(journal_, "below");
    below->setTouchEnabled(true);
    scene()->addChild(below);
    frame();

    ContentLog first, second;
    TestFramedPopup* a = TestFramedPopup::create(first, 400, false, 0);  // button at the centre
    a->show();
    frames(13);
    // The second window is centred at 568 - 300 = 268 and reaches from 118 to 418. The first
    // popup's button at 568 therefore lies outside it and has to be blocked by the popup, not
    // merely covered by its window.
    TestFramedPopup* b = TestFramedPopup::create(second, 300, false, -300);  // button 300 lower
    b->show();
    frames(13);
    journal_.take();

    // Taps on the screen's (and the first popup's) button and outside every window.
    auto tapsBelow = [&] {
        // The first tap hits both buttons at the centre. The second, at x = 20, is left of both
        // windows, which start at x = 38. The tap counts add up from one call to the next.
        tap(Vec2(320, 568));
        tap(Vec2(20, 20));
        return std::to_string(screenTaps) + "," + std::to_string(first.buttonTaps) + " " + journal_.take();
    };
    // The journal is empty here, hence the text that ends in a space.
    EXPECT_EQ(tapsBelow(), "0,0 ");
    tap(Vec2(320, 268));
    EXPECT_EQ(second.buttonTaps, 1);

    b->dismiss();
    frame();
    // With the top popup gone, the first popup's button works again but still shields the screen's
    // button and the layer.
    EXPECT_EQ(tapsBelow(), "0,1 ");

    a->dismiss();
    frame();
    // Both taps now arrive. The screen's button takes the one at the centre, so the layer records
    // just one began and ended pair, from the tap in the corner.
    EXPECT_EQ(tapsBelow(), "1,1 below.began below.ended");
}

}  // namespace
}  // namespace widgets_test
