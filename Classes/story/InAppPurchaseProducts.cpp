/*
 * Holds the shop's product ids and their hearts in two arrays joined by index, and looks up an
 * id's slot or hearts by exact string comparison.
 */
#include "Classes/story/InAppPurchaseProducts.h"

#include <cstring>

const char* const g_purchase_data[PURCHASE_PRODUCT_NUM] = {
    "jp.co.quorvel.vedad.games.zorviforeign_heart001", "jp.co.quorvel.vedad.games.zorviforeign_heart002",
    "jp.co.quorvel.vedad.games.zorviforeign_heart003", "jp.co.quorvel.vedad.games.zorviforeign_heart004",
    "jp.co.quorvel.vedad.games.zorviforeign_heart005", "jp.co.quorvel.vedad.games.zorviforeign_heart006",
};

// Slot 3, the id ending in heart004, adds 20 hearts.
const int g_purchase_data_add_num[PURCHASE_PRODUCT_NUM] = {1, 5, 10, 20, 35, 60};

const char* const kFirstBuyKey = "key_is_first_buy";

int purchaseSlotOf(const char* productId) {
    if (!productId) return -1;
    for (int slot = 0; slot < PURCHASE_PRODUCT_NUM; ++slot) {
        if (std::strcmp(productId, g_purchase_data[slot]) == 0) return slot;
    }
    // An id not in the list, like a null one, has no slot; purchaseHeartsOf turns that into 0
    // hearts.
    return -1;
}

int purchaseHeartsOf(const char* productId) {
    const int slot = purchaseSlotOf(productId);
    return slot < 0 ? 0 : g_purchase_data_add_num[slot];
}
