// The ending choice: what starting an ending costs and where a count too small for it leads,
// cleared endings, and the layer's set-up.
#include <string>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/story/HeartRefreshSelectModalLayer.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "Classes/story/StoryScene.h"
#include "Classes/story/StorySelectModalLayer.h"
#include "Classes/story/TicketPopup.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/story/hearts/HeartsFixture.h"

using namespace zorvi;
using hearts_test::HeartsFixture;

namespace {

// Indexed by ending, 0 to 2, the same index getEndingButton takes; the route in the status keys is
// this index plus one. The words are the middle part of the button picture names.
const char* const kEndings[] = {"super_happy", "happy", "normal"};

// Takes the route, not the ending index, so callers pass ending + 1: ending 2 gives
// "story_teppei_20_3_1". The last part is the episode, fixed at the first one, whose status
// decides whether the ending still has to be paid for.
std::string statusKey(int route) { return "story_teppei_20_" + std::to_string(route) + "_1"; }

}  // namespace

class StorySelectTest : public HeartsFixture {
protected:
    // Hero 0's choice on the screen layer at z 1000, as the title screen adds it, after its
    // scale-in.
    StorySelectModalLayer* open() {
        StorySelectModalLayer* select = StorySelectModalLayer::create(E_CHARA_TEPPEI);
        EXPECT_NE(select, nullptr);
        select->setRecollection(false);
        screen()->addChild(select, 1000);
        // The ending buttons join the window only once the scale-in has ended, so the frames below
        // must run before a test can tap one.
        select->exec();
        frames(15);
        takeEffects();
        // Clearing effects and log here means that later checks count only what the tap itself
        // caused.
        log_.clear();
        return select;
    }
    // Looks under the screen layer, where open() adds the choice; the refill popup and the shop
    // are searched for under the scene instead.
    StorySelectModalLayer* shown() const { return childOf<StorySelectModalLayer>(screen()); }
};

TEST_F(StorySelectTest, AnEndingCostsItsPriceOnceAndACountTooSmallLeadsToHearts) {
    enum Leads { STORY, REFILL, WARNING, SHOP };
    struct Case {
        const char* what;
        int ending;
        int stock;   // -1: never written
        int owned;
        int status;  // of the ending's first episode
        int need;    // hearts to read everything; -1: nothing started yet
        Leads leads;
        int wantStock, wantStatus;
    };
    // The rows pin the prices from both sides: 5 is just used up by ending 0 and 1 by ending 2,
    // while 2 is too little for ending 1. A status of 1 or 2 leaves the count as it was. With
    // nothing owned and a count of 0 the shortfall equals the need, so 100 still gives the warning
    // and 101 goes to the shop.
    const Case cases[] = {
        {"a fresh install reads the count as 5", 0, -1, 0, 0, -1, STORY, 0, 1},
        {"count 5 pays the super-happy ending", 0, 5, 0, 0, -1, STORY, 0, 1},
        {"count 1 pays the normal ending", 2, 1, 0, 0, -1, STORY, 0, 1},
        {"a started ending is free", 2, 0, 0, 1, -1, STORY, 0, 1},
        {"a read ending is free", 1, 2, 0, 2, -1, STORY, 2, 2},
        {"short, with a heart owned", 1, 2, 1, 0, -1, REFILL, 2, 0},
        {"short, no hearts, shortfall 50", 0, 0, 0, 0, 50, WARNING, 0, 0},
        {"short, no hearts, shortfall 100", 0, 0, 0, 0, 100, WARNING, 0, 0},
        {"short, no hearts, shortfall 101", 0, 0, 0, 0, 101, SHOP, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an empty store: a count left by the row before would spoil the
        // never-written case, and episodes marked by leaveNeed would lower the next need.
        freshInstall();
        if (c.stock >= 0) set("heart_stock_num", c.stock);
        set("ticket_num", c.owned);
        set(statusKey(c.ending + 1), c.status);
        if (c.need >= 0) leaveNeed(c.need);
        // leaveNeed ends silently when it runs out of episodes to mark, so the need it reached is
        // checked before the row relies on it.
        ASSERT_TRUE(c.need < 0 || TicketManager::calcNeedTicketNum() == c.need) << TicketManager::calcNeedTicketNum();
        StorySelectModalLayer* select = open();
        CustomMenuItem* button = select->getEndingButton(c.ending)->getItem();
        tapNode(button);

        EXPECT_EQ(shown(), nullptr);
        // The fallback of -1 tells a stored 0 from a missing key, so the fresh-install row passes
        // only if the reduced count was really written.
        EXPECT_EQ(setting("heart_stock_num", -1), c.wantStock);
        EXPECT_EQ(setting(statusKey(c.ending + 1)), c.wantStatus);
        // Only an ending not started before spends from the count, and only then is the heart
        // reminder renewed; free endings start the story without that log line.
        const bool paid = c.leads == STORY && c.status == 0;
        EXPECT_EQ(countLines("updateLocalPushForRecovery() time="), paid ? 1 : 0);
        EXPECT_TRUE(takeEffects().empty());  // a choice plays no sound

        auto* refill = childOf<HeartRefreshSelectModalLayer>(scene());
        auto* warning = childOf<TicketPopup>(screen());
        auto* shop = childOf<InAppPurchaseModalLayer>(scene());
        EXPECT_EQ(refill != nullptr, c.leads == REFILL);
        EXPECT_EQ(warning != nullptr, c.leads == WARNING);
        EXPECT_EQ(shop != nullptr, c.leads == SHOP);
        if (warning) {
            EXPECT_EQ(warning->getZOrder(), 1000);
            ASSERT_NE(warning->getMessage(), nullptr);
            EXPECT_EQ(warning->getMessage()->getType(), E_POPUP_TYPE_OK_CANCEL);
        }
        if (shop) {
            EXPECT_EQ(shop->getZOrder(), 1000);
        }
        if (refill) {
            frames(15);
            const std::vector<CustomMenuItem*> buttons = buttonsOf(refill->getFrame());
            int enabled = 0;
            // The close button has tag -1 and is left out, so only the refill choices are counted.
            for (CustomMenuItem* item : buttons) enabled += item->getTag() >= 0 && item->isEnabled() ? 1 : 0;
            EXPECT_EQ(enabled, 1);  // min(5 - 2, 1)
        }

        // Without a story the fade's layer is null and the cast gives null too, so the same check
        // covers the rows that lead elsewhere.
        const Fade fade = startedFade();
        auto* story = dynamic_cast<StoryScene*>(fade.layer);
        EXPECT_EQ(story != nullptr, c.leads == STORY);
        if (story) {
            EXPECT_FLOAT_EQ(fade.duration, StorySelectModalLayer::FADE_DURATION);
            EXPECT_EQ(story->getCharaId(), E_CHARA_TEPPEI);
            EXPECT_EQ(story->getStoryType(), "main");
            EXPECT_EQ(story->getScenarioNum(), 20);
            EXPECT_EQ(story->getScenarioSubNum(), c.ending + 1);
            EXPECT_EQ(story->getStoryNum(), 1);
            EXPECT_EQ(story->getSceneNum(), 1);
            // The love points are indexed from 0, unlike the scenario sub number above, which is
            // the index plus one.
            EXPECT_EQ(story->getLovePoint(), g_love_point[c.ending]);
            frames(40);  // the fade ends: touches are on again
        }
        restartScene();
    }
}

TEST_F(StorySelectTest, ClearedEndingsCannotBeChosenAndTheCloseButtonCloses) {
    set("story_cleared_flag_super_happy_0", 1);
    set("story_cleared_flag_happy_0", 1);
    set("story_cleared_flag_normal_0", 1);
    set("story_cleared_flag_normal_1", 0);
    set("heart_stock_num", 5);
    // The count of 5 set above would pay for ending 0, so its refusal below comes from the cleared
    // flag and not from a lack of hearts.
    StorySelectModalLayer* select = open();
    for (int ending = 0; ending < 3; ++ending) {
        CustomMenu* button = select->getEndingButton(ending);
        auto* picture = dynamic_cast<Sprite*>(button->getItem()->getNormalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(),
                  std::string("Title/LastSelect/btn_last_scenario_") + kEndings[ending] + "_clear.png");
        tapNode(button->getItem());
    }
    EXPECT_EQ(shown(), select);
    EXPECT_EQ(setting("heart_stock_num"), 5);
    EXPECT_EQ(setting(statusKey(1)), 0);
    EXPECT_EQ(journal_.take(), "");  // the layer swallowed every tap

    tapNode(select->getCloseButton()->getItem());
    EXPECT_EQ(takeEffects(), std::vector<std::string>{kCancelSound});
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(startedFade().layer, nullptr);
}

TEST_F(StorySelectTest, TheWindowIsBuiltAtTheLayersCentreAndItsItemsJoinAfterTheScaleIn) {
    StorySelectModalLayer* select = StorySelectModalLayer::create(E_CHARA_REI);
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isTouchEnabled());
    EXPECT_TRUE(select->isSwallowsTouches());
    screen()->addChild(select, 1000);
    select->exec();
    Node* window = select->getChildByTag(StorySelectModalLayer::WINDOW_TAG);
    ASSERT_NE(window, nullptr);
    // Half of the 640 x 1136 window less half of the 564 x 624 content: the position is the lower
    // left corner, (38, 256).
    EXPECT_EQ(window->getPosition(), Vec2(320 - 282, 568 - 312));
    EXPECT_EQ(window->getContentSize(), Size(564, 624));
    // The menus already exist after exec() but have no parent until the scale-in is over.
    EXPECT_EQ(select->getEndingButton(0)->getMenu()->getParent(), nullptr);
    frames(15);
    EXPECT_EQ(select->getEndingButton(0)->getMenu()->getParent(), window);
    // Offsets count from the window's own centre, (282, 312), so this button sits at (282, 426)
    // and the last one at (282, 124).
    EXPECT_EQ(select->getEndingButton(0)->getMenu()->getPosition(), Vec2(282, 312 + 114));
    EXPECT_EQ(select->getEndingButton(2)->getMenu()->getPosition(), Vec2(282, 312 - 188));
    EXPECT_EQ(select->getCloseButton()->getMenu()->getPosition(), Vec2(282 + 272, 312 + 314));
    for (const char* ending : kEndings) {
        EXPECT_EQ(countLines(std::string("btn_last_scenario_") + ending + "_start.png"), 0);  // all found
    }

    // An unknown hero gives null and a log line instead of a layer, so a caller has to check the
    // result.
    EXPECT_EQ(StorySelectModalLayer::create(4), nullptr);
    EXPECT_EQ(countLines("StorySelectModalLayer::create: no hero 4"), 1);
}
