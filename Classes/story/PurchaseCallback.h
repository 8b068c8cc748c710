#pragma once
// What receives the store's answers, on the rendering thread (InAppPurchaseManager::runCallback).
// The records and texts handed over belong to the bridge and are valid only during the call.
#include "Classes/story/PurchaseProductInfo.h"

class PurchaseCallback {
public:
    virtual ~PurchaseCallback() = default;
    // The products the store offers of those asked for, `count` of them (0 for none).
    virtual void onGetAllProducts(const PurchaseProductInfo* products, int count) = 0;
    // The store started the purchase of `productId`.
    virtual void onPurchase(const char* productId) = 0;
    // The store finished it: paid (success) or cancelled or failed.
    virtual void onFinishedPurchase(bool success, const char* productId) = 0;
};
