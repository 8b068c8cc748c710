/*
 * Moves store answers from the thread that brings them to the rendering thread, and keeps paid
 * purchases in the settings until they are credited. The on... methods put copies in place under
 * m_mutex and then raise isRunExe; the polling layer's next frame runs runCallback, which takes
 * what waits and calls the callback. A paid id of a known product is stored before it is queued
 * and removed again by creditPurchase, so the setting lists what is still owed. Requests go the
 * other way, as static Java calls.
 */
#include "Classes/story/InAppPurchaseManager.h"

#include <jni.h>

#include <algorithm>
#include <utility>

#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/InAppPurchaseCBThread.h"
#include "Classes/story/InAppPurchaseProducts.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/jni/JniStaticCall.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";
constexpr const char* kPendingIdsKey = "pending_purchase_ids";

std::string joinIds(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : ",") + id;
    return text;
}

// Only the shop's own products are kept: their ids hold no comma, and a purchase of anything
// else credits nothing that could be lost.
void storePendingId(const std::string& productId) {
    SettingsStore* store = SettingsStore::getInstance();
    // Open from the read of the list to its write, since creditPurchase rewrites the same setting
    // from the rendering thread.
    SettingsStore::Batch batch = store->batch();
    std::vector<std::string> ids = InAppPurchaseManager::pendingPurchaseIds();
    ids.push_back(productId);
    if (!store->setStringForKey(kPendingIdsKey, joinIds(ids))) {
        log("InAppPurchaseManager: %s could not be kept for a later start", productId.c_str());
    }
}

// Removes the oldest copy of the id; nothing when it is not there.
void forgetPendingId(const std::string& productId) {
    std::vector<std::string> ids = InAppPurchaseManager::pendingPurchaseIds();
    auto at = std::find(ids.begin(), ids.end(), productId);
    if (at == ids.end()) return;
    // Only one copy goes: with "a,b,a" stored, crediting a leaves "b,a", and the second purchase
    // of a is still owed.
    ids.erase(at);
    SettingsStore::getInstance()->setStringForKey(kPendingIdsKey, joinIds(ids));
}

}  // namespace

InAppPurchaseManager* InAppPurchaseManager::getInstance() {
    // A function's static is initialised once even when two threads arrive together, which matters
    // because the intake may come on any thread.
    static InAppPurchaseManager* instance = new InAppPurchaseManager();
    return instance;
}

InAppPurchaseManager::InAppPurchaseManager() {
    // Paid before the process ended and not credited yet. They wait for the next product
    // list, as results that came while no shop was open do: isRunExe is left alone.
    for (const std::string& id : pendingPurchaseIds()) {
        log("InAppPurchaseManager: a purchase of %s waits from an earlier start", id.c_str());
        // Queued directly, not through onFinishedPurchase, which would store the id a second time.
        m_reports.push_back(Report{true, true, id});
    }
}

std::vector<std::string> InAppPurchaseManager::pendingPurchaseIds() {
    return split(SettingsStore::getInstance()->getStringForKey(kPendingIdsKey, ""), ',');
}

void InAppPurchaseManager::setCallback(PurchaseCallback* callback) {
    log("InAppPurchaseManager::setCallback()");
    m_callback = callback;
}

void InAppPurchaseManager::requestGetAllProducts() {
    log("InAppPurchaseManager::requestGetAllProducts()");
    getSkuDetailsList(SettingsStore::getInstance()->getIntegerForKey(kFirstBuyKey, 1) == 1);
}

void InAppPurchaseManager::requestPurchase(const char* productId) {
    log("InAppPurchaseManager::requestPurchase(%s)", productId ? productId : "");
    purchaseProductId(productId);
}

void InAppPurchaseManager::onSuccessGetProductId(const PurchaseProductInfo* products, int count) {
    auto list = std::make_unique<std::vector<PurchaseProductInfo>>();
    // Copied before the lock is taken. A null or empty answer becomes an empty list, which is
    // still delivered, with count 0.
    if (products && count > 0) list->assign(products, products + count);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cb_product_list = std::move(list);  // the older list, if one waited, goes here
    }
    // Raised after the list is in place, so the frame that sees the flag finds the list.
    InAppPurchaseCBThread::isRunExe.store(true, std::memory_order_release);
}

void InAppPurchaseManager::onPurchase(const std::string& productId) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(Report{false, false, productId});
    }
    InAppPurchaseCBThread::isRunExe.store(true, std::memory_order_release);
}

void InAppPurchaseManager::onFinishedPurchase(bool success, const std::string& productId) {
    // Stored before it is queued: in the other order the rendering thread could credit the
    // purchase and find no id to remove, and the id stored afterwards would be credited again at a
    // later start.
    if (success && purchaseSlotOf(productId.c_str()) >= 0) storePendingId(productId);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.push_back(Report{true, success, productId});
    }
    InAppPurchaseCBThread::isRunExe.store(true, std::memory_order_release);
}

void InAppPurchaseManager::runCallback() {
    if (!m_callback) return;
    std::unique_ptr<std::vector<PurchaseProductInfo>> list;
    std::deque<Report> reports;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Everything is taken in one go and delivered without the lock, so the intake can add
        // answers meanwhile and a callback may call back into the manager without blocking on
        // m_mutex.
        list = std::move(m_cb_product_list);
        reports.swap(m_reports);
    }
    if (list) m_callback->onGetAllProducts(list->data(), static_cast<int>(list->size()));
    while (!reports.empty()) {
        if (!m_callback) {
            // The callback went during delivery: the rest waits, ahead of anything newer.
            std::lock_guard<std::mutex> lock(m_mutex);
            // With r1, r2, r3 taken and the callback cleared during r1, a newly arrived r4 ends up
            // behind the rest: r2, r3, r4.
            m_reports.insert(m_reports.begin(), reports.begin(), reports.end());
            return;
        }
        // Taken out of the queue before the call, so a report already delivered is not among those
        // put back.
        Report report = std::move(reports.front());
        reports.pop_front();
        if (report.finished) {
            m_callback->onFinishedPurchase(report.success, report.productId.c_str());
        } else {
            m_callback->onPurchase(report.productId.c_str());
        }
    }
}

void InAppPurchaseManager::creditPurchase(const std::string& productId, int hearts) {
    // The lambda borrows productId and so has to run before this function returns.
    TicketManager::getInstance()->addTicketTogether(hearts, [&productId] {
        forgetPendingId(productId);
        // The first-buy offer ends with its purchase: later lists ask for five products.
        if (purchaseSlotOf(productId.c_str()) == 0) SettingsStore::getInstance()->setIntegerForKey(kFirstBuyKey, 0);
    });
}

void InAppPurchaseManager::getSkuDetailsList(bool firstBuy) {
    JniStaticCall method(kMainActivity, "getSkuDetailsList", "([Ljava/lang/String;)V");
    if (!method) return;
    JNIEnv* env = method.env();
    const int first = firstBuy ? 0 : 1;
    jclass stringClass = JniHelper::findClass("java/lang/String");
    if (!stringClass) return;
    // With firstBuy false, first is 1: the array has 5 places and slot 1 goes to index 0.
    jobjectArray ids = env->NewObjectArray(PURCHASE_PRODUCT_NUM - first, stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (JniHelper::clearPendingException(env, "getSkuDetailsList") || !ids) return;
    for (int slot = first; slot < PURCHASE_PRODUCT_NUM; ++slot) {
        JniString id(env, g_purchase_data[slot]);
        env->SetObjectArrayElement(ids, slot - first, id.get());
    }
    method.callVoid(ids);
    env->DeleteLocalRef(ids);
}

void InAppPurchaseManager::purchaseProductId(const char* productId) {
    JniStaticCall method(kMainActivity, "purchaseProductId", "(Ljava/lang/String;)V");
    if (!method) return;
    JniString id(method.env(), productId);
    method.callVoid(id.get());
}
