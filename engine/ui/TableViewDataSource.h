#pragma once
#include "engine/base/Geometry.h"

namespace zorvi {

class TableView;
class TableViewCell;

// Where a TableView gets its cells. Not retained by the table: it outlives the table or is
// unset first. Indices run from 0 to numberOfCellsInTableView - 1.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of one cell; the default asks cellSizeForTable (all cells alike).
    virtual Size tableCellSizeForIndex(TableView* table, int) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    // The cell to show at idx: a new TableViewCell, or one from table->dequeueCell() refilled.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace zorvi
