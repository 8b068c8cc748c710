#pragma once
// The heart shop's product table: one cell per product the store listed, in slot order (the
// order of g_purchase_data, not of arrival), each showing its slot's picture
// "Purchase/inapp_purchase_product_<slot + 2>.png" with the store's price text on it. A tap on
// a cell buys that slot's product, unless an outside screen (a purchase, an advert) is already
// open. Products that are none of the shop's six make no cell.
//
// Building a table marks the shop as seen ("is_already_shop_page_view" = 1) and stops the title
// screen's shop button flashing.
//
// Touches: its engine table view takes them at -129 while enabled, ahead of the shop's -128.
#include <array>
#include <vector>

#include "Classes/story/InAppPurchaseProducts.h"
#include "Classes/story/PurchaseProductInfo.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TableView.h"

class InAppPurchaseTableView : public zorvi::Layer,
                               public zorvi::TableViewDataSource,
                               public zorvi::TableViewDelegate {
public:
    static constexpr int TABLE_TAG = 500;
    static constexpr int CELL_LAYER_TAG = 100;
    static constexpr int CELL_PICTURE_TAG = 101;
    static constexpr int CELL_HIGHLIGHT_TAG = 102;
    static constexpr int ENABLED_TOUCH_PRIORITY = -129;
    static constexpr int DISABLED_TOUCH_PRIORITY = -118;

    // `viewHeight` in design units (the shop passes 350).
    static InAppPurchaseTableView* create(const PurchaseProductInfo* products, int count, int viewHeight);

    ~InAppPurchaseTableView() override;
    using zorvi::Layer::init;
    virtual bool init(const PurchaseProductInfo* products, int count, int viewHeight);
    void onExit() override;

    // Only logs and tells whether the touch lies inside the table.
    bool onTouchBegan(zorvi::Touch* touch) override;
    void onTouchEnded(zorvi::Touch* touch) override;

    // Touch priority -129 and shown when on; -118 and hidden when off.
    void enableTableView(bool on);
    // The purchase step of a tap: raises the busy flag and asks the store, unless an outside
    // screen is open already.
    void requestPurchase(const char* productId);

    zorvi::Size cellSizeForTable(zorvi::TableView* table) override;
    zorvi::TableViewCell* tableCellAtIndex(zorvi::TableView* table, int idx) override;
    int numberOfCellsInTableView(zorvi::TableView* table) override;
    void scrollViewDidScroll(zorvi::ScrollView* view) override;
    void scrollViewDidZoom(zorvi::ScrollView* view) override;
    void tableCellTouched(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellHighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellUnhighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;

    zorvi::TableView* getTableView() const { return m_tableView.get(); }
    // The slot each cell shows, by cell index.
    const std::vector<int>& getCellSlots() const { return m_cellSlots; }

private:
    // The slot of a cell index, or -1.
    int slotOfCell(int idx) const;

    // One record per slot; empty until the store listed that product.
    std::array<PurchaseProductInfo, PURCHASE_PRODUCT_NUM> m_products;
    std::vector<int> m_cellSlots;
    float m_scale = 1.0f;
    int m_viewHeight = 0;
    zorvi::RefPtr<zorvi::TableView> m_tableView;
};
