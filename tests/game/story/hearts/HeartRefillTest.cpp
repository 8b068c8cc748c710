// The heart refill: which choices it offers, what a choice spends (checked again at the tap),
// its result message and the title's balloon flags, and its layout on a wide window.
#include <string>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/story/hearts/HeartsFixture.h"

using namespace zorvi;
using hearts_test::HeartsFixture;

namespace {

std::string resultText(int n) {
    return "You used your hearts to refill\nyour stories left today by " + std::to_string(n) + ".";
}

}  // namespace

class HeartRefillTest : public HeartsFixture {
protected:
    // Shown on the running scene with `stock` and `owned`, after its pop-in.
    HeartRefreshSelectModalLayer* open(int stock, int owned) {
        set("heart_stock_num", stock);
        set("ticket_num", owned);
        HeartRefreshSelectModalLayer* popup = HeartRefreshSelectModalLayer::create();
        EXPECT_NE(popup, nullptr);
        popup->show();
        frames(15);
        takeEffects();
        return popup;
    }
    // Choice i (1-5); 0: the close button (untagged).
    static CustomMenuItem* choice(HeartRefreshSelectModalLayer* popup, int i) {
        for (CustomMenuItem* item : buttonsOf(popup->getFrame())) {
            if (item->getTag() == (i == 0 ? -1 : i - 1)) return item;
        }
        ADD_FAILURE() << "no button " << i;
        return nullptr;
    }
    PopupModalLayer* message() const { return childOf<PopupModalLayer>(scene()); }
};

TEST_F(HeartRefillTest, ChoicesFitUnderTheCeilingAndWithinTheOwnedHearts) {
    struct Case {
        int stock, owned, enabledUpTo, tapped;
        int wantStock, wantOwned;  // after the tap
    };
    const Case cases[] = {
        {3, 10, 2, 2, 5, 8},
        {0, 2, 2, 2, 2, 0},
        {1, 10, 4, 4, 5, 6},
        {4, 0, 0, 1, 4, 0},    // nothing owned: every choice is disabled
        {2, 1, 1, 2, 2, 1},    // a disabled choice does not react
        {7, 10, 0, 1, 7, 10},  // above the ceiling: all disabled, the gauge shows 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stock " + std::to_string(c.stock) + ", owned " + std::to_string(c.owned));
        HeartRefreshSelectModalLayer* popup = open(c.stock, c.owned);
        for (int i = 1; i <= HeartRefreshSelectModalLayer::CHOICE_NUM; ++i) {
            CustomMenuItem* item = choice(popup, i);
            ASSERT_NE(item, nullptr);
            const bool enabled = i <= c.enabledUpTo;
            EXPECT_EQ(item->isEnabled(), enabled) << i;
            EXPECT_EQ(item->getDisabledImage()->isVisible(), !enabled) << i;
            EXPECT_EQ(item->getNormalImage()->isVisible(), enabled) << i;
        }

        tapNode(choice(popup, c.tapped));
        EXPECT_EQ(setting("heart_stock_num"), c.wantStock);
        EXPECT_EQ(setting("ticket_num"), c.wantOwned);
        const bool spent = c.wantStock != c.stock;
        EXPECT_EQ(takeEffects(), spent ? std::vector<std::string>{kOkSound} : std::vector<std::string>{});
        EXPECT_EQ(popup->isVisible(), !spent);
        EXPECT_EQ(popup->isTouchEnabled(), !spent);
        EXPECT_EQ(popup->keepRectAdOnExit, spent);
        PopupModalLayer* result = message();
        if (spent) {
            ASSERT_NE(result, nullptr);
            EXPECT_EQ(result->getZOrder(), HeartRefreshSelectModalLayer::MESSAGE_Z);
            EXPECT_EQ(result->getType(), E_POPUP_TYPE_OK);
            EXPECT_EQ(result->getMessageLabel()->getString(), resultText(c.tapped));
        } else {
            EXPECT_EQ(result, nullptr);
        }
        EXPECT_EQ(journal_.take(), "");  // nothing reached the screen below
        restartScene();
    }
}

// The buttons were built from the store as it was when the popup opened; a tap reads it again.
TEST_F(HeartRefillTest, AChoiceIsCheckedAgainstTheStoreAtTheTap) {
    struct Case {
        const char* what;
        int stockAtTap, ownedAtTap;
        int wantStock, wantOwned, refilled;  // refilled 0: nothing happens
    };
    const Case cases[] = {
        {"no hearts left", 0, 0, 0, 0, 0},
        {"fewer hearts than chosen", 0, 1, 1, 0, 1},
        {"the count rose meanwhile", 4, 3, 4, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeartRefreshSelectModalLayer* popup = open(0, 3);
        CustomMenuItem* two = choice(popup, 2);
        ASSERT_TRUE(two->isEnabled());
        set("heart_stock_num", c.stockAtTap);
        set("ticket_num", c.ownedAtTap);
        tapNode(two);
        EXPECT_EQ(setting("heart_stock_num"), c.wantStock);
        EXPECT_EQ(setting("ticket_num"), c.wantOwned);
        if (c.refilled == 0) {
            EXPECT_TRUE(takeEffects().empty());
            EXPECT_EQ(message(), nullptr);
            EXPECT_TRUE(popup->isVisible());
        } else {
            ASSERT_NE(message(), nullptr);
            EXPECT_EQ(message()->getMessageLabel()->getString(), resultText(c.refilled));
        }
        restartScene();
    }
}

TEST_F(HeartRefillTest, TheResultsOkRaisesTheRecoveryTimeBalloonOnceAndRemovesBoth) {
    struct Case {
        int timeNotify, timeView, buttonView;
        int wantTimeNotify, wantTimeView;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 1},  // the first refill after the refill-button balloon was seen
        {0, 0, 0, 0, 0},  // that balloon was never seen
        {0, 1, 1, 0, 1},  // the recovery-time balloon was shown once already
        {1, 0, 1, 1, 0},  // it is still waiting to be shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeNotify) + std::to_string(c.timeView) + std::to_string(c.buttonView));
        set("is_recovery_btn_notify", 1);
        set("is_recovery_time_notify", c.timeNotify);
        set("is_already_recovery_time_notify_view", c.timeView);
        set("is_already_recovery_btn_notify_view", c.buttonView);
        HeartRefreshSelectModalLayer* popup = open(4, 1);
        RefPtr<HeartRefreshSelectModalLayer> watch(popup);
        tapNode(choice(popup, 1));
        PopupModalLayer* result = message();
        ASSERT_NE(result, nullptr);
        frames(15);
        tapNode(result->getButton1()->getItem());
        EXPECT_EQ(setting("is_recovery_btn_notify", -1), 0);
        EXPECT_EQ(setting("is_recovery_time_notify", -1), c.wantTimeNotify);
        EXPECT_EQ(setting("is_already_recovery_time_notify_view", -1), c.wantTimeView);
        EXPECT_EQ(message(), nullptr);
        EXPECT_EQ(popup->getParent(), nullptr);
        frame();
        EXPECT_EQ(watch->getReferenceCount(), 1u);  // only the test holds it now
        watch = nullptr;
        restartScene();
    }
}

TEST_F(HeartRefillTest, CloseButtonPlaysTheCancelSoundAndRemovesThePopup) {
    HeartRefreshSelectModalLayer* popup = open(2, 2);
    ASSERT_EQ(buttonsOf(popup->getFrame()).size(), 6u);
    tapNode(choice(popup, 0));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{kCancelSound});
    EXPECT_EQ(childOf<HeartRefreshSelectModalLayer>(scene()), nullptr);
    EXPECT_EQ(setting("heart_stock_num"), 2);
    EXPECT_EQ(setting("ticket_num"), 2);
}

// 1080 points wide: positions are design units x 1.6875, truncated; steps of the truncated
// scaled 100 (168).
TEST_F(HeartRefillTest, ContentIsLaidOutInScaledDesignUnits) {
    setWindowWidth(1080);
    HeartRefreshSelectModalLayer* popup = open(2, 123);
    Node* frame = popup->getFrame();
    ASSERT_EQ(frame->getContentSize().width, 951);  // 564 x 1.6875
    const float centre = 475;
    for (int i = 1; i <= HeartRefreshSelectModalLayer::CHOICE_NUM; ++i) {
        Node* menu = choice(popup, i)->getParent();
        EXPECT_EQ(menu->getPosition(), Vec2(centre + static_cast<float>((i - 3) * 168), 270)) << i;
        EXPECT_EQ(menu->getZOrder(), 1);
    }
    CustomMenuItem* close = choice(popup, 0);
    EXPECT_EQ(close->getParent()->getPosition(), Vec2(951, 600));  // the top right corner
    EXPECT_EQ(close->getAnchorPoint(), Vec2(0.6f, 0.6f));

    Sprite* gauge = nullptr;
    Layer* owned = nullptr;
    for (Node* child : frame->getChildren()) {
        auto* sprite = dynamic_cast<Sprite*>(child);
        if (sprite && sprite->getPictureName().find("heart_r_") != std::string::npos) gauge = sprite;
        if (!dynamic_cast<Menu*>(child) && child->getChildrenCount() > 0 && dynamic_cast<Layer*>(child)) {
            owned = dynamic_cast<Layer*>(child);
        }
    }
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getPictureName(), "Title/Refresh/zorviforeign_heart_r_2.png");
    EXPECT_EQ(gauge->getPosition(), Vec2(centre, 57));
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->getChildrenCount(), 3u);  // 9, 9 and the plus picture
    EXPECT_EQ(owned->getPosition(), Vec2(644, 374));
}
