#pragma once
// The bridge between the heart shop and the store's billing on the Java side: two calls out
// (list products, buy one) and the hand-over of the store's answers, which the Java side's
// entries bring in on a thread of their own, to the rendering thread, where the callback gets
// them (runCallback, run by the shop's polling layer InAppPurchaseCBThread).
//
// What waits for delivery: at most one product list (a newer one replaces it) and the purchase
// reports, started and finished, in the order they came, each delivered once. One runCallback
// delivers everything waiting: the product list first, then the reports in order. Without a
// callback everything keeps waiting.
//
// Paid purchases survive the process. A successful finished report of a product the shop
// sells is appended to the setting "pending_purchase_ids" (product ids, comma-separated,
// oldest first) on the Java thread before it is announced; creditPurchase adds its hearts and
// removes one copy of its id in one settings transaction. A manager queues the ids it finds
// stored when it is made; they are delivered after the next product list, as results that
// came while no shop was open are. So a purchase paid just before the process died is
// credited at the next shop, and one credited just before is not credited again.
//
// A plain singleton made on first use and never freed. Threads: the outgoing calls, setCallback
// and runCallback on the rendering thread; the on... intake on any thread.
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Classes/story/PurchaseCallback.h"
#include "Classes/story/PurchaseProductInfo.h"

class InAppPurchaseManager {
public:
    static InAppPurchaseManager* getInstance();

    // Queues the purchases stored in "pending_purchase_ids". The singleton is the only one a
    // game makes; tests make more to stand for a process started again.
    InAppPurchaseManager();

    void setCallback(PurchaseCallback* callback);
    PurchaseCallback* getCallback() const { return m_callback; }

    // Asks the store for the products: all six while "key_is_first_buy" (default 1) is 1,
    // else the five without the first-buy product.
    void requestGetAllProducts();
    // Asks the store to buy the product.
    void requestPurchase(const char* productId);

    // --- the Java side's answers (any thread) -------------------------------------------------
    // Keeps its own copy of the list; a list still waiting is dropped.
    void onSuccessGetProductId(const PurchaseProductInfo* products, int count);
    void onPurchase(const std::string& productId);
    void onFinishedPurchase(bool success, const std::string& productId);

    // Delivers everything waiting to the callback (rendering thread).
    void runCallback();

    // The credit of a delivered purchase: `hearts` owned hearts added and one copy of the
    // product id removed from "pending_purchase_ids", together with "key_is_first_buy" = 0 for
    // the first-buy product, all in one settings transaction.
    static void creditPurchase(const std::string& productId, int hearts);

    // The Java calls: "getSkuDetailsList" with the product ids (six, or five without the first
    // buy) and "purchaseProductId" with one. A missing method sends nothing.
    static void getSkuDetailsList(bool firstBuy);
    static void purchaseProductId(const char* productId);

    // The stored purchases still to be credited, oldest first.
    static std::vector<std::string> pendingPurchaseIds();

private:
    struct Report {
        bool finished;  // false: the purchase started
        bool success;
        std::string productId;
    };

    PurchaseCallback* m_callback = nullptr;

    std::mutex m_mutex;  // guards what waits; never held while calling out
    std::unique_ptr<std::vector<PurchaseProductInfo>> m_cb_product_list;
    std::deque<Report> m_reports;
};
