#pragma once
// The heart shop popup, opened over the running scene by TicketManager::callPurchase.
// For now only its factory and the tab and story id it was opened with; its product table
// and purchase flow come with the shop's own work.
#include "engine/scene/Layer.h"

enum _e_purchase_tableview_type {
    E_PURCHASE_TABLEVIEW_HEART = 0,
};

class InAppPurchaseModalLayer : public zorvi::Layer {
public:
    // The heart tab, story id 0.
    static InAppPurchaseModalLayer* create();
    static InAppPurchaseModalLayer* create(_e_purchase_tableview_type tab, int storyId);

    using zorvi::Layer::init;
    virtual bool init(_e_purchase_tableview_type tab, int storyId);

    _e_purchase_tableview_type getTab() const { return _tab; }
    int getStoryId() const { return _storyId; }

private:
    _e_purchase_tableview_type _tab = E_PURCHASE_TABLEVIEW_HEART;
    int _storyId = 0;
};
