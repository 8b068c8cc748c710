#pragma once
// The story tab of a hero's main album: 23 whole rows of 94 design units: the prologue, the
// chapters 1-19 and the three endings of chapter 20 (rows 20-22, routes 1-3). A chapter row is
// enabled when one of its episodes was read (record 2) when the list was made; touching it
// opens that chapter's episode tiles. The prologue row is always enabled and replays the
// common prologue, ending in this hero's album. Disabled rows are greyed and inert; odd
// chapters with a bonus story carry a blinking mark.
#include <string>
#include <vector>

#include "Classes/Album/AlbumTableView.h"

class AlbumStoryTableView : public AlbumTableView {
public:
    static constexpr int ROW_NUM = 23;
    static constexpr int ROW_HEIGHT = 94;

    static AlbumStoryTableView* create(int chara, int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(int chara, int height);
    bool init(int chara, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return ROW_NUM; }
    bool isRowEnabled(int row) const override;

    // Replays the prologue (row 0).
    void startPrologue();
    // Leaves for the episode tiles of (chapter, route).
    void moveStoryScene(int chapter, int route);

    // Chapter and route of rows 1-22.
    static int chapterOfRow(int row) { return row >= 20 ? 20 : row; }
    static int routeOfRow(int row) { return row >= 20 ? row - 19 : 1; }

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onRowTouched(int row) override;

private:
    std::string m_name;
    // By row 1-22 (index row - 1): the records of the row's episodes.
    std::vector<std::vector<int>> m_status;
};
