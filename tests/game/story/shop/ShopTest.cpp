// The heart shop: its table laid out by product slot, a tap buying its cell's product once until
// the return from the store, what a finished purchase does, the tab when hearts are enough, and
// the shop's life when its scene goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/story/RecoveryHeartNtpResult.h"
#include "ShopFixture.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/support/ProbeLayer.h"

using namespace zorvi;
using namespace shop_test;

namespace {

using Texts = std::vector<std::string>;

std::string cell(int picture, const std::string& price) {
    return "Purchase/inapp_purchase_product_" + std::to_string(picture) + ".png " + price;
}

class ShopTest : public ShopFixture {};

TEST_F(ShopTest, EachListedProductGetsOneCellOfItsSlotInSlotOrder) {
    struct Case {
        const char* name;
        std::vector<PurchaseProductInfo> listed;
        Texts cells;
    };
    PurchaseProductInfo unknown{"jp.example.other_heart", "?", "", "$9"};
    std::vector<PurchaseProductInfo> shuffled = products({5, 2, 1, 4});
    shuffled.insert(shuffled.begin() + 1, unknown);
    shuffled.push_back(product(2));  // listed twice: still one cell
    const Case cases[] = {
        {"all six", products({0, 1, 2, 3, 4, 5}),
         {cell(2, "$0.99"), cell(3, "$1.99"), cell(4, "$2.99"), cell(5, "$3.99"), cell(6, "$4.99"), cell(7, "$5.99")}},
        {"the first buy over: five", products({1, 2, 3, 4, 5}),
         {cell(3, "$1.99"), cell(4, "$2.99"), cell(5, "$3.99"), cell(6, "$4.99"), cell(7, "$5.99")}},
        {"one missing, out of order, an unknown id and a repeat: no empty cell", shuffled,
         {cell(3, "$1.99"), cell(4, "$2.99"), cell(6, "$4.99"), cell(7, "$5.99")}},
        {"nothing listed", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->deleteValueForKey("is_already_shop_page_view");
        TitleScene::isShopBtnFlash = true;
        openShop();
        ASSERT_NE(shop(), nullptr);
        // The shop is seen once its table is built, not when it opens.
        EXPECT_FALSE(store()->hasKey("is_already_shop_page_view"));
        storeLists(c.listed);
        InAppPurchaseTableView* table = shop()->getTableView();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getParent(), shop()->getHeartLayer());
        EXPECT_EQ(cellPictures(table), c.cells);
        EXPECT_EQ(store()->getIntegerForKey("is_already_shop_page_view", 0), 1);
        EXPECT_FALSE(TitleScene::isShopBtnFlash);
        // The cancel button closes the shop whatever was listed.
        shop()->onCloseCallback(shop());
        EXPECT_EQ(shop(), nullptr);
    }
}

TEST_F(ShopTest, ATapBuysItsCellsProductOnceUntilTheStoreScreenHasGone) {
    openShop();
    storeLists(products({1, 2, 3, 4, 5}));
    InAppPurchaseTableView* table = shop()->getTableView();
    TableViewCell* second = table->getTableView()->cellAtIndex(1);
    ASSERT_NE(second, nullptr);
    const Vec2 centre = second->convertToWorldSpace(Vec2(second->getContentSize().width / 2, 50));

    LogCapture log;
    director()->getTouchDispatcher()->tap(centre);
    const std::string bought = std::string("InAppPurchaseManager::requestPurchase(") + g_purchase_data[2] + ")";
    EXPECT_TRUE(log.contains(bought));
    EXPECT_TRUE(AdManager::getInstance()->isExternalScreenOpen);

    // A second tap while the store's screen is up asks nothing.
    log.clear();
    director()->getTouchDispatcher()->tap(centre);
    EXPECT_TRUE(log.contains("InAppPurchaseTableView::tableCellTouched"));
    EXPECT_FALSE(log.contains("InAppPurchaseManager::requestPurchase"));

    // Back from it: the next tap buys again.
    AdManager::getInstance()->isExternalScreenOpen = false;
    log.clear();
    director()->getTouchDispatcher()->tap(centre);
    EXPECT_TRUE(log.contains(bought));
}

TEST_F(ShopTest, AFinishedPurchaseCreditsClosesAndTellsOnlyWhenPaid) {
    struct Case {
        const char* name;
        bool success;
        std::string id;
        int added;
        bool closes;
        Texts popups;
    };
    const Case cases[] = {
        {"heart004 paid", true, g_purchase_data[3], 20, true, {"20 hearts\nhave been added"}},
        {"heart004 cancelled", false, g_purchase_data[3], 0, false, {}},
        {"an id the shop does not sell", true, "jp.example.other_heart", 0, true, {"0 hearts\nhave been added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        director()->replaceScene(TitleScene::scene(-1));
        frame();
        store()->setIntegerForKey("ticket_num", 3);
        openShop();
        storeLists(products({1, 2, 3, 4, 5}));
        InAppPurchaseManager::getInstance()->onPurchase(c.id);
        InAppPurchaseManager::getInstance()->onFinishedPurchase(c.success, c.id);
        frame();
        EXPECT_EQ(ownedHearts(), 3 + c.added);
        EXPECT_EQ(shop() == nullptr, c.closes);
        EXPECT_EQ(popupTexts(), c.popups);
        EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
        EXPECT_FALSE(store()->hasKey(kFirstBuyKey));
    }
}

TEST_F(ShopTest, TwoPaidPurchasesBetweenFramesAreBothCreditedAndTold) {
    openShop();
    storeLists(products({0, 1, 2, 3, 4, 5}));
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    manager->onFinishedPurchase(true, g_purchase_data[1]);
    manager->onFinishedPurchase(true, g_purchase_data[0]);
    frame();
    EXPECT_EQ(ownedHearts(), 6);
    EXPECT_EQ(shop(), nullptr);
    // The second came after its shop had closed in the same delivery: still told.
    EXPECT_EQ(popupTexts(), (Texts{"5 hearts\nhave been added", "1 hearts\nhave been added"}));
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
    // The first-buy product was bought: its offer ends.
    EXPECT_EQ(store()->getIntegerForKey(kFirstBuyKey, 1), 0);
}

TEST_F(ShopTest, TheHeartTabIsDisabledWhenHeartsCoverEveryStoryButTheProductsStillSell) {
    for (bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "enough hearts" : "hearts short");
        store()->setIntegerForKey("ticket_num", enough ? TicketManager::calcNeedTicketNum() : 0);
        openShop();
        ASSERT_NE(shop()->getHeartToggle(), nullptr);
        EXPECT_EQ(shop()->getHeartToggle()->isEnabled(), !enough);
        EXPECT_EQ(shop()->getHeartToggle()->getSelectedIndex(), 0u);
        EXPECT_EQ(shop()->getHaveLabel()->getString(), "Hearts owned: " + std::to_string(ownedHearts()));
        storeLists(products({1, 2}));
        ASSERT_NE(shop()->getTableView(), nullptr);
        EXPECT_EQ(cellPictures(shop()->getTableView()).size(), 2u);
        shop()->onCloseCallback(nullptr);
    }
}

TEST_F(ShopTest, TheHeartTabCannotBeSwitchedOff) {
    openShop();
    MenuItemToggle* tab = shop()->getHeartToggle();
    ASSERT_NE(tab, nullptr);
    LogCapture log;
    tab->activate();
    EXPECT_EQ(tab->getSelectedIndex(), 0u);
    EXPECT_TRUE(log.contains("menu 0: OnからOffになりました"));
}

TEST_F(ShopTest, AShopWhoseSceneTheDayChangeReplacesIsDestroyed) {
    openShop();
    storeLists(products({1, 2, 3}));
    shop()->addChild(zorvi::testing::ProbeLayer::create(journal_, "shop"));
    journal_.take();
    ASSERT_EQ(g_InAppPurchaseCallback->getShop(), shop());

    // A time answer of the next day, on the title screen: the title reloads.
    store()->setStringForKey("prev_launch_time", "1797843903");  // Mon Dec 21 2026, 09:05 in Japan
    RecoveryHeartNtpResult().callback(nullptr, 1797843903.0 + 86400);
    frames(45);
    ASSERT_NE(director()->getRunningScene(), title_);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(g_InAppPurchaseCallback->getShop(), nullptr);
    EXPECT_NE(journal_.str().find("shop~"), std::string::npos) << journal_.str();

    // A result that comes now waits for the next shop, and is credited there.
    InAppPurchaseManager::getInstance()->onFinishedPurchase(true, g_purchase_data[1]);
    frame();
    EXPECT_EQ(ownedHearts(), 0);
    openShop();
    storeLists(products({1}));
    EXPECT_EQ(ownedHearts(), 5);
}

}  // namespace
