/*
 * Turns delivered store answers into what the player sees and owns. A product list is logged and
 * passed to the held shop. A paid purchase is looked up for its heart count, credited through the
 * manager, and only then closes the shop and shows a popup on the running scene, so the credit
 * needs neither a shop nor a scene.
 */
#include "Classes/story/InAppPurchaseCallback.h"

#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/story/InAppPurchaseManager.h"
#include "Classes/story/InAppPurchaseModalLayer.h"
#include "Classes/story/InAppPurchaseProducts.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

InAppPurchaseCallback* g_InAppPurchaseCallback = nullptr;

InAppPurchaseCallback::~InAppPurchaseCallback() = default;

void InAppPurchaseCallback::setShop(InAppPurchaseModalLayer* shop) { m_shop = shop; }

// The comparison matters when one shop follows another: a shop leaving after its successor was set
// must not end the successor's hold.
void InAppPurchaseCallback::releaseShop(InAppPurchaseModalLayer* shop) {
    if (m_shop == shop) m_shop = nullptr;
}

void InAppPurchaseCallback::onGetAllProducts(const PurchaseProductInfo* products, int count) {
    for (int i = 0; i < count; ++i) {
        log("------ onGetAllProducts[%d] ------", i);
        log("  productID   = %s", products[i].productId.c_str());
        log("  title       = %s", products[i].title.c_str());
        log("  description = %s", products[i].description.c_str());
        log("  price       = %s", products[i].price.c_str());
    }
    if (m_shop) m_shop->onGetPurchaseProductInfoCallback(products, count);
}

void InAppPurchaseCallback::onPurchase(const char* productId) { log("------ onPurchase(%s) ------", productId); }

void InAppPurchaseCallback::onFinishedPurchase(bool success, const char* productId) {
    log("------ onFinishedPurchase(%d) productId=%s ------", success ? 1 : 0, productId);
    if (!success) return;
    // An id outside the product table counts as 0 hearts.
    const int hearts = purchaseHeartsOf(productId);
    InAppPurchaseManager::creditPurchase(productId, hearts);
    // Null as the sender means no cancel sound. The close also empties m_shop.
    if (m_shop) m_shop->onCloseCallback(nullptr);

    Scene* running = Director::getInstance()->getRunningScene();
    PopupModalLayer* popup = PopupModalLayer::create();
    if (!running || !popup) {
        log("InAppPurchaseCallback: %d hearts added; no scene to tell it on", hearts);
        return;
    }
    popup->setType(E_POPUP_TYPE_OK);
    popup->setText(replace(LanguageManager::LocalizedString("ハートを%d個\n付与しました", "none"), "%d",
                           std::to_string(hearts)));
    running->addChild(popup, 10000);
    popup->exec();
}
