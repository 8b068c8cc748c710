// The still popup and the route-end popup: the window and its pop-in, the modal touch rule,
// and where each button leads.
#include <functional>
#include <string>

#include "Classes/Album/AlbumScene.h"
#include "Classes/AlbumEvent/EventAlbumScene.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AddStillModalLayer.h"
#include "Classes/story/ScenarioEndModalLayer.h"
#include "tests/game/story/popups/PopupsFixture.h"
#include "tests/support/ProbeLayer.h"

using namespace zorvi;
using popups_test::PopupsFixture;

namespace {

const std::string kOk = AudioManager::getSEFilename(E_SE_OK);
const std::string kCancel = AudioManager::getSEFilename(E_SE_CANCEL);

// One of the two popups, seen through what the tests need of it.
struct EndPopup {
    Layer* layer = nullptr;
    Node* window() const { return layer->getChildByTag(AddStillModalLayer::WINDOW_TAG); }
};

enum class Kind { Still, RouteEnd };

EndPopup makePopup(Kind kind, int chara, int event) {
    EndPopup popup;
    if (kind == Kind::Still) {
        popup.layer = AddStillModalLayer::create(chara, event);
    } else {
        popup.layer = ScenarioEndModalLayer::create(chara, event);
    }
    return popup;
}

// The button whose normal picture is `picture`, among the menus of the window.
CustomMenuItem* buttonShowing(Node* window, const std::string& picture) {
    for (Node* child : window->getChildren()) {
        for (Node* item : child->getChildren()) {
            auto* button = dynamic_cast<CustomMenuItem*>(item);
            if (button && button->getNormalImage() &&
                button->getNormalImage()->getPictureName().find(picture) != std::string::npos) {
                return button;
            }
        }
    }
    return nullptr;
}

}  // namespace

class StoryEndPopupsTest : public PopupsFixture {
protected:
    // Shows the popup on the running scene as the story scene does, and lets the pop-in end.
    EndPopup show(Kind kind, int chara, int event, bool popIn = true) {
        EndPopup popup = makePopup(kind, chara, event);
        scene()->addChild(popup.layer, 100);
        if (popIn) frames(20);
        return popup;
    }
};

// Shape of each window and the places of its pieces, from the window's centre (640 wide: one
// design unit is one point).
TEST_F(StoryEndPopupsTest, WindowAndPiecesSitWhereTheTableSays) {
    struct Case {
        Kind kind;
        float height;
        const char* text;
        float textY;
        const char* upper;
        float upperY;
        const char* lower;
        float lowerY;
        float closeY;
    };
    const Case cases[] = {
        {Kind::Still, 384, "still_get_text", 111, "btn_view_now", 15, "btn_view_later", -98, 188},
        {Kind::RouteEnd, 494, "scenario_end_text", 113, "btn_osusume", -36, "btn_next_game", -146, 242},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EndPopup popup = show(c.kind, 0, -1);
        Node* window = popup.window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getZOrder(), 100);
        EXPECT_FLOAT_EQ(window->getScale(), 1.0f);
        EXPECT_EQ(window->getContentSize(), Size(564, c.height));
        const Vec2 centre(320, 568);
        expectAt(window, centre);

        Node* text = nullptr;
        for (Node* child : window->getChildren()) {
            if (child->getPictureName().find(c.text) != std::string::npos) text = child;
        }
        ASSERT_NE(text, nullptr);
        expectAt(text, centre + Vec2(0, c.textY));
        struct Button {
            const char* picture;
            Vec2 offset;
        };
        for (const Button& b : {Button{c.upper, Vec2(0, c.upperY)}, Button{c.lower, Vec2(0, c.lowerY)},
                                Button{"btn_x_close", Vec2(272, c.closeY)}}) {
            SCOPED_TRACE(b.picture);
            CustomMenuItem* button = buttonShowing(window, b.picture);
            ASSERT_NE(button, nullptr);
            expectAt(button, centre + b.offset);
        }
        popup.layer->removeFromParent();
    }
}

// On a 1080-wide window pictures keep window scale (factor 640 / 1080) and the design
// positions grow by 1080 / 640.
TEST_F(StoryEndPopupsTest, PositionsFollowTheWindowWidth) {
    setWindowWidth(1080);
    EndPopup popup = show(Kind::Still, 0, -1);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 640.0f / 1080);
    const float scale = 1080.0f / 640;
    Node* window = popup.window();
    EXPECT_NEAR(window->getContentSize().width, 564 * scale, 1e-3);
    EXPECT_NEAR(window->getContentSize().height, 384 * scale, 1e-3);
    CustomMenuItem* close = buttonShowing(window, "btn_x_close");
    ASSERT_NE(close, nullptr);
    const Vec2 at = centreOf(close);
    EXPECT_NEAR(at.x, 540 + 272 * scale, 1e-2);
    EXPECT_NEAR(at.y, 568 + 188 * scale, 1e-2);
    EXPECT_NEAR(close->getContentSize().width, 64 * scale, 1e-3);
}

// The buttons come only once the window has popped in; until then, and after, every touch is
// claimed by the popup and nothing below hears it.
TEST_F(StoryEndPopupsTest, ButtonsWaitForThePopInAndTouchesNeverPassThrough) {
    for (Kind kind : {Kind::Still, Kind::RouteEnd}) {
        auto* below = zorvi::testing::ProbeLayer::create(journal_, "below");
        below->setTouchEnabled(true);
        scene()->addChild(below, 0);
        EndPopup popup = show(kind, 1, -1, false);
        frame();
        Node* window = popup.window();
        EXPECT_LT(window->getScale(), 1.0f);
        EXPECT_EQ(window->getChildrenCount(), 3u);  // the frame pieces only

        tap(Vec2(320, 568));  // where the upper button will be
        tap(Vec2(10, 10));    // outside the window
        frames(20);
        EXPECT_EQ(window->getChildrenCount(), 7u);  // + text and three button menus
        tap(Vec2(10, 10));
        frame();
        EXPECT_EQ(journal_.take().find("below.began"), std::string::npos);
        EXPECT_EQ(director()->getRunningScene(), scene());
        EXPECT_TRUE(takeEffects().empty());
        popup.layer->removeFromParent();
        below->removeFromParent();
    }
}

// Each way out: its sound, what it writes, and the screen it fades to.
TEST_F(StoryEndPopupsTest, ButtonsLeadToTheirScreens) {
    struct Case {
        const char* name;
        Kind kind;
        int chara, event;
        const char* button;
        std::string sound;
        int tag;
        // Checks the arguments the next screen got.
        std::function<void(Node*)> check;
        bool writesStillsTab;
    };
    const auto title = [](int event) {
        return [event](Node* layer) {
            auto* t = dynamic_cast<TitleScene*>(layer);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getEventId(), event);
        };
    };
    const Case cases[] = {
        {"view now, main story", Kind::Still, 2, -1, "btn_view_now", kOk, AlbumScene::TAG,
         [](Node* layer) {
             auto* album = dynamic_cast<AlbumScene*>(layer);
             ASSERT_NE(album, nullptr);
             EXPECT_EQ(album->getCharaId(), 2);
         },
         true},
        {"view now, event", Kind::Still, 1, 3, "btn_view_now", kOk, EventAlbumScene::TAG,
         [](Node* layer) {
             auto* album = dynamic_cast<EventAlbumScene*>(layer);
             ASSERT_NE(album, nullptr);
             EXPECT_EQ(album->getEventId(), E_EVENT_ID_APRIL);
             EXPECT_EQ(album->getCharaId(), 1);
         },
         true},
        {"view later", Kind::Still, 0, -1, "btn_view_later", kCancel, TitleScene::TAG, title(-1), false},
        {"still close", Kind::Still, 0, 5, "btn_x_close", kCancel, TitleScene::TAG, title(5), false},
        {"next", Kind::RouteEnd, 3, -1, "btn_next_game", kOk, TitleScene::TAG, title(-1), false},
        {"route-end close", Kind::RouteEnd, 3, 7, "btn_x_close", kOk, TitleScene::TAG, title(7), false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        EndPopup popup = show(c.kind, c.chara, c.event);
        RefPtr<Layer> hold(popup.layer);
        CustomMenuItem* button = buttonShowing(popup.window(), c.button);
        ASSERT_NE(button, nullptr);
        tapNode(button);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{c.sound});
        EXPECT_FALSE(popup.layer->isTouchEnabled());
        EXPECT_FALSE(popup.layer->isKeypadEnabled());
        if (c.kind == Kind::RouteEnd) {
            EXPECT_EQ(popup.layer->getParent(), nullptr);
        }
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("album_old_tab", 0), c.writesStillsTab ? 1 : 0);

        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        ASSERT_NE(fade.layer, nullptr);
        EXPECT_EQ(fade.layer->getTag(), c.tag);
        c.check(fade.layer);
    }
}

// Recommended asks for the advert at every press and the popup stays where it is.
TEST_F(StoryEndPopupsTest, RecommendedCanBePressedAgainAndAgain) {
    EndPopup popup = show(Kind::RouteEnd, 0, -1);
    CustomMenuItem* button = buttonShowing(popup.window(), "btn_osusume");
    ASSERT_NE(button, nullptr);
    for (int press = 0; press < 3; ++press) {
        tapNode(button);
        frame();
    }
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{kOk, kOk, kOk}));
    EXPECT_EQ(countLines("AdManager::showAdWall()"), 3);
    EXPECT_EQ(popup.layer->getParent(), scene());
    EXPECT_TRUE(popup.layer->isTouchEnabled());
    EXPECT_EQ(director()->getRunningScene(), scene());
}

// On screen the footer banner shows and the icon advert hides; leaving shows both.
TEST_F(StoryEndPopupsTest, FooterShownAndIconHiddenWhileOnScreen) {
    for (Kind kind : {Kind::Still, Kind::RouteEnd}) {
        takeAdvertCalls();
        EndPopup popup = show(kind, 0, -1, false);
        EXPECT_EQ(takeAdvertCalls(), (std::vector<std::string>{"AdManager::showAdmobFooter()",
                                                               "AdManager::setVisibleAmoadIcon(0, -1, -1)"}));
        popup.layer->removeFromParent();
        EXPECT_EQ(takeAdvertCalls(), (std::vector<std::string>{"AdManager::showAdmobFooter()",
                                                               "AdManager::setVisibleAmoadIcon(1, -1, -1)"}));
    }
}
