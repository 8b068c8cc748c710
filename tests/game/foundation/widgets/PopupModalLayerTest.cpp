// The message popup: its types, the pop-in, the advert calls, what a button does, and who
// deletes the observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "foundation/PopupModalLayer.h"
#include "tests/game/foundation/widgets/WidgetsFixture.h"
#include "tests/support/ProbeLayer.h"

using namespace zorvi;

namespace widgets_test {
namespace {

// Drives a PopupModalLayer frame by frame through opening, growth, button presses and closing, and
// checks the node tree, the log, the audio record and the observer. Most tests go through open(),
// which configures the popup, adds it to a node and runs exec(), and then let enough frames pass
// for the window to reach full size. The scene and the log are shared by all cases of a looped
// test, so a loop gets rid of its popup before the next case starts.
constexpr float kEps = 1e-3f;

// A heap observer made for one popup, as openers write them.
struct RecordingObserver : PopupObserver {
    // The vector and the counter belong to the test and must outlive the observer, because the
    // destructor still writes to the counter when the popup deletes it.
    RecordingObserver(std::vector<int>& events, int& deletions, bool closes)
        : events(events), deletions(deletions), closes(closes) {}
    ~RecordingObserver() override { ++deletions; }
    // The event is recorded before close(), since closing can lead to the deletion of this
    // observer; no member may be touched after that call.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override {
        events.push_back(event);
        if (closes) popup->close();
    }
    std::vector<int>& events;
    int& deletions;
    bool closes;
};

// A screen that is its own observer and closes the popup from its handler without detaching
// (the popup must not delete it).
class OpenerLayer : public Layer, public PopupObserver {
public:
    // The references become pointers here because init() takes pointers.
    static OpenerLayer* create(int& destroyed, std::vector<int>& events) {
        return createAutoreleased<OpenerLayer>(&destroyed, &events);
    }
    // The pointers are stored before Layer::init() runs, so the destructor, which dereferences
    // destroyed_ without a check, has its counter even if the base set-up fails.
    bool init(int* destroyed, std::vector<int>* events) {
        destroyed_ = destroyed;
        events_ = events;
        return Layer::init();
    }
    ~OpenerLayer() override { ++*destroyed_; }
    // Closes first and records second, the reverse of RecordingObserver. Reading events_
    // afterwards therefore needs the opener to outlive close(), even when it has already left the
    // scene.
    void onClickButton(PopupModalLayer* popup, _e_onclick_event_ event) override {
        popup->close();
        // Still alive after closing the popup that held it.
        events_->push_back(event);
    }

private:
    int* destroyed_ = nullptr;
    std::vector<int>* events_ = nullptr;
};

class PopupModalLayerTest : public WidgetsFixture {
protected:
    // A null parent means the running scene, and a null observer leaves the popup to close itself
    // on a press. The type is a plain int so that the case tables can hold it.
    PopupModalLayer* open(int type, PopupObserver* observer = nullptr, bool rectAd = true,
                          Node* parent = nullptr) {
        PopupModalLayer* popup = PopupModalLayer::create();
        EXPECT_NE(popup, nullptr);
        // The settings go in before addChild() because the popup makes its advert calls on being
        // added, and those depend on both the type and the advert flag.
        popup->setType(static_cast<_e_popup_type>(type));
        popup->setText("message");
        popup->setRectAdShow(rectAd);
        popup->setCallBack(observer);
        (parent ? parent : scene())->addChild(popup, 10000, 999);
        // The window exists as soon as this returns, at scale 0, so callers can look it up without
        // running a frame.
        popup->exec();
        return popup;
    }
    // The tree is popup, window, body, each found by tag in the one above. Both lookups need an
    // exec() with a type set, since without one the popup has no children.
    static Node* windowOf(PopupModalLayer* popup) { return popup->getChildByTag(PopupModalLayer::WINDOW_TAG); }
    static Node* bodyOf(PopupModalLayer* popup) {
        return windowOf(popup)->getChildByTag(PopupModalLayer::BODY_TAG);
    }
    // Compares addresses and never dereferences the popup, so it also works for one that is
    // already destroyed. It sees direct children of the scene only; a popup added to another layer
    // counts as absent.
    bool onScene(const Node* popup) const {
        for (Node* child : scene()->getChildren()) {
            if (child == popup) return true;
        }
        return false;
    }
    // The press goes through the touch dispatcher at the item's centre instead of calling a
    // handler, so position and touch priority are exercised too.
    static void pressButton(CustomMenu* button) { tap(centreOf(button->getItem())); }
};

// Per type: the window, its buttons (picture, place in the body) and what each reports with
// which sound.
TEST_F(PopupModalLayerTest, EachTypeBuildsItsWindowAndButtons) {
    struct Button {
        const char* picture;
        Vec2 centreInBody;
        int event;
        const char* sound;
    };
    struct Case {
        int type;
        Size window;
        std::vector<Button> buttons;
    };
    // Every button is centred in the 564-wide window, hence x = 282. The OK/Cancel window is 548 -
    // 356 = 192 units taller and stacks its buttons 171 - 58 = 113 units apart, with OK on top.
    const std::vector<Case> cases = {
        {E_POPUP_TYPE_CLOSE, Size(564, 356),
         {{"Common/btn_close.png", Vec2(282, 58), E_ONCLICK_EVENT_CLOSE, "Sound/se_cancel.mp3"}}},
        {E_POPUP_TYPE_OK, Size(564, 356),
         {{"Common/btn_ok_simple.png", Vec2(282, 58), E_ONCLICK_EVENT_OK, "Sound/se_ok.mp3"}}},
        {E_POPUP_TYPE_OK_CANCEL, Size(564, 548),
         {{"Common/btn_ok.png", Vec2(282, 171), E_ONCLICK_EVENT_OK, "Sound/se_ok.mp3"},
          {"Common/btn_cancel.png", Vec2(282, 58), E_ONCLICK_EVENT_CANCEL, "Sound/se_cancel.mp3"}}},
        {E_POPUP_TYPE_NO_BUTTON, Size(564, 356), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        std::vector<int> events;
        int deletions = 0;
        PopupModalLayer* popup = open(c.type, new RecordingObserver(events, deletions, false));
        // Thirteen frames cover the pop-in: 11 in which the window still grows, plus the 2 after
        // which the content is in place.
        frames(13);
        EXPECT_EQ(popup->getPopupWindowSize(), c.window);
        Node* body = bodyOf(popup);
        EXPECT_EQ(body->getPictureName(), "Common/popup_window_body.png");
        // The body is 80 units shorter than the window: 356 gives 276 and 548 gives 468.
        EXPECT_EQ(body->getContentSize().height, c.window.height - 80);

        std::vector<CustomMenu*> buttons;
        // A type without a given button returns null for it, so dropping the nulls leaves 0, 1 or
        // 2 buttons to compare with the table.
        for (CustomMenu* b : {popup->getButton1(), popup->getButton2()}) {
            if (b) buttons.push_back(b);
        }
        // This must stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(c.buttons[i].picture);
            CustomMenu* button = buttons[i];
            EXPECT_EQ(button->getItem()->getNormalImage()->getPictureName(), c.buttons[i].picture);
            EXPECT_EQ(button->getMenu()->getParent(), body);
            EXPECT_EQ(button->getMenu()->getTouchPriority(), PopupModalLayer::BUTTON_TOUCH_PRIORITY);
            // Measuring in body coordinates keeps the expected places independent of where the
            // window stands; the small windows are lifted by the advert here, yet y stays 58.
            const Vec2 centre = body->convertToNodeSpace(centreOf(button->getItem()));
            EXPECT_NEAR(centre.x, c.buttons[i].centreInBody.x, kEps);
            EXPECT_NEAR(centre.y, c.buttons[i].centreInBody.y, kEps);

            // Cleared for each button, so the second button of the OK/Cancel window is compared
            // with its own event and sound only.
            audio()->clearRecordedCalls();
            events.clear();
            pressButton(button);
            EXPECT_EQ(events, std::vector<int>{c.buttons[i].event});
            EXPECT_EQ(effectsPlayed(), std::vector<std::string>{c.buttons[i].sound});
            EXPECT_TRUE(onScene(popup));  // the observer decides when it closes
        }
        // Closing and one more frame give the popup time to be destroyed, and its observer with
        // it; the type without buttons must delete its observer too.
        popup->close();
        frame();
        EXPECT_EQ(deletions, 1);
    }
}

TEST_F(PopupModalLayerTest, ContentArrivesAtTheEndOfThePopIn) {
    struct Case {
        int type;
        int framesBeforeContent;  // frames in which the window is still growing
    };
    for (const Case& c : {Case{E_POPUP_TYPE_OK, 11}, Case{E_POPUP_TYPE_OK_CANCEL, 11},
                          Case{E_POPUP_TYPE_NO_BUTTON, 0}}) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        PopupModalLayer* popup = open(c.type);
        EXPECT_EQ(windowOf(popup)->getScale(), 0.0f);
        // The label already exists at this point but hangs on no node until the pop-in ends.
        EXPECT_EQ(popup->getMessageLabel()->getParent(), nullptr);
        for (int i = 0; i < c.framesBeforeContent; ++i) {
            frame();
            EXPECT_LT(windowOf(popup)->getScale(), 1.0f);
            EXPECT_EQ(popup->getMessageLabel()->getParent(), nullptr);
        }
        // With 11 growing frames this checks the state after frame 13; for the type without
        // buttons, which skips the loop above, after frame 2.
        frames(2);
        EXPECT_EQ(windowOf(popup)->getScale(), 1.0f);
        EXPECT_EQ(popup->getMessageLabel()->getParent(), bodyOf(popup));
        EXPECT_EQ(popup->getMessageLabel()->getString(), "message");
        EXPECT_TRUE(log_.contains("PopupModalLayer::initAnimationEndCallback()"));
        // Without this, the callback line logged by one case would satisfy the check of the next.
        log_.clear();
        popup->close();
        frame();
    }
}

// The window sits 200 units higher while the rectangle advert shows; the OK/Cancel window is
// never lifted.
TEST_F(PopupModalLayerTest, RectangleAdvertLiftsTheSmallWindows) {
    struct Case {
        int type;
        bool rectAd;
        float windowY;
    };
    // The window is centred on (320, 568) and its position is the lower left corner: x is 320 -
    // 282 = 38, and y is 568 - 178 = 390 for the small window, 590 when lifted, and 568 - 274 =
    // 294 for the tall one.
    const std::vector<Case> cases = {
        {E_POPUP_TYPE_OK, true, 568 - 178 + 200}, {E_POPUP_TYPE_OK, false, 568 - 178},
        {E_POPUP_TYPE_NO_BUTTON, true, 568 - 178 + 200}, {E_POPUP_TYPE_OK_CANCEL, true, 568 - 274},
        {E_POPUP_TYPE_OK_CANCEL, false, 568 - 274},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.rectAd ? " with" : " without") + " advert");
        PopupModalLayer* popup = open(c.type, nullptr, c.rectAd);
        EXPECT_EQ(windowOf(popup)->getPosition(), Vec2(320 - 282, c.windowY));
        popup->close();
        frame();
    }
}

// What the popup asks of the adverts when it is added and when it leaves.
TEST_F(PopupModalLayerTest, AdvertCallsOnEnterAndExit) {
    const std::vector<std::string> rectangleOn = {"showRectangle isShow:1", "AdManager::hideAdmobFooter()",
                                                  "AdManager::setVisibleAmoadIcon(0, -1, -1)"};
    const std::vector<std::string> rectangleOff = {"showRectangle isShow:0", "AdManager::showAdmobFooter()",
                                                   "AdManager::setVisibleAmoadIcon(1, -1, -1)"};
    const std::vector<std::string> footerOn = {"AdManager::showAdmobFooter()",
                                               "AdManager::setVisibleAmoadIcon(0, -1, -1)"};
    const std::vector<std::string> footerOff = {"AdManager::showAdmobFooter()",
                                                "AdManager::setVisibleAmoadIcon(1, -1, -1)"};
    struct Case {
        int type;
        bool rectAd;
        std::vector<std::string> enter, exit;
    };
    // The type outranks the flag: OK/Cancel gets the footer calls although its rectangle advert is
    // switched on.
    const std::vector<Case> cases = {
        {E_POPUP_TYPE_CLOSE, true, rectangleOn, rectangleOff},
        {E_POPUP_TYPE_OK, true, rectangleOn, rectangleOff},
        {E_POPUP_TYPE_NO_BUTTON, true, rectangleOn, rectangleOff},
        {E_POPUP_TYPE_OK, false, footerOn, footerOff},
        {E_POPUP_TYPE_OK_CANCEL, true, footerOn, footerOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.rectAd ? " with" : " without") + " advert");
        log_.clear();
        PopupModalLayer* popup = open(c.type, nullptr, c.rectAd);
        frames(13);
        EXPECT_EQ(takeAdvertCalls(), c.enter);
        popup->close();
        // The previous take emptied the log, so only the calls made by close() are left. No frame
        // runs in between, so they must be made during close() itself.
        EXPECT_EQ(takeAdvertCalls(), c.exit);
        frame();
    }
}

TEST_F(PopupModalLayerTest, ButtonWithoutObserverClosesThePopup) {
    PopupModalLayer* popup = open(E_POPUP_TYPE_OK);
    frames(13);
    pressButton(popup->getButton1());
    // The popup leaves the scene during the press, before another frame runs; its destructor is
    // looked for only after the next frame.
    EXPECT_FALSE(onScene(popup));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/se_ok.mp3"});
    frame();
    EXPECT_TRUE(log_.contains("*** destructor:: PopupModalLayer"));
}

TEST_F(PopupModalLayerTest, TapsOutsideTheButtonsReachTheScreenBelow) {
    zorvi::testing::ProbeLayer* below = zorvi::testing::ProbeLayer::create(journal_, "below");
    below->setTouchEnabled(true);
    scene()->addChild(below, 0);
    frame();
    PopupModalLayer* popup = open(E_POPUP_TYPE_OK);
    frames(13);
    // Discards whatever the probe noted while the popup was opening, so that only the tap below is
    // compared.
    journal_.take();
    // The window starts at x = 38, so this point lies beside it.
    tap(Vec2(20, 20));
    EXPECT_EQ(journal_.take(), "below.began below.ended");
    pressButton(popup->getButton1());  // the button menu takes its own taps
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(PopupModalLayerTest, SubLabelOnlyWithSubText) {
    struct Case {
        int type;
        std::string subText;
        bool built;
        Size box;  // 0 x 0: sized to its text
    };
    for (const Case& c : {Case{E_POPUP_TYPE_OK, "", false, Size()}, Case{E_POPUP_TYPE_OK, "more", true, Size()},
                          Case{E_POPUP_TYPE_OK_CANCEL, "more", true, Size(520, 150)}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " sub text [" + c.subText + "]");
        // Built by hand because open() calls exec() itself, and the sub text and its colour have
        // to be set before that.
        PopupModalLayer* popup = PopupModalLayer::create();
        popup->setType(static_cast<_e_popup_type>(c.type));
        popup->setSubText(c.subText);
        popup->setSubFontColor(Color3B(1, 2, 3));
        scene()->addChild(popup, 10000);
        popup->exec();
        frames(13);
        ASSERT_EQ(popup->getSubLabel() != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(popup->getSubLabel()->getParent(), bodyOf(popup));
            EXPECT_EQ(popup->getSubLabel()->getColor(), Color3B(1, 2, 3));
            EXPECT_EQ(popup->getSubLabel()->getDimensions(), c.box);
        }
        popup->close();
        frame();
    }
}

// No setType() call is made, so the type is still negative. exec() then builds nothing but leaves
// the popup where it was added.
TEST_F(PopupModalLayerTest, ExecWithoutTypeOnlyLogs) {
    PopupModalLayer* popup = PopupModalLayer::create();
    scene()->addChild(popup, 10000);
    popup->exec();
    EXPECT_TRUE(log_.contains("Error!!! m_Type < 0"));
    EXPECT_EQ(popup->getChildrenCount(), 0u);
    EXPECT_TRUE(onScene(popup));
}

TEST_F(PopupModalLayerTest, FlashingButtonsCarryTheirSilhouette) {
    PopupModalLayer* popup = PopupModalLayer::create();
    popup->setType(E_POPUP_TYPE_OK_CANCEL);
    popup->setBtnFlash(true);
    scene()->addChild(popup, 10000);
    popup->exec();
    for (CustomMenu* button : {popup->getButton1(), popup->getButton2()}) {
        CustomMenuItem* item = button->getItem();
        Sprite* flash = nullptr;
        // The flash sprite is found by elimination, as the child that is none of the item's three
        // state images. A child of another class would make the cast yield null and fail the
        // assertion below.
        for (Node* child : item->getChildren()) {
            if (child != item->getNormalImage() && child != item->getSelectedImage() &&
                child != item->getDisabledImage()) {
                flash = dynamic_cast<Sprite*>(child);
            }
        }
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getBlendFunc(), BlendFunc::ADDITIVE);
        EXPECT_EQ(flash->getPosition(), Vec2(200, 45));
    }
}

// Who deletes the observer: the popup deletes a heap observer it was given exactly once, and
// never one that was detached or that is an engine object.
TEST_F(PopupModalLayerTest, PopupDeletesOnlyTheObserverItOwns) {
    struct Case {
        const char* name;
        bool observerCloses;
        bool detach;
        bool removeParent;  // the popup goes with the node it was added to
        int deletions;
    };
    const std::vector<Case> cases = {
        {"observer closes it", true, false, false, 1},
        {"opener closes it", false, false, false, 1},
        {"goes with its parent", false, false, true, 1},
        {"detached before closing", false, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> events;
        int deletions = 0;
        auto* observer = new RecordingObserver(events, deletions, c.observerCloses);
        // This reference keeps the screen alive after removal from the scene, so the case that
        // removes the parent must also reset it before the popup can go.
        RefPtr<Layer> screen(Layer::create());
        scene()->addChild(screen.get());
        PopupModalLayer* popup = open(E_POPUP_TYPE_OK, observer, true, screen.get());
        frames(13);
        // Here the observer's own handler closes the popup, which is why the close() further down
        // is skipped.
        if (c.observerCloses) pressButton(popup->getButton1());
        if (c.detach) popup->setCallBack(nullptr);
        if (c.removeParent) {
            screen->removeFromParent();
            screen.reset();
        } else if (!c.observerCloses) {
            popup->close();
        }
        frames(2);
        EXPECT_EQ(deletions, c.deletions);
        // Detaching hands the observer back to the test, which has to delete it itself. The count
        // was checked before, so this deletion does not disturb it.
        if (c.deletions == 0) delete observer;
        if (screen) screen->removeFromParent();
        frame();
    }
}

// The opener is its own observer and leaves the screen while the popup stays open: the popup
// keeps it alive, a later press still reaches it, and it is destroyed once, after the popup.
TEST_F(PopupModalLayerTest, OpenerLeavingWhileThePopupIsOpenStaysReachable) {
    int destroyed = 0;
    std::vector<int> events;
    OpenerLayer* opener = OpenerLayer::create(destroyed, events);
    scene()->addChild(opener);
    PopupModalLayer* popup = open(E_POPUP_TYPE_OK_CANCEL, opener);
    frames(13);

    // The popup was added to the scene, not to the opener, so it stays. With the scene's hold on
    // the opener gone, two frames without destruction show that the popup holds it.
    opener->removeFromParent();
    frames(2);
    EXPECT_EQ(destroyed, 0);

    pressButton(popup->getButton2());
    EXPECT_EQ(events, std::vector<int>{E_ONCLICK_EVENT_CANCEL});
    EXPECT_FALSE(onScene(popup));
    frames(2);
    EXPECT_EQ(destroyed, 1);
}

// The scene that holds opener and popup is replaced while the popup is open: both go, the
// opener exactly once and never by the popup's hand.
TEST_F(PopupModalLayerTest, SceneReplacedWhileThePopupIsOpen) {
    // In the second pass the opener holds the popup as a child while the popup holds the opener as
    // its observer. That circle has to be broken on leaving, or the count would stay at 0.
    for (bool popupOnOpener : {false, true}) {
        SCOPED_TRACE(popupOnOpener ? "popup on the opener" : "popup on the scene");
        int destroyed = 0;
        std::vector<int> events;
        OpenerLayer* opener = OpenerLayer::create(destroyed, events);
        scene()->addChild(opener);
        open(E_POPUP_TYPE_OK, opener, true, popupOnOpener ? opener : nullptr);
        frames(13);
        log_.clear();
        director()->replaceScene(Scene::create());
        frames(2);
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(log_.contains("*** destructor:: PopupModalLayer"));
        // The fixture still points at the replaced scene, and the next pass adds its opener to
        // whatever scene() returns.
        adoptRunningScene();
    }
}

}  // namespace
}  // namespace widgets_test
