// The store bridge against the Java stand-in: the product-list entry given unequal, long or
// holey arrays, and the shop's whole purchase through the stand-in's store keys (the list it
// answers, its purchase screen, the purchases it reports as pending at a profile load).
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/NativeEntries.h"
#include "ShopFixture.h"
#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/jni/JniHelper.h"
#include "host/java/launcher/JvmLauncher.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using namespace shop_test;

namespace {

using Texts = std::vector<std::string>;
using Column = std::vector<const char*>;  // a null entry is a null element

// The products a delivery gives, each as "id|title|description|price".
class ListRecorder : public PurchaseCallback {
public:
    // Joins the fields with bars so that a whole delivery can be compared as a list of texts. An
    // empty field shows as nothing between two bars, as in "|w1|w1|w1" for a missing id.
    void onGetAllProducts(const PurchaseProductInfo* products, int count) override {
        for (int i = 0; i < count; ++i) {
            got.push_back(products[i].productId + "|" + products[i].title + "|" + products[i].description + "|" +
                          products[i].price);
        }
    }
    void onPurchase(const char*) override {}
    void onFinishedPurchase(bool, const char*) override {}
    Texts got;
};

class ShopJvmTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        env = test::TestJvm::env();
        ASSERT_NE(env, nullptr);
        useProfile("{}");
    }
    void TearDown() override {
        // What the stand-in has due lands in this test. A return it would send later, from an
        // outside screen left open, would land in the next one: each test waits for its returns.
        zorvi::testing::waitForJavaThread(env);
        // Lets the game take in what the Java thread has just handed over, while the scene and the
        // temporary folder still exist.
        frame();
        // Done before the base class removes the folder that the profile file lies in.
        JvmLauncher::loadDeviceProfile("");
        zorvi::testing::clearJavaRecords(env);
        ShopFixture::TearDown();
    }

    void useProfile(const std::string& json) {
        const std::string path = install_->root() + "profile.json";
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // loader opens the file.
        std::ofstream(path) << json;
        std::string error;
        ASSERT_TRUE(JvmLauncher::loadDeviceProfile(path, &error)) << error;
    }

    // Frames until `done`, for at most five seconds of wall time.
    static bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before a frame is run, so one that already holds costs no frame.
        // The short sleep gives the Java thread time to answer between frames; running out of time
        // returns false for the caller to assert on.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Builds a Java String array from a column. No column gives a null array, and the caller
    // deletes the local reference it gets.
    jobjectArray strings(const Column* column) {
        if (!column) return nullptr;
        jclass type = env->FindClass("java/lang/String");
        jobjectArray array = env->NewObjectArray(static_cast<jsize>(column->size()), type, nullptr);
        for (std::size_t i = 0; i < column->size(); ++i) {
            // NewObjectArray has filled the array with nulls, so skipping an entry leaves a null
            // element in its place and keeps the later ones at their index.
            if (!(*column)[i]) continue;
            jstring text = env->NewStringUTF((*column)[i]);
            env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
            // The array holds the string itself, so the local reference can go at once and a long
            // column doesn't pile them up.
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(type);
        return array;
    }

    // The texts of the calls and entries with that name recorded so far.
    static Texts named(const Texts& records, const std::string& name) {
        // The name must be the whole record or be followed by a space, so asking for onPurchase
        // doesn't also bring names that merely begin with it.
        Texts out;
        for (const std::string& r : records)
            if (r.rfind(name + " ", 0) == 0 || r == name) out.push_back(r);
        return out;
    }

    // The record expected when the shop asks for the products from slot `first` on. 0 names them
    // all; 1 leaves out slot 0, as the shop does after a first buy.
    static std::string idList(int first) {
        std::string text;
        for (int slot = first; slot < PURCHASE_PRODUCT_NUM; ++slot) text += std::string(text.empty() ? "" : ", ") + g_purchase_data[slot];
        return "getSkuDetailsList [" + text + "]";
    }

    // Goes through the table, so callers first wait until the shop has one. The point lies inside
    // the cell's own rectangle and is turned into window coordinates for the tap.
    void tapCell(int idx) {
        TableViewCell* cell = shop()->getTableView()->getTableView()->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr);
        director()->getTouchDispatcher()->tap(cell->convertToWorldSpace(Vec2(100, 50)));
    }

    JNIEnv* env = nullptr;
};

TEST_F(ShopJvmTest, TheListEntryReadsUpToTheShortestArrayAndAtMostSix) {
    const Column eight = {"i0", "i1", "i2", "i3", "i4", "i5", "i6", "i7"};
    const Column three = {"t0", "t1", "t2"};
    const Column holey = {"i0", nullptr, "i2"};
    const Column words = {"w0", "w1", "w2"};
    struct Case {
        const char* name;
        const Column *ids, *titles, *descriptions, *prices;
        Texts products;
        bool unequalLogged;
    };
    // The shortest array sets the number of products: eight ids with three titles give three and a
    // log line. Eight of everything are cut to six without one, as the lengths agree. A missing
    // price array counts as empty, so nothing is left. A null element doesn't shorten anything; it
    // becomes an empty text in its place.
    const Case cases[] = {
        {"equal", &words, &words, &words, &words, {"w0|w0|w0|w0", "w1|w1|w1|w1", "w2|w2|w2|w2"}, false},
        {"more than six", &eight, &eight, &eight, &eight,
         {"i0|i0|i0|i0", "i1|i1|i1|i1", "i2|i2|i2|i2", "i3|i3|i3|i3", "i4|i4|i4|i4", "i5|i5|i5|i5"}, false},
        {"more ids than titles", &eight, &three, &eight, &eight, {"i0|t0|i0|i0", "i1|t1|i1|i1", "i2|t2|i2|i2"}, true},
        {"a null element", &holey, &words, &words, &words, {"i0|w0|w0|w0", "|w1|w1|w1", "i2|w2|w2|w2"}, false},
        {"no price array", &words, &words, &words, nullptr, {}, true},
    };
    InAppPurchaseManager* manager = InAppPurchaseManager::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListRecorder recorder;
        manager->setCallback(&recorder);
        // A new capture in each row, so the log line of an earlier row can't satisfy a later one.
        LogCapture log;
        jobjectArray arrays[] = {strings(c.ids), strings(c.titles), strings(c.descriptions), strings(c.prices)};
        // Calls the native entry directly, as the Java side would. It queues the list, and
        // runCallback below delivers it.
        Java_jp_co_quorvel_game_MainActivity_onSuccessGetProductId(env, nullptr, arrays[0], arrays[1], arrays[2],
                                                                   arrays[3]);
        EXPECT_FALSE(env->ExceptionCheck());
        // The references are dropped before the delivery, so the recorder's texts must come from
        // copies that the entry made.
        for (jobjectArray array : arrays)
            if (array) env->DeleteLocalRef(array);
        manager->runCallback();
        EXPECT_EQ(recorder.got, c.products);
        EXPECT_EQ(log.contains("arrays of unequal length"), c.unequalLogged);
        // The recorder ends with this pass of the loop, so the manager must let go of it first or
        // it would keep a dangling pointer.
        manager->setCallback(nullptr);
    }
}

TEST_F(ShopJvmTest, AFirstBuyThroughTheStandInEndsTheFirstBuyOffer) {
    zorvi::testing::clearJavaRecords(env);
    openShop();
    // The list is asked for and answered through Java, so the table appears some frames after the
    // shop opens.
    ASSERT_TRUE(framesUntil([&] { return shop()->getTableView() != nullptr; }));
    EXPECT_EQ(named(zorvi::testing::takeJavaCalls(env), "getSkuDetailsList"), Texts{idList(0)});
    EXPECT_EQ(cellPictures(shop()->getTableView()).front(), "Purchase/inapp_purchase_product_2.png $0.99");
    // Drops the records of the opening, so that the entries compared further down begin with the
    // purchase.
    zorvi::testing::clearJavaRecords(env);

    tapCell(0);
    ASSERT_TRUE(framesUntil([&] { return !popupTexts().empty(); }));
    EXPECT_EQ(popupTexts(), Texts{"1 hearts\nhave been added"});
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(ownedHearts(), 1);
    // The default is 1, so a 0 here has really been stored.
    EXPECT_EQ(store()->getIntegerForKey(kFirstBuyKey, 1), 0);
    EXPECT_EQ(named(zorvi::testing::takeJavaCalls(env), "purchaseProductId"),
              Texts{std::string("purchaseProductId ") + g_purchase_data[0]});
    // The store's screen and the return from it.
    Texts entries;
    EXPECT_TRUE(framesUntil([&] { return zorvi::testing::takeJavaEntries(env, entries) >= 4; }));
    const std::string id = g_purchase_data[0];
    // The order matters: the purchase and its finish both arrive while the game is paused for the
    // store's screen, before it resumes.
    EXPECT_EQ(entries,
              (Texts{"nativeOnPause", "onPurchase " + id, "onFinishedPurchase true " + id, "nativeOnResume"}));

    // The next shop asks for five products and shows the pictures of their slots.
    AdManager::getInstance()->isExternalScreenOpen = false;
    openShop();
    ASSERT_TRUE(framesUntil([&] { return shop()->getTableView() != nullptr; }));
    EXPECT_EQ(named(zorvi::testing::takeJavaCalls(env), "getSkuDetailsList"), Texts{idList(1)});
    const Texts cells = cellPictures(shop()->getTableView());
    ASSERT_EQ(cells.size(), 5u);
    // Slot 0 is gone, so the pictures move on by one from the first shop's product_2: cell 0 shows
    // product_3 and cell 4 product_7. The cut at the first space takes off the price.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[static_cast<std::size_t>(i)].substr(0, cells[static_cast<std::size_t>(i)].find(' ')),
                  "Purchase/inapp_purchase_product_" + std::to_string(i + 3) + ".png");
    }
}

TEST_F(ShopJvmTest, AFailedPurchaseLeavesTheShopOpenAndTheHeartsAlone) {
    // Loaded before the shop opens, over the empty profile of the set-up, so the purchase below is
    // answered with a failure.
    useProfile(R"({"store": {"purchase": "failure"}, "outside_screen_ms": -1})");
    // Starts at 2, so hearts left alone can be told from a missing key, which ownedHearts reads as
    // 0.
    store()->setIntegerForKey("ticket_num", 2);
    openShop();
    ASSERT_TRUE(framesUntil([&] { return shop()->getTableView() != nullptr; }));
    LogCapture log;
    tapCell(1);
    // A failed purchase opens no popup and doesn't close the shop, so the log line is the sign to
    // wait for.
    ASSERT_TRUE(framesUntil([&] { return log.contains("------ onFinishedPurchase(0)"); }));
    // One more frame, so that a popup or a closing shop set off by the answer would have shown by
    // now.
    frame();
    EXPECT_NE(shop(), nullptr);
    EXPECT_TRUE(popupTexts().empty());
    EXPECT_EQ(ownedHearts(), 2);
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
}

TEST_F(ShopJvmTest, PurchasesTheStoreHoldsArriveAtTheProfileLoadAndAreCreditedAtTheNextShop) {
    const std::string heart002 = g_purchase_data[1];
    const std::string heart003 = g_purchase_data[2];
    // The store offers the two hearts in reverse order, with a product the shop never asks for, to
    // show that the request decides the answer. The two prices belong to slots 0 and 1, which
    // leaves slot 2 without one.
    useProfile(R"({"store": {"pending": [")" + heart002 + R"(", ")" + heart003 + R"("],
                   "products": [")" + heart003 + R"(", ")" + heart002 + R"(", "jp.example.other"],
                   "prices": ["$1", "$2"]}})");
    // The profile load alone hands the purchases over. With no shop open they wait as pending, and
    // no heart is credited yet.
    EXPECT_EQ(InAppPurchaseManager::pendingPurchaseIds(), (Texts{heart002, heart003}));
    EXPECT_EQ(ownedHearts(), 0);

    zorvi::testing::clearJavaRecords(env);
    openShop();
    // One popup for each of the two purchases, without a cell being tapped.
    ASSERT_TRUE(framesUntil([&] { return popupTexts().size() == 2; }));
    // 5 hearts for slot 1 and 10 for slot 2.
    EXPECT_EQ(ownedHearts(), 15);
    EXPECT_TRUE(InAppPurchaseManager::pendingPurchaseIds().empty());
    // The stand-in answered the ids asked for that it offers, in the order asked, priced by slot.
    const Texts entries = named(zorvi::testing::takeJavaEntries(env), "onSuccessGetProductId");
    // heart002 sits in slot 1 and gets the second price, "$2". heart003 sits in slot 2, past the
    // end of the price list, so its price is empty and the last bracket ends in a comma and a
    // space.
    EXPECT_EQ(entries, Texts{"onSuccessGetProductId [" + heart002 + ", " + heart003 + "] [5 hearts, 10 hearts] "
                             "[5 hearts, 10 hearts] [$2, ]"});
}

}  // namespace
