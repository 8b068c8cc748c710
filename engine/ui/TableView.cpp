/*
 * Shows a long list by keeping cells only for the part in view. reloadData asks the data source
 * for the count and sizes, stores running sums in starts_ and sizes the container to match.
 * Scrolling reaches updateCells through didScroll; it recycles cells that left the view into
 * reusable_, then asks the data source for those that came in, which it can build from
 * dequeueCell. Scrolling logic works with a distance from the first cell, converted to and from
 * offsets for each direction and fill order. Touches add highlighting and taps to the base class's
 * tracking.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/HitTest.h"

namespace zorvi {

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    if (!ScrollView::init(viewSize, container)) return false;
    setDirection(Direction::Vertical);
    dataSource_ = dataSource;
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // ScrollView::init reaches this override before there is a container or any cells; loaded_ is
    // still false then.
    if (!loaded_) return;
    Node* container = getContainer();
    const Size& content = container->getContentSize();
    container->setContentSize(vertical() ? Size(size.width, content.height) : Size(content.width, size.height));
    setContentOffset(getContentOffset());
    // Needed even when the offset stays the same, because didScroll is not called then, yet a
    // larger view may uncover more cells.
    updateCells();
}

Vec2 TableView::cellOrigin(int idx) const {
    if (!vertical()) return Vec2(startOf(idx), 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, startOf(idx));
    // y grows upwards, so a cell's lower edge lies where the next cell starts when counted from
    // the top. With three cells 40 high, index 0 sits at y = 80 and index 2 at y = 0.
    return Vec2(0, totalLength() - startOf(idx + 1));
}

float TableView::distanceFromStart() const {
    const Vec2 offset = getContentOffset();
    if (!vertical()) return -offset.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp) return -offset.y;
    // With 500 of content in a view 100 high, the top offset -400 gives distance 0 and -340 gives
    // 60. offsetForDistance is the exact inverse and must change along with this.
    return totalLength() + offset.y - getViewSize().height;
}

Vec2 TableView::offsetForDistance(float distance) const {
    if (!vertical()) return Vec2(-distance, 0);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Vec2(0, -distance);
    return Vec2(0, distance - totalLength() + getViewSize().height);
}

int TableView::indexAt(const Vec2& containerPoint) const {
    float d = containerPoint.x;
    if (vertical()) d = fillOrder_ == VerticalFillOrder::BottomUp ? containerPoint.y : totalLength() - containerPoint.y;
    if (sizes_.empty() || d < 0 || d > totalLength()) return -1;
    // The last start at or before d wins, so a shared edge belongs to the later cell: with starts
    // 0, 40, 80, 120, d = 40 gives index 1. d = 120 finds the closing entry, 3, which the min
    // below brings back to 2.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), d);
    const int idx = static_cast<int>(it - starts_.begin()) - 1;
    return std::min(idx, getNumberOfCells() - 1);
}

TableViewCell* TableView::cellAtWindowPoint(const Vec2& windowPoint) const {
    Vec2 point;
    // The view is tested as well as the container, so the clipped part of a cell at the edge
    // cannot be hit.
    if (!nodeContainsWindowPoint(*this, windowPoint) || !windowToNodeSpace(*getContainer(), windowPoint, point)) {
        return nullptr;
    }
    auto it = shown_.find(indexAt(point));
    return it == shown_.end() ? nullptr : it->second.get();
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = shown_.find(idx);
    return it == shown_.end() ? nullptr : it->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (reusable_.empty()) return nullptr;
    RefPtr<TableViewCell> cell = reusable_.front();
    reusable_.pop_front();
    // Popping the queue drops its reference; the autoreleased one keeps the cell alive until the
    // caller has added it somewhere.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

void TableView::reloadData() {
    if (!dataSource_) {
        log("TableView: reloadData without a data source, ignored");
        return;
    }
    // A reload at this point would rebuild shown_ and starts_ under the loops of updateCells.
    if (updating_) {
        log("TableView: reloadData while asking for cells, ignored");
        return;
    }
    RefPtr<TableView> self(this);
    unhighlight();
    // Read before the sizes change, as it depends on the old total length. Keeping the distance
    // rather than the offset holds the place in the list: top-down at distance 60 in a view 100
    // high, growing from 500 to 600 moves the offset from -340 to -440.
    const float distance = loaded_ ? distanceFromStart() : 0;
    while (!shown_.empty()) recycle(shown_.begin()->first);

    int count = dataSource_->numberOfCellsInTableView(this);
    if (count < 0) {
        log("TableView: %d cells reported, using 0", count);
        count = 0;
    }
    sizes_.assign(static_cast<std::size_t>(count), Size());
    starts_.assign(sizes_.size() + 1, 0);
    for (int i = 0; i < count; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        // Negative sizes count as 0, which keeps starts_ in ascending order as the binary searches
        // require.
        sizes_[static_cast<std::size_t>(i)] = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
        const float length = vertical() ? sizes_[static_cast<std::size_t>(i)].height : sizes_[static_cast<std::size_t>(i)].width;
        starts_[static_cast<std::size_t>(i) + 1] = startOf(i) + length;
    }
    const Size& view = getViewSize();
    getContainer()->setContentSize(vertical() ? Size(view.width, totalLength()) : Size(totalLength(), view.height));
    loaded_ = true;
    setContentOffset(offsetForDistance(distance));
    // Fills the view when the offset did not change and so didScroll was not called. If it was,
    // cells already shown are skipped.
    updateCells();
}

void TableView::didScroll() {
    // Cells are brought up to date before the delegate is told, so its callback finds those for
    // the new offset.
    if (loaded_) updateCells();
    ScrollView::didScroll();
}

void TableView::updateCells() {
    // Callbacks made below can lead back here; the nested call returns so that shown_ does not
    // change during the loops.
    if (updating_ || !dataSource_) return;
    updating_ = true;
    RefPtr<TableView> self(this);
    const int count = getNumberOfCells();
    const float lo = distanceFromStart();
    const float hi = lo + (vertical() ? getViewSize().height : getViewSize().width);
    // First: the first cell ending after lo; last: the last cell starting before hi.
    const int first = static_cast<int>(std::upper_bound(starts_.begin() + 1, starts_.end(), lo) - (starts_.begin() + 1));
    // With starts 0, 40, 80, 120, lo = 40 and hi = 80 give first = last = 1: cells that merely
    // touch an edge of the view are left out. An empty table gives first = 0 and last = -1, so
    // nothing is requested.
    const int last = static_cast<int>(std::lower_bound(starts_.begin(), starts_.end() - 1, hi) - starts_.begin()) - 1;

    // Collected first because recycle erases from shown_, which would invalidate the iterator of
    // this loop. Recycling before the requests below lets the same pass reuse these cells.
    std::vector<int> gone;
    for (const auto& entry : shown_) {
        if (entry.first < first || entry.first > last) gone.push_back(entry.first);
    }
    for (int idx : gone) recycle(idx);

    for (int idx = first; idx <= last && idx < count; ++idx) {
        if (shown_.count(idx)) continue;
        RefPtr<TableViewCell> cell(dataSource_->tableCellAtIndex(this, idx));
        if (!cell) {
            log("TableView: no cell for index %d", idx);
            continue;
        }
        if (cell->getParent()) {
            log("TableView: the cell for index %d is already shown or has another parent, skipped", idx);
            continue;
        }
        // A queued cell handed back without dequeueCell leaves the queue all the same.
        reusable_.erase(std::remove_if(reusable_.begin(), reusable_.end(),
                                       [&cell](const RefPtr<TableViewCell>& c) { return c.get() == cell.get(); }),
                        reusable_.end());
        cell->setIdx(idx);
        cell->setPosition(cellOrigin(idx));
        getContainer()->addChild(cell.get());
        shown_[idx] = cell;
    }
    updating_ = false;
}

void TableView::recycle(int idx) {
    auto it = shown_.find(idx);
    if (it == shown_.end()) return;
    RefPtr<TableViewCell> cell = it->second;
    shown_.erase(it);
    // The delegate is told while the cell has not yet been taken out of the container or reset.
    // The callback may detach the cell itself, hence the parent check that follows.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell.get(), true);
    cell->reset();
    reusable_.push_back(cell);
}

void TableView::unhighlight() {
    if (!touchedCell_) return;
    RefPtr<TableViewCell> cell = touchedCell_;
    // Cleared before the callback, so a nested call does nothing and the cell is unhighlighted
    // once.
    touchedCell_.reset();
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    RefPtr<TableView> self(this);
    touchedCell_ = cellAtWindowPoint(touch->getLocation());
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    if (!isTracking(touch)) return;
    RefPtr<TableView> self(this);
    // Unhighlighted before the content moves, while the cell is still shown.
    if (touch->getLocation().distance(touch->getStartLocation()) >= TAP_THRESHOLD) unhighlight();
    ScrollView::onTouchMoved(touch);
}

void TableView::onTouchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    RefPtr<TableView> self(this);
    RefPtr<TableViewCell> cell = touchedCell_;
    // Read before the base call, because endTouch clears the moved flag.
    const bool tap = !isTouchMoved();
    ScrollView::onTouchEnded(touch);
    if (!cell) return;
    unhighlight();
    // The finger may have slid onto a neighbouring cell within the tap threshold, or a callback
    // may have changed the cells, so the release point is looked up again.
    if (tap && tableDelegate_ && cellAtWindowPoint(touch->getLocation()) == cell.get()) {
        tableDelegate_->tableCellTouched(this, cell.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    if (!isTracking(touch)) return;
    RefPtr<TableView> self(this);
    unhighlight();
    ScrollView::onTouchCancelled(touch);
}

void TableView::unregisterWithTouchDispatcher() {
    // Once the base class drops the touch, isTracking fails for its later end or cancel, and the
    // highlight would stay on.
    unhighlight();
    ScrollView::unregisterWithTouchDispatcher();
}

}  // namespace zorvi
