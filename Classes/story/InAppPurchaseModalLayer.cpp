#include "Classes/story/InAppPurchaseModalLayer.h"

using namespace zorvi;

InAppPurchaseModalLayer* InAppPurchaseModalLayer::create() {
    return create(E_PURCHASE_TABLEVIEW_HEART, 0);
}

InAppPurchaseModalLayer* InAppPurchaseModalLayer::create(_e_purchase_tableview_type tab, int storyId) {
    return createAutoreleased<InAppPurchaseModalLayer>(tab, storyId);
}

bool InAppPurchaseModalLayer::init(_e_purchase_tableview_type tab, int storyId) {
    if (!Layer::init()) return false;
    _tab = tab;
    _storyId = storyId;
    return true;
}
