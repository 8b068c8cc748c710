#pragma once
// The still tab of a hero's main album: the hero's stills four to a row (rows of 180 design
// units, the last row centred), a thumbnail for every still a read episode opened and the
// placeholder "Album/still_icon_unknown.jpg" for the others. Touching an opened still opens the
// still viewer; the album then comes back on its still tab ("album_old_tab" = 1).
//
// Building the grid asks the Java side for the storage permission that saving needs when it
// has not been granted; the grid works the same either way.
#include <vector>

#include "Classes/Album/AlbumTableView.h"

class AlbumStillTableView : public AlbumTableView {
public:
    static constexpr int ROW_HEIGHT = 180;

    static AlbumStillTableView* create(int chara, int height);
    // A scene holding only such a grid; nothing calls it.
    static zorvi::Scene* scene(int chara, int height);
    bool init(int chara, int height);

    int numberOfCellsInTableView(zorvi::TableView*) override { return stillRowCount(m_stillNum); }

    // Leaves for the still viewer of still v.
    void onActionStill(int still);

    // Whether still v (from 1) is opened.
    bool isStillOpened(int still) const;

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onItemTouched(int tag) override;

private:
    int m_stillNum = 0;
    std::vector<int> m_opened;  // entry v - 1: 1 when still v is opened
};
