// Table views: cells laid out from the start of the list, only the cells in view alive and the
// others reused, reloads, and touches on cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TableView.h"
#include "tests/support/ScreenFixture.h"

namespace zorvi::testing {
namespace {

// Cells of the given lengths; it counts the cells it had to make and writes the delegate
// events into the journal as "hi<idx>", "unhi<idx>", "touched<idx>".
class ListSource : public TableViewDataSource, public TableViewDelegate {
    Journal& journal_;

public:
    ListSource(Journal& journal, std::vector<Size> sizes) : journal_(journal), sizes_(std::move(sizes)) {}

    Size tableCellSizeForIndex(TableView*, int idx) override { return sizes_.at(static_cast<std::size_t>(idx)); }
    int numberOfCellsInTableView(TableView*) override { return static_cast<int>(sizes_.size()); }
    TableViewCell* tableCellAtIndex(TableView* table, int idx) override {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("hi", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { note("unhi", cell); }
    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }

    void note(const std::string& what, TableViewCell* cell) { journal_.add(what + std::to_string(cell->getIdx())); }

    std::vector<Size> sizes_;
    std::vector<int> asked;
    int made = 0;
};

// The container's children that are cells, by index, in child order.
std::vector<int> aliveIndices(TableView* table) {
    std::vector<int> out;
    for (Node* child : table->getContainer()->getChildren()) {
        if (auto* cell = dynamic_cast<TableViewCell*>(child)) out.push_back(cell->getIdx());
    }
    std::sort(out.begin(), out.end());
    return out;
}

class TableViewTest : public ScreenFixture {
protected:
    TableView* addTable(ListSource& source, const Size& view) {
        TableView* table = TableView::create(&source, view);
        table->setDelegate(&source);
        table->setPosition(100, 100);
        screen_->addChild(table);
        table->reloadData();
        return table;
    }
};

TEST_F(TableViewTest, CellsAreLaidOutFromTheStart) {
    const std::vector<Size> sizes = {{40, 40}, {60, 60}, {80, 80}};
    struct Case {
        const char* name;
        ScrollView::Direction direction;
        TableView::VerticalFillOrder order;
        std::vector<Vec2> origins;  // of cells 0, 1, 2 in the container
        Size container;
    };
    const std::vector<Case> cases = {
        {"top down", ScrollView::Direction::Vertical, TableView::VerticalFillOrder::TopDown,
         {{0, 140}, {0, 80}, {0, 0}}, {200, 180}},
        {"bottom up", ScrollView::Direction::Vertical, TableView::VerticalFillOrder::BottomUp,
         {{0, 0}, {0, 40}, {0, 100}}, {200, 180}},
        {"horizontal", ScrollView::Direction::Horizontal, TableView::VerticalFillOrder::TopDown,
         {{0, 0}, {40, 0}, {100, 0}}, {180, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListSource source(journal_, sizes);
        TableView* table = TableView::create(&source, Size(200, 200));
        table->setDirection(c.direction);
        table->setVerticalFillOrder(c.order);
        screen_->addChild(table);
        table->reloadData();
        EXPECT_EQ(table->getContainer()->getContentSize(), c.container);
        ASSERT_EQ(aliveIndices(table), (std::vector<int>{0, 1, 2}));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(table->cellAtIndex(i)->getPosition(), c.origins[static_cast<std::size_t>(i)]);
            EXPECT_EQ(table->cellAtIndex(i)->getIdx(), i);
        }
        EXPECT_EQ(source.asked, (std::vector<int>{0, 1, 2}));
        table->removeFromParent();
    }
}

// 30 rows of 100 in a view 350 high: four rows in view at a time.
TEST_F(TableViewTest, OnlyCellsInViewAreAliveAndTheOthersAreReused) {
    ListSource source(journal_, std::vector<Size>(30, Size(300, 100)));
    TableView* table = addTable(source, Size(300, 350));
    const float top = 350 - 3000;
    EXPECT_EQ(table->getContentOffset(), Vec2(0, top));  // a new list shows its top
    EXPECT_EQ(aliveIndices(table), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 2900));
    EXPECT_EQ(table->cellAtIndex(4), nullptr);

    struct Step {
        float scrolled;  // from the top
        std::vector<int> alive;
    };
    const std::vector<Step> steps = {
        {50, {0, 1, 2, 3}},       // rows 0-3 still overlap the view
        {100, {1, 2, 3, 4}},      // row 0 just left (edges do not count)
        {1234.5f, {12, 13, 14, 15}},
        {2650, {26, 27, 28, 29}},  // the bottom
        {0, {0, 1, 2, 3}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.scrolled);
        table->setContentOffset(Vec2(0, top + s.scrolled));
        EXPECT_EQ(aliveIndices(table), s.alive);
        for (int idx : s.alive) EXPECT_EQ(table->cellAtIndex(idx)->getIdx(), idx);
    }
    // Scrolling through 30 rows made no more cells than fit in view at once, plus one.
    EXPECT_LE(source.made, 5);
}

TEST_F(TableViewTest, ReloadKeepsTheDistanceFromTheTopClampedToTheNewEnd) {
    ListSource source(journal_, std::vector<Size>(30, Size(300, 100)));
    TableView* table = addTable(source, Size(300, 350));
    table->setContentOffset(Vec2(0, 350 - 3000 + 1000));  // row 10 at the top
    source.asked.clear();

    source.sizes_.assign(40, Size(300, 100));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 350 - 4000 + 1000));
    EXPECT_EQ(aliveIndices(table), (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(source.asked, (std::vector<int>{10, 11, 12, 13}));  // asked again, not kept

    source.sizes_.assign(8, Size(300, 100));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));  // the bottom of the shorter list
    EXPECT_EQ(aliveIndices(table), (std::vector<int>{4, 5, 6, 7}));

    source.sizes_.assign(2, Size(300, 100));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 350 - 200));  // shorter than the view: at the top
    EXPECT_EQ(aliveIndices(table), (std::vector<int>{0, 1}));

    source.sizes_.clear();
    table->reloadData();
    EXPECT_EQ(aliveIndices(table), (std::vector<int>{}));
}

// The table and the screen share the priority; the screen registered first, so the table
// sees each touch before it and does not swallow it.
TEST_F(TableViewTest, TouchesOnCells) {
    ListSource source(journal_, std::vector<Size>(30, Size(300, 100)));
    TableView* table = addTable(source, Size(300, 350));  // window y 100-450; row 0 at 350-450
    table->setTouchPriority(0);
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"tap on row 0", {{150, 400}}, "hi0 screen.began unhi0 touched0 screen.ended"},
        {"tap on row 2, small wobble", {{150, 220}, {155, 225}}, "hi2 screen.began screen.moved unhi2 touched2 screen.ended"},
        {"drag", {{150, 400}, {150, 380}}, "hi0 screen.began unhi0 screen.moved screen.ended"},
        {"ends on another row", {{150, 400}, {150, 395}, {150, 340}},
         "hi0 screen.began screen.moved unhi0 screen.moved screen.ended"},
        {"outside the view", {{50, 400}}, "screen.began screen.ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->setContentOffset(Vec2(0, -9999));
        frames(20);
        journal_.take();
        if (c.path.size() == 1) {
            touches()->tap(c.path[0]);
        } else {
            drag(c.path);
        }
        EXPECT_EQ(journal_.take(), c.expected);
    }
}

}  // namespace
}  // namespace zorvi::testing
