#pragma once
// The shape every album list shares: a layer that owns a vertical table view (tag 500) and is
// its data source and delegate. Each row is a cell with a transparent container (tag 100)
// holding the row's items under one holder (tag 101); a touch highlight is a white veil at
// alpha 128 (tag 102, z 2).
//
// Two kinds of rows:
// - whole rows (chapter lists): the holder is the row's base picture; a touched row acts
//   through onRowTouched, and enabled rows get the veil over the whole row while touched;
// - tile rows (episode tiles, still grids): the holder is a menu at the middle of the row whose
//   own touch handling is off; the items are sprite menu items tagged with their numbers, and
//   the touched one is found by hit-testing the point where the touch began (not where it
//   ended) against the items' window rectangles; onItemTouched gets its tag.
//
// Touches: the layer takes one touch at a time at priority -127 (a list may name its own) and
// claims every touch (so nothing below it reacts); the table view, at the same priority and
// registered later, sees each touch first. Since the table reports a highlight from its own
// touch-began, before the layer has stored the new point, a tile highlight asked for too early
// is kept pending and shown from the layer's touch-began, on the tile under the new point.
//
// The table view does not hold its delegate: a list that replaces the running scene from its
// own handler retains and autoreleases itself before leaving its parent (leaveToScene), so it
// lives until the handler has returned.
//
// The status a list shows is read from the settings store when it is made and never again.
// Rendering thread.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/TableView.h"

namespace zorvi {
class Scene;
class Sprite;
}  // namespace zorvi

class AlbumTableView : public zorvi::Layer, public zorvi::TableViewDataSource, public zorvi::TableViewDelegate {
public:
    static constexpr int TABLE_TAG = 500;
    static constexpr int CONTAINER_TAG = 100;
    static constexpr int HOLDER_TAG = 101;
    static constexpr int HIGHLIGHT_TAG = 102;
    static constexpr int TOUCH_PRIORITY = -127;
    static constexpr float FADE_DURATION = 0.5f;

    enum class RowKind { Whole, Tiles };

    ~AlbumTableView() override;

    void onExit() override;
    // Tile rows keep the window point; both kinds claim every touch.
    bool onTouchBegan(zorvi::Touch* touch) override;
    void onTouchEnded(zorvi::Touch*) override {}

    zorvi::Size cellSizeForTable(zorvi::TableView* table) override;
    zorvi::TableViewCell* tableCellAtIndex(zorvi::TableView* table, int idx) override;
    void scrollViewDidScroll(zorvi::ScrollView*) override {}
    void scrollViewDidZoom(zorvi::ScrollView*) override {}
    void tableCellTouched(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellHighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellUnhighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;

    zorvi::TableView* getTableView() const { return m_table.get(); }
    int getCharaId() const { return m_chara; }
    // The table's height in points: the height given plus 1.
    int getTableHeight() const { return m_tableHeight; }
    const zorvi::Vec2& getTouchPoint() const { return m_touchPoint; }

    // The item of the cell's holder whose window rectangle holds the point; null when the
    // container or holder is missing or no item is there.
    static zorvi::Node* itemAt(zorvi::TableViewCell* cell, const zorvi::Vec2& windowPoint);
    // The item's window rectangle: its bounding box's size from its local origin.
    static zorvi::Rect windowRectOf(const zorvi::Node* item);
    // A sprite of format % 1 that shows the pictures of 1 and 2 in turn, 0.5 s each, for ever;
    // null when picture 1 is missing.
    static zorvi::Sprite* createBlinkingMark(const char* format);
    // Marks (1) the entries v - 1 of the stills a comma list names; pieces that are no whole
    // number or lie outside 1 to opened.size() are skipped.
    static void markOpenedStills(const std::string& list, std::vector<int>& opened);

protected:
    // The common steps of building: the layer, scale, background, touches and the table.
    // The subclass allocates its status before (the table asks for rows at once).
    bool initAlbumTable(int chara, int height, RowKind kind);

    // Row height in design units.
    virtual int rowHeight() const = 0;
    // Builds the row's holder (tag 101 is set by the base); null leaves the row empty.
    virtual zorvi::Node* createRowHolder(int idx) = 0;
    // Whole rows.
    virtual bool isRowEnabled(int) const { return false; }
    virtual void onRowTouched(int) {}
    // Tile rows: the tag of the item hit by a touch; whether an item takes the veil.
    virtual void onItemTouched(int) {}
    virtual bool isItemHighlighted(int) const { return false; }
    // Looks a twin may change.
    virtual zorvi::Color4B backgroundColor() const;
    virtual zorvi::Color4B highlightColor() const { return zorvi::Color4B(255, 255, 255, 128); }
    // A tile highlight kept pending and shown from the touch-began.
    virtual zorvi::Color4B pendingHighlightColor() const { return highlightColor(); }
    // The layer's and the table's touch priority (the lists inside selector popups take -128).
    virtual int listTouchPriority() const { return TOUCH_PRIORITY; }
    // The table's and the rows' width in points (640 design units); a list inside a popup
    // window takes the window's width and shows no background of its own.
    virtual float listWidth() const;
    virtual bool hasBackground() const { return true; }

    // A tile holder: a menu at (320, row height / 2) design units with its touch handling off.
    zorvi::Menu* createTileMenu() const;
    // Adds the sprite menu item showing `picture` to `menu` at (x, 0) design units from its
    // centre, tagged `tag`, at z `z`; null (and nothing added) when the picture is null.
    zorvi::MenuItem* addTile(zorvi::Menu* menu, zorvi::Node* picture, float x, int tag, int z = 0) const;
    // A row of episode tiles: tiles t = 5 x row + column for t <= count, 128 apart from -256;
    // "Album/Story/Detail/album_story_select_base_<name>.png" with the number picture on it;
    // tiles t >= 1 greyed when !isRead(t); the bonus mark where hasBonus(t).
    zorvi::Menu* createEpisodeTileRow(int row, int count, const std::function<bool(int)>& isRead,
                                      const std::function<bool(int)>& hasBonus) const;
    // A row of stills: m = min(4, count - 4 x row) items centred 160 apart, tagged 4 x row + i,
    // showing picture(still number).
    zorvi::Menu* createStillRow(int row, int count, const std::function<std::string(int)>& picture) const;
    // Still-grid row count: count / 4 rounded up.
    static int stillRowCount(int count) { return count > 0 ? (count + 3) / 4 : 0; }

    // Asks the Java side for the storage permission the still viewer's saving needs, when it
    // is not granted yet (logs "権限あり" or "権限なし").
    static void askStoragePermission();

    // Keeps this list alive to the end of the frame, leaves the parent with clean-up (and the
    // touch dispatcher), then fades to `next` over 0.5 s.
    void leaveToScene(zorvi::Scene* next);

    float m_scale = 1.0f;  // k
    zorvi::Size m_winSize;
    int m_chara = 0;
    int m_tableHeight = 1;

private:
    zorvi::Node* holderOf(zorvi::TableViewCell* cell) const;
    // Puts the veil on the hit item of `items` when it takes one.
    void highlightItemAt(zorvi::Node* holder, const zorvi::Color4B& colour);
    void addVeil(zorvi::Node* onto, const zorvi::Size& size, const zorvi::Color4B& colour) const;

    RowKind m_kind = RowKind::Whole;
    zorvi::RefPtr<zorvi::TableView> m_table;
    zorvi::Vec2 m_touchPoint;
    bool m_pointKnown = false;
    bool m_pending = false;
    zorvi::RefPtr<zorvi::Node> m_pendingHolder;  // the holder whose items wait for the point
};
