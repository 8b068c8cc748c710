#pragma once
// A scroll view that shows a list of cells from a data source, one after another along its
// direction (Vertical unless set; Horizontal lays them out left to right).
//
// Layout. Vertical cells fill the view from the top down (index 0 at the top) unless the fill
// order is BottomUp. The container is as wide as the view (as high, for Horizontal) and as long
// as all the cells together.
//
// Only cells that overlap the view are alive (children of the container). A cell that scrolls
// out of view leaves the container and goes to the reuse queue; the data source takes it back
// with dequeueCell() and refills it. The table asks the data source for a cell when its index
// comes into view.
//
// reloadData() asks the data source again for everything: the number of cells, their sizes,
// and the cells in view (the cells shown before go to the reuse queue first). The first load
// shows the start of the list (index 0; the top for TopDown). Later loads keep the distance
// scrolled from the start, clamped to the new ends, so a list that is merely refreshed stays
// where it was.
//
// Touches (on top of the scroll view's): a touch that begins on a cell highlights it at once
// (tableCellHighlight, before handlers of the same priority registered earlier see the touch);
// it is unhighlighted when the touch becomes a drag, ends or is cancelled; a tap that ends on
// the same, still shown, cell then reports tableCellTouched. The table and the cell are held
// during the delegate calls, which may remove the table.
//
// The data source and the delegate are not retained.
#include <deque>
#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace zorvi {

class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr) {
        return createAutoreleased<TableView>(dataSource, viewSize, container);
    }

    bool init() override { return init(nullptr, Size(200, 200), nullptr); }
    bool init(TableViewDataSource* dataSource, const Size& viewSize, Node* container);

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Takes effect at the next reloadData.
    void setVerticalFillOrder(VerticalFillOrder order) { fillOrder_ = order; }
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    void reloadData();
    // The shown cell at idx, or null when that index is not in view (or out of range).
    TableViewCell* cellAtIndex(int idx) const;
    // A cell from the reuse queue (handed to the autorelease pool), or null when it is empty.
    TableViewCell* dequeueCell();
    int getNumberOfCells() const { return static_cast<int>(sizes_.size()); }

    // The view size changes what is in view.
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void unregisterWithTouchDispatcher() override;

protected:
    void didScroll() override;

private:
    bool vertical() const { return getDirection() != Direction::Horizontal; }
    // Distance of the cell's leading edge from the start of the list.
    float startOf(int idx) const { return starts_[static_cast<std::size_t>(idx)]; }
    float totalLength() const { return starts_.empty() ? 0 : starts_.back(); }
    // The cell's bottom-left corner in the container.
    Vec2 cellOrigin(int idx) const;
    // How far the view has scrolled from the start of the list, and the offset for a distance.
    float distanceFromStart() const;
    Vec2 offsetForDistance(float distance) const;
    // The index whose cell covers the point of the container, or -1.
    int indexAt(const Vec2& containerPoint) const;
    // The shown cell under the window point, or null.
    TableViewCell* cellAtWindowPoint(const Vec2& windowPoint) const;
    // Recycles cells out of view, asks for the cells come into view.
    void updateCells();
    void recycle(int idx);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;

    std::vector<Size> sizes_;
    std::vector<float> starts_;  // sizes_.size() + 1 entries; the last is the whole length
    bool loaded_ = false;
    bool updating_ = false;
    std::map<int, RefPtr<TableViewCell>> shown_;  // also children of the container
    std::deque<RefPtr<TableViewCell>> reusable_;
    RefPtr<TableViewCell> touchedCell_;
};

}  // namespace zorvi
