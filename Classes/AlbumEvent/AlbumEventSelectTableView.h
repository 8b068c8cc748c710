#pragma once
// The list of the event selector: twelve rows of 177 design units, as wide as the popup's
// window, the current event ("select_event_id") first and the others in ascending order. Each
// row shows the event's banner "Album/EventSelect/zorviforeign_event_<index + 1>.png" at 0.9
// and its localised title below it; an event not entered yet ("prologue_state_event<id>" 0) is
// greyed (banner under black at alpha 136, title grey) and inert. Touching an entered event
// removes the list and hands the event to the popup that holds it. The list takes touches at
// the popup's priority (-128) and has no background of its own.
#include <vector>

#include "Classes/Album/AlbumTableView.h"

class AlbumEventSelectModalLayer;

class AlbumEventSelectTableView : public AlbumTableView {
public:
    static constexpr int ROW_NUM = 12;
    static constexpr int ROW_HEIGHT = 177;
    static constexpr int BANNER_TAG = 101;
    static constexpr int TITLE_TAG = 102;

    // `width` and `height` in whole points; the table is one point taller.
    static AlbumEventSelectTableView* create(int width, int height);
    // A scene holding only such a list; nothing calls it.
    static zorvi::Scene* scene(int width, int height);
    bool init(int width, int height);
    void update(float) override {}

    int numberOfCellsInTableView(zorvi::TableView*) override { return ROW_NUM; }

    // Leaves the parent; nothing calls it.
    void moveStoryScene(int, int);

    // The event indices in display order.
    const std::vector<int>& getEventList() const { return m_events; }

protected:
    int rowHeight() const override { return ROW_HEIGHT; }
    zorvi::Node* createRowHolder(int idx) override;
    void onRowTouched(int row) override;
    int listTouchPriority() const override { return -128; }
    float listWidth() const override { return static_cast<float>(m_width); }
    bool hasBackground() const override { return false; }

private:
    // The popup holding this list (the parent of the window); null outside one.
    AlbumEventSelectModalLayer* popup() const;

    int m_width = 0;
    std::vector<int> m_events;
};
