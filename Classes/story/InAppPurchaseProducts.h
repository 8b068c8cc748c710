#pragma once
// The heart shop's store products, in their fixed slot order, and the owned hearts each adds.
// Slot 0 is the first-buy product: it is offered only while "key_is_first_buy" is 1.
constexpr int PURCHASE_PRODUCT_NUM = 6;

extern const char* const g_purchase_data[PURCHASE_PRODUCT_NUM];
extern const int g_purchase_data_add_num[PURCHASE_PRODUCT_NUM];

// The settings key of the first-buy offer (int, default 1).
extern const char* const kFirstBuyKey;

// The slot of a product id, or -1 when it is none of the six.
int purchaseSlotOf(const char* productId);
// The owned hearts a product adds; 0 for an id that is none of the six.
int purchaseHeartsOf(const char* productId);
