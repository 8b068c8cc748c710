#pragma once
#include "engine/ui/ScrollViewDelegate.h"

namespace zorvi {

class TableView;
class TableViewCell;

// What a TableView tells its owner about touches on its cells, besides the scroll events.
// Not retained by the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A tap (a touch that did not become a drag) began and ended on the cell.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // A touch began on the cell.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    // That touch became a drag, ended or was cancelled (before tableCellTouched).
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell scrolled out of view (or the table reloads) and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace zorvi
