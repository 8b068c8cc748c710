#pragma once
// A row (or column) of a TableView. The table sets its index while it is shown; a cell in the
// table's reuse queue has the index INVALID_INDEX and keeps its children, so the data source
// can refill it. Its anchor point is (0, 0): its position is its bottom-left corner in the
// table's container.
#include "engine/scene/Node.h"

namespace zorvi {

class TableViewCell : public Node {
public:
    static constexpr int INVALID_INDEX = -1;

    ZORVI_CREATE_FUNC(TableViewCell)
    bool init() override;

    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    // Forgets the index (the table does this when it queues the cell for reuse).
    void reset() { idx_ = INVALID_INDEX; }

private:
    int idx_ = INVALID_INDEX;
};

}  // namespace zorvi
