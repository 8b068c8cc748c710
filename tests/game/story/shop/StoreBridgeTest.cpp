// The purchase bridge's hand-over: what waits, in which order one delivery gives it, purchases
// that outlive the process, and the Java-thread side fed from a plain thread while frames run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/NativeEntries.h"
#include "ShopFixture.h"

using namespace zorvi;
using namespace shop_test;

namespace {

using Texts = std::vector<std::string>;

// Writes what it gets as texts; with `credit`, credits paid purchases as the shop does.
class RecordingCallback : public PurchaseCallback {
public:
    explicit RecordingCallback(bool credit = false) : credit_(credit) {}

    void onGetAllProducts(const PurchaseProductInfo* products, int count) override {
        std::string text = "list";
        for (int i = 0; i < count; ++i) text += " " + products[i].productId.substr(products[i].productId.size() - 3);
        got.push_back(text);
    }
    void onPurchase(const char* productId) override { got.push_back(std::string("started ") + productId); }
    void onFinishedPurchase(bool success, const char* productId) override {
        got.push_back(std::string(success ? "paid " : "failed ") + productId);
        if (credit_ && success) InAppPurchaseManager::creditPurchase(productId, purchaseHeartsOf(productId));
    }

    Texts got;

private:
    bool credit_;
};

class StoreBridgeTest : public ShopFixture {};

TEST_F(StoreBridgeTest, OneDeliveryGivesTheNewestListThenEveryReportInArrivalOrder) {
    InAppPurchaseManager manager;
    RecordingCallback callback;
    const std::vector<PurchaseProductInfo> older = products({0, 1});
    const std::vector<PurchaseProductInfo> newer = products({1, 2, 3});

    // Without a callback nothing goes, and nothing is lost.
    manager.onFinishedPurchase(false, "a");
    manager.onSuccessGetProductId(older.data(), static_cast<int>(older.size()));
    manager.onPurchase("b");
    manager.runCallback();
    manager.setCallback(&callback);
    manager.onFinishedPurchase(false, "b");
    manager.onSuccessGetProductId(newer.data(), static_cast<int>(newer.size()));
    manager.runCallback();
    EXPECT_EQ(callback.got, (Texts{"list 002 003 004", "failed a", "started b", "failed b"}));

    // Each once.
    callback.got.clear();
    manager.runCallback();
    EXPECT_TRUE(callback.got.empty());

    // An empty answer is a list of none.
    manager.onSuccessGetProductId(nullptr, 0);
    manager.runCallback();
    EXPECT_EQ(callback.got, (Texts{"list"}));
    // Failed purchases and products the shop does not sell are not kept for later.
    manager.onFinishedPurchase(true, "jp.example.other");
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
    manager.runCallback();
}

TEST_F(StoreBridgeTest, APaidPurchaseOutlivesTheProcessUntilItIsCreditedOnce) {
    const std::string heart002 = g_purchase_data[1];
    const std::string heart003 = g_purchase_data[2];
    store()->setIntegerForKey("ticket_num", 1);
    {
        // The store reports two paid purchases (one of them twice bought); the process dies
        // before any reaches a shop.
        InAppPurchaseManager before;
        before.onFinishedPurchase(true, heart002);
        before.onFinishedPurchase(true, heart003);
        before.onFinishedPurchase(true, heart002);
    }
    EXPECT_EQ(InAppPurchaseManager::pendingPurchaseIds(), (Texts{heart002, heart003, heart002}));
    EXPECT_EQ(ownedHearts(), 1);

    // The next start queues them, to be delivered with the next product list.
    InAppPurchaseCBThread::isRunExe = false;
    InAppPurchaseManager restarted;
    EXPECT_FALSE(InAppPurchaseCBThread::isRunExe);
    RecordingCallback credit(true);
    restarted.setCallback(&credit);
    restarted.onFinishedPurchase(true, heart003);  // a new one comes after the stored ones
    restarted.runCallback();
    EXPECT_EQ(credit.got, (Texts{"paid " + heart002, "paid " + heart003, "paid " + heart002, "paid " + heart003}));
    EXPECT_EQ(ownedHearts(), 1 + 5 + 10 + 5 + 10);
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());

    // Killed after the credit: the start after it credits nothing again.
    InAppPurchaseManager afterCredit;
    RecordingCallback again(true);
    afterCredit.setCallback(&again);
    afterCredit.runCallback();
    EXPECT_TRUE(again.got.empty());
    EXPECT_EQ(ownedHearts(), 31);
}

TEST_F(StoreBridgeTest, TheJavaThreadSideFedDuringFramesLosesAndRepeatsNothing) {
    // The shop's polling layer runs in the scene; the callback credits as the shop does.
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    RecordingCallback callback(true);
    manager->setCallback(&callback);
    title_->addChild(InAppPurchaseCBThread::create());
    store()->setIntegerForKey("ticket_num", 0);

    constexpr int kRounds = 200;
    const std::string heart002 = g_purchase_data[1];
    const std::vector<PurchaseProductInfo> list = products({1, 2});
    std::atomic<bool> done{false};
    std::thread java([&] {
        for (int round = 0; round < kRounds; ++round) {
            manager->onSuccessGetProductId(list.data(), static_cast<int>(list.size()));
            manager->onPurchase(std::to_string(round));
            manager->onFinishedPurchase(true, heart002);
            // The Java side's own heart grant, which takes the owned hearts' lock and the store's.
            Java_jp_co_quorvel_game_MainActivity_addTicket(nullptr, nullptr, 1);
            std::this_thread::yield();
        }
        done = true;
    });
    while (!done) frame();
    java.join();
    frame();

    Texts reports;
    int lists = 0;
    for (const std::string& got : callback.got) {
        if (got.rfind("list", 0) == 0) {
            EXPECT_EQ(got, "list 002 003");
            ++lists;
        } else {
            reports.push_back(got);
        }
    }
    Texts expected;
    for (int round = 0; round < kRounds; ++round) {
        expected.push_back("started " + std::to_string(round));
        expected.push_back("paid " + heart002);
    }
    EXPECT_EQ(reports, expected);
    EXPECT_GE(lists, 1);
    EXPECT_LE(lists, kRounds);
    EXPECT_EQ(ownedHearts(), kRounds * (5 + 1));
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
    manager->setCallback(nullptr);
}

}  // namespace
