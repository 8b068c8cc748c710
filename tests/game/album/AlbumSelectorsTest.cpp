// The album's framed selector popups: the touch rule, the content that waits for the scale-in,
// the close cross, the album kind buttons, the hero choice and its fade, and a popup left open
// under a screen that is replaced.
#include <functional>
#include <string>

#include "Classes/Album/AlbumCharacterSelectModalLayer.h"
#include "Classes/Album/AlbumModeSelectModalLayer.h"
#include "Classes/Album/AlbumScene.h"
#include "Classes/Album/BonusStoryNewNotifyModalLayer.h"
#include "Classes/AlbumEvent/AlbumEventSelectModalLayer.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/SideStory/SideStoryAlbumCharacterSelectModalLayer.h"
#include "Classes/SideStory/SideStoryAlbumSelectModalLayer.h"
#include "engine/input/KeypadDispatcher.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

namespace {

// Makes a popup and shows it (exec) on `parent`.
struct PopupCase {
    const char* name;
    // Returns the common base class so that one loop can drive popups of different types; null
    // when the popup could not be created.
    std::function<FramedSelectModalLayer*(Node* parent)> open;
    // Gives the window's lower edge through windowOrigin and the place of the close cross, which
    // is measured from the top.
    int height;   // the window's, design units
    int buttons;  // once filled, the close cross included
};

// Passes null through, so a failed create reaches the caller's ASSERT instead of crashing here.
// The popup joins its parent before exec starts it. Keeping the concrete type lets a test call
// methods that the common base lacks, while the table's lambdas convert the result to the base.
// The pointer is good for as long as the parent or another holder keeps the popup.
template <class T>
T* shown(T* popup, Node* parent) {
    if (!popup) return nullptr;
    parent->addChild(popup, 1000);
    popup->exec();
    return popup;
}

// The button counts include the cross: the kind popup has two kinds and the cross, a hero choice
// four heroes and the cross, the notice the album, the how-to and the cross. For the two lists the
// cross alone is counted.
const PopupCase kPopups[] = {
    {"album kind", [](Node* p) { return shown(AlbumModeSelectModalLayer::create(), p); }, 640, 3},
    {"main hero choice", [](Node* p) { return shown(AlbumCharacterSelectModalLayer::create(E_EVENT_ID_NONE), p); },
     640, 5},
    {"event hero choice", [](Node* p) { return shown(AlbumCharacterSelectModalLayer::create(E_EVENT_ID_MAY), p); },
     640, 5},
    {"side-story hero choice",
     [](Node* p) { return shown(SideStoryAlbumCharacterSelectModalLayer::create(E_SIDE_STORY_TEPPEI_BIRTHDAY), p); },
     640, 5},
    {"side-story list", [](Node* p) { return shown(SideStoryAlbumSelectModalLayer::create(), p); }, 640, 1},
    {"event list", [](Node* p) { return shown(AlbumEventSelectModalLayer::create(), p); }, 640, 1},
    {"bonus notice", [](Node* p) { return shown(BonusStoryNewNotifyModalLayer::create(2), p); }, 640, 3},
};

}  // namespace

// Holds the arithmetic of a centred window 564 wide: (640 - 564) / 2 = 38 from the left, and for a
// height of 640 a lower edge at (1136 - 640) / 2 = 248.
class AlbumSelectorsTest : public HomeFixture {
protected:
    // The window's lower-left corner on the 640 x 1136 window.
    static Vec2 windowOrigin(int height) { return Vec2(38, (1136 - height) / 2.0f); }
};

// Takes each popup through its whole life on the same screen: scaling in, filled, closed. Touches
// are tried both while the window is still empty and after the popup has gone, so swallowing has
// to start before the content is there and stop with the close.
TEST_F(AlbumSelectorsTest, PopupsSwallowTouchesFillAfterTheScaleInAndCloseWithTheCancelSound) {
    for (const PopupCase& c : kPopups) {
        SCOPED_TRACE(c.name);
        FramedSelectModalLayer* popup = c.open(screen_);
        ASSERT_NE(popup, nullptr);
        Node* window = popup->getWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getContentSize(), Size(564, c.height));
        frames(11);  // 0.18 s
        EXPECT_TRUE(buttonsIn(window).empty()) << "the content waits for the scale-in";
        // x 20 lies left of the window, which begins at 38, so this touch meets the popup's
        // surroundings and not its frame.
        tap(Vec2(20, 20));
        // Inside the window, below the lists that stand in it from the start.
        tap(windowOrigin(c.height) + Vec2(282, 60));
        EXPECT_EQ(journal_.take(), "") << "no touch reaches the screen below";
        // Brings the total to 13 frames, about 0.22 s, by which time the content has to be in.
        frames(2);
        EXPECT_EQ(static_cast<int>(buttonsIn(window).size()), c.buttons);
        CustomMenuItem* close = buttonShowing(window, "Common/btn_x_close.png");
        ASSERT_NE(close, nullptr);
        // The cross is centred 10 units in from the right edge and 6 below the top. For a height
        // of 640 that is (592, 882) on the screen.
        EXPECT_EQ(centreOf(close), windowOrigin(c.height) + Vec2(554, c.height - 6));
        // Throws away earlier sounds, so the next check hears the close alone.
        takeEffects();

        // The popup leaves the screen within this tap, so popup, window and close are not used
        // after it.
        tapNode(close);
        EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
        EXPECT_TRUE(screen_->getChildren().empty());
        tap(Vec2(20, 20));
        EXPECT_NE(journal_.take(), "") << "the screen takes touches again";
        frame();
    }
}

TEST_F(AlbumSelectorsTest, AlbumKindButtonsLeaveOnlyTheNextPopup) {
    struct Case {
        const char* button;
        std::function<bool(Node*)> isNext;
    };
    const Case cases[] = {
        {"Album/ModeSelect/zorviforeign_btn_album_main.png",
         [](Node* n) {
             // The type alone is not enough, because the same class serves the event albums; no
             // event id marks the choice for the main album.
             auto* chara = dynamic_cast<AlbumCharacterSelectModalLayer*>(n);
             return chara && chara->getEventId() == E_EVENT_ID_NONE;
         }},
        {"Album/ModeSelect/zorviforeign_btn_album_side.png",
         [](Node* n) { return dynamic_cast<SideStoryAlbumSelectModalLayer*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        auto* mode = shown(AlbumModeSelectModalLayer::create(), screen_);
        ASSERT_NE(mode, nullptr);
        frames(15);
        // The kind popup offers no event album. The name is given without its folder, so the
        // button is looked for by the end of its path.
        EXPECT_EQ(buttonShowing(mode->getWindow(), "zorviforeign_btn_album_event.png"), nullptr);
        takeEffects();
        tapNode(buttonShowing(mode->getWindow(), c.button));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        // One child means two things at once: the kind popup has gone and its successor has been
        // added. It also guards the front() below.
        ASSERT_EQ(screen_->getChildren().size(), 1u);
        EXPECT_TRUE(c.isNext(screen_->getChildren().front()));
        frames(15);
        // Buttons appear only in a popup that was started, so this shows that exec ran on the next
        // one and not just addChild.
        EXPECT_FALSE(buttonsIn(screen_).empty()) << "the next popup is shown";
        tap(Vec2(20, 20));
        EXPECT_EQ(journal_.take(), "");
        // The next popup is still open; left there, it would spoil the single child expected in
        // the following pass.
        screen_->removeAllChildren();
        frame();
    }
}

// The event id given to the popup picks the kind of album: none leads to the main album, a month
// to that event's album. The hero index is passed on unchanged in both.
TEST_F(AlbumSelectorsTest, AHeroFadesSilentlyToHisAlbumInAThirdOfASecond) {
    struct Case {
        _e_event_id event;
        int hero;
    };
    for (const Case& c : {Case{E_EVENT_ID_NONE, 2}, Case{E_EVENT_ID_NONE, 0}, Case{E_EVENT_ID_JUNE, 3}}) {
        SCOPED_TRACE(std::to_string(c.event) + " " + std::to_string(c.hero));
        auto* chara = shown(AlbumCharacterSelectModalLayer::create(c.event), screen_);
        ASSERT_NE(chara, nullptr);
        frames(15);
        // The order is that of the hero indices, so hero 2 taps the "rei" picture and the album
        // must report 2.
        const char* names[] = {"teppei", "takeru", "rei", "naomi"};
        for (const char* name : names) {
            EXPECT_NE(buttonShowing(chara->getWindow(), std::string("album_chara_select_") + name + ".png"), nullptr);
        }
        takeEffects();
        tapNode(buttonShowing(chara->getWindow(), std::string("album_chara_select_") + names[c.hero] + ".png"));
        // Unlike the close cross and the kind buttons, a hero makes no sound, and the popup is
        // gone before the fade has finished.
        EXPECT_TRUE(takeEffects().empty());
        EXPECT_TRUE(screen_->getChildren().empty());
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.3f);
        if (c.event == E_EVENT_ID_NONE) {
            auto* album = dynamic_cast<AlbumScene*>(fade.layer);
            ASSERT_NE(album, nullptr);
            EXPECT_EQ(album->getCharaId(), c.hero);
        } else {
            auto* album = dynamic_cast<EventAlbumScene*>(fade.layer);
            ASSERT_NE(album, nullptr);
            EXPECT_EQ(album->getEventId(), c.event);
            EXPECT_EQ(album->getCharaId(), c.hero);
        }
        finishFade();
        // The finished fade left an album running, so the next pass needs a fresh screen to open
        // its popup on.
        restartScreen();
    }
}

// The casts make ids that belong to no month. E_EVENT_ID_NONE is no month either, yet it is
// accepted as the main album. The notice refuses hero 4 because heroes run from 0 to 3.
TEST(AlbumSelectorsCreate, AnEventOutsideTheMonthsHasNoHeroChoice) {
    EXPECT_EQ(AlbumCharacterSelectModalLayer::create(static_cast<_e_event_id>(12)), nullptr);
    EXPECT_EQ(AlbumCharacterSelectModalLayer::create(static_cast<_e_event_id>(-2)), nullptr);
    EXPECT_EQ(BonusStoryNewNotifyModalLayer::create(4), nullptr);
}

// The back key reaches the screen under an open hero choice; the screen's scene change takes
// the popup with it: the next screen takes a tap and the popup is freed.
TEST_F(AlbumSelectorsTest, AHeroChoiceLeftUnderAReplacedScreenGoesWithIt) {
    Scene* next = Scene::create();
    zorvi::testing::ProbeLayer* nextScreen = zorvi::testing::ProbeLayer::create(journal_, "next");
    nextScreen->setTouchEnabled(true);
    next->addChild(nextScreen);
    // Holds the next scene through the frames before the back key; the handler below captures only
    // a bare pointer.
    RefPtr<Scene> nextHeld(next);
    screen_->quiet = true;
    // Lets the back key reach the screen, which starts the change of scene while the popup is
    // still open.
    screen_->setKeypadEnabled(true);
    screen_->onBack = [next](zorvi::testing::ProbeLayer*) {
        director()->replaceScene(TransitionFade::create(0.5f, next));
    };

    RefPtr<AlbumCharacterSelectModalLayer> chara(AlbumCharacterSelectModalLayer::create(E_EVENT_ID_NONE));
    ASSERT_NE(chara, nullptr);
    // Added beside the screen and not on it, as the other tests do, so it has to go with the whole
    // scene.
    screen_->getParent()->addChild(chara.get(), 1000);
    chara->exec();
    frames(15);
    director()->getKeypadDispatcher()->dispatchBackKey();
    finishFade();
    ASSERT_EQ(director()->getRunningScene(), next);
    // Empties the journal of what the change of scene wrote, so the exact text below stems from
    // the one tap.
    journal_.take();

    tap(Vec2(320, 568));  // where the popup's window was
    EXPECT_EQ(journal_.take(), "next.began next.ended");
    // The reference held by this test keeps the address valid for the lookup, even though the
    // popup's scene is gone.
    EXPECT_FALSE(touches()->hasDelegate(chara.get()));
    EXPECT_EQ(chara->getReferenceCount(), 1u) << "only this test holds the popup";
}
