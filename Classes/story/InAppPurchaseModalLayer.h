#pragma once
// The heart shop, opened over the running scene by TicketManager::callPurchase (z 1000): a
// framed window that scales in over a darkened screen, with the owned hearts, the product table
// (InAppPurchaseTableView) once the store has listed the products, the legal notice link and a
// cancel button.
//
// On opening it asks the store for the products through InAppPurchaseManager, with
// g_InAppPurchaseCallback as the callback, which points at this shop while it is in the scene
// graph; it carries the polling layer
// (InAppPurchaseCBThread) through which the store's answers arrive. A paid purchase closes it
// (InAppPurchaseCallback). The callback's hold on the shop ends when the shop closes or leaves
// the scene by any other way (its scene replaced), so a shop never outlives its scene.
//
// Touches: it swallows every touch at -128; its buttons (menus at -128, newer) and the table
// view (-129) are asked first.
#include "Classes/foundation/CustomMenu.h"
#include "Classes/story/InAppPurchaseTableView.h"
#include "Classes/story/PurchaseProductInfo.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"

enum _e_purchase_tableview_type {
    E_PURCHASE_TABLEVIEW_HEART = 0,
};

class InAppPurchaseModalLayer : public zorvi::Layer {
public:
    static constexpr int WINDOW_TAG = 100;
    static constexpr int WINDOW_Z = 100;
    static constexpr float POP_IN_DURATION = 0.2f;
    // The product table's view height, in design units.
    static constexpr int TABLE_VIEW_HEIGHT = 350;

    // The heart tab, story id 0.
    static InAppPurchaseModalLayer* create();
    static InAppPurchaseModalLayer* create(_e_purchase_tableview_type tab, int storyId);

    ~InAppPurchaseModalLayer() override;
    using zorvi::Layer::init;
    virtual bool init(_e_purchase_tableview_type tab, int storyId);
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Claims every touch; on the heart tab the table is told of it too.
    bool onTouchBegan(zorvi::Touch* touch) override;

    // Builds the window and asks for the products.
    void exec();
    // Closes the shop; the cancel sound only when a button (a sender) asked.
    void onCloseCallback(zorvi::Ref* sender);
    // Opens the legal notice page in the browser.
    void onLinkCallBack(zorvi::Ref* sender);
    // The heart tab's toggle: it cannot be switched off.
    void toggleActionNormal(zorvi::Ref* sender);
    // Builds the product table from the store's list, in place of any earlier one.
    void onGetPurchaseProductInfoCallback(const PurchaseProductInfo* products, int count);

    // The element builders, each at height y of the window.
    zorvi::Label* createHaveLabel(const std::string& text, float y);
    zorvi::Sprite* createHeaderTitle(float y);
    zorvi::Label* createLinkLabel(float y);
    CustomMenu* createBtnLink(float y);
    CustomMenu* createBtnCancel(float y);
    // The heart layer: the dark panel behind the table, and the elements on it.
    zorvi::Layer* createNormalPurchaseLayer();

    _e_purchase_tableview_type getTab() const { return _tab; }
    int getStoryId() const { return _storyId; }
    zorvi::Layer* getHeartLayer() const { return m_heartLayer.get(); }
    InAppPurchaseTableView* getTableView() const { return m_tableView.get(); }
    zorvi::MenuItemToggle* getHeartToggle() const { return m_heartToggle.get(); }
    zorvi::Label* getHaveLabel() const { return m_haveLabel.get(); }

private:
    // End of the scale-in: the heart layer and the tab go into the window.
    void initAnimationEndCallback();
    // Touch handling and visibility of the heart layer on, and the table enabled.
    void switchHeartLayerOn();
    // Makes g_InAppPurchaseCallback the purchase callback and asks the store for the products.
    void requestProducts();
    // A point of the window: its centre moved by design units.
    zorvi::Vec2 windowPoint(float dx, float dy) const;

    _e_purchase_tableview_type _tab = E_PURCHASE_TABLEVIEW_HEART;
    int _storyId = 0;
    float m_scale = 1.0f;
    zorvi::Size m_winSize;
    zorvi::Size m_windowSize;
    zorvi::Node* m_window = nullptr;  // a child, tag WINDOW_TAG

    zorvi::RefPtr<zorvi::Layer> m_heartLayer;
    zorvi::RefPtr<zorvi::Sprite> m_header;
    zorvi::RefPtr<zorvi::Label> m_haveLabel;
    zorvi::RefPtr<zorvi::Label> m_linkLabel;
    zorvi::RefPtr<CustomMenu> m_btnLink;
    zorvi::RefPtr<CustomMenu> m_btnCancel;
    zorvi::RefPtr<zorvi::MenuItemToggle> m_heartToggle;
    zorvi::RefPtr<InAppPurchaseTableView> m_tableView;
};
