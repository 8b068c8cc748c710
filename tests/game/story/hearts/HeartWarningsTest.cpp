// The heart warnings: when the hearts are enough, what the shop warning says, and that each
// warning's buttons remove it from inside their observer's call (run under ASan) and that no
// tap reaches the screen below while one is shown.
#include <string>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/story/EnoughTicketPopup.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "Classes/story/StoryCheckPopup.h"
#include "Classes/story/TicketPopup.h"
#include "engine/scene/Label.h"
#include "tests/game/story/hearts/HeartsFixture.h"

using namespace zorvi;
using hearts_test::HeartsFixture;

class HeartWarningsTest : public HeartsFixture {
protected:
    // `layer` on the screen at z 1000, after its message's pop-in; any tap that reached the
    // screen meanwhile is forgotten.
    template <typename T>
    T* show(T* layer) {
        EXPECT_NE(layer, nullptr);
        screen()->addChild(layer, 1000);
        frames(15);
        journal_.take();
        takeEffects();
        return layer;
    }
    InAppPurchaseModalLayer* shop() const { return childOf<InAppPurchaseModalLayer>(scene()); }

    // Taps the message's button (1 OK, 2 Cancel) and checks that the layer is gone and, once
    // the frame has ended, destroyed.
    template <typename T>
    void pressAndExpectGone(T* layer, int button) {
        RefPtr<T> watch(layer);
        PopupModalLayer* message = layer->getMessage();
        ASSERT_NE(message, nullptr);
        CustomMenu* target = button == 1 ? message->getButton1() : message->getButton2();
        ASSERT_NE(target, nullptr);
        tapNode(target->getItem());
        EXPECT_EQ(layer->getParent(), nullptr);
        frame();
        EXPECT_EQ(watch->getReferenceCount(), 1u);
    }
};

TEST_F(HeartWarningsTest, HeartsAreEnoughWhenOwnedAndTodaysCountCoverTheNeed) {
    struct Case {
        int owned, stock;  // stock -1: never written
        bool enough;
    };
    // Reading everything needs 40 hearts.
    const Case cases[] = {{38, 2, true}, {37, 2, false}, {40, -1, true}, {39, -1, false}, {0, 40, true}, {41, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " + " + std::to_string(c.stock));
        freshInstall();
        leaveNeed(40);
        set("ticket_num", c.owned);
        if (c.stock >= 0) set("heart_stock_num", c.stock);
        EXPECT_EQ(TicketPopup::isEnoughTicket(), c.enough);
    }
}

TEST_F(HeartWarningsTest, ShopWarningTellsTheNeedAndItsOkOpensTheShop) {
    leaveNeed(120);
    for (int button : {1, 2}) {
        SCOPED_TRACE(button == 1 ? "OK" : "Cancel");
        TicketPopup* warning = show(TicketPopup::create(E_POPUP_TYPE_OK_CANCEL, "not shown"));
        EXPECT_EQ(countLines("E_POPUP_TYPE = 3"), 1);
        PopupModalLayer* message = warning->getMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getZOrder(), TicketPopup::MESSAGE_Z);
        EXPECT_EQ(message->getType(), E_POPUP_TYPE_OK_CANCEL);
        EXPECT_EQ(message->getMessageLabel()->getString(), "On to the heart shop.");
        EXPECT_EQ(message->getSubLabel()->getString(),
                  "Hearts bought in excess cannot be refunded!\nTo read every story\nyou need 120 hearts.");

        tap(Vec2(20, 20));  // beside the message: the warning takes it
        EXPECT_EQ(journal_.take(), "");
        pressAndExpectGone(warning, button);
        EXPECT_EQ(shop() != nullptr, button == 1);
        EXPECT_EQ(countLines("  ----- onclick() event=" + std::to_string(button == 1 ? 3 : 4)), 1);
        restartScene();
    }
    EXPECT_EQ(TicketPopup::create()->getMessage()->getType(), E_POPUP_TYPE_OK_CANCEL);
}

TEST_F(HeartWarningsTest, EnoughHeartsMessageOnlyCloses) {
    EnoughTicketPopup* popup = show(EnoughTicketPopup::create());
    PopupModalLayer* message = popup->getMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getType(), E_POPUP_TYPE_OK);
    EXPECT_EQ(message->getMessageLabel()->getString(), "You don't need to buy hearts.");
    tap(Vec2(20, 20));
    EXPECT_EQ(journal_.take(), "");
    pressAndExpectGone(popup, 1);
    EXPECT_EQ(shop(), nullptr);
}

TEST_F(HeartWarningsTest, StoryQuestionShowsItsTextsAsGivenAndEitherButtonCloses) {
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        StoryCheckPopup* popup = show(StoryCheckPopup::create(E_POPUP_TYPE_OK_CANCEL));
        PopupModalLayer* message = popup->getMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getMessageLabel()->getString(), "ストーリーの続きから\n読みますか？");
        Label* sub = message->getSubLabel();
        EXPECT_EQ(sub->getString(), "第 1 話\n\n※ いいえを選択すると最初から始まります\n※ チケットは消費しません");
        EXPECT_EQ(sub->getColor(), Color3B(255, 32, 32));
        EXPECT_FLOAT_EQ(sub->getFontSize(), 18);
        pressAndExpectGone(popup, button);
        restartScene();
    }
    StoryCheckPopup* given = show(StoryCheckPopup::create(E_POPUP_TYPE_OK, "%s %d\nas given"));
    EXPECT_EQ(given->getMessage()->getMessageLabel()->getString(), "%s %d\nas given");
}
