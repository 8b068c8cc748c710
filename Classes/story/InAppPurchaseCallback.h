#pragma once
// The heart shop's side of the store bridge: the product list builds the open shop's table; a
// paid purchase adds its hearts (InAppPurchaseManager::creditPurchase), closes the open shop
// and tells the player how many hearts were added. A purchase that ends without payment
// changes nothing.
//
// It holds the open shop (one reference) from the shop's opening until that shop leaves the
// scene or closes, so the shop lives as long as answers may reach it; pointing it at another
// shop lets the previous one go. One instance, g_InAppPurchaseCallback, made at the first
// opening and kept for the process. Rendering thread.
#include "Classes/story/PurchaseCallback.h"
#include "engine/base/Ref.h"

class InAppPurchaseModalLayer;

class InAppPurchaseCallback : public PurchaseCallback {
public:
    ~InAppPurchaseCallback() override;

    void onGetAllProducts(const PurchaseProductInfo* products, int count) override;
    void onPurchase(const char* productId) override;
    void onFinishedPurchase(bool success, const char* productId) override;

    // The open shop, or null.
    InAppPurchaseModalLayer* getShop() const { return m_shop.get(); }
    // Holds `shop` in place of whatever shop it held.
    void setShop(InAppPurchaseModalLayer* shop);
    // Lets `shop` go when it is the one held.
    void releaseShop(InAppPurchaseModalLayer* shop);

private:
    zorvi::RefPtr<InAppPurchaseModalLayer> m_shop;
};

// Made by the first shop that opens.
extern InAppPurchaseCallback* g_InAppPurchaseCallback;
