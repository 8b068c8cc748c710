#pragma once
// The how-to screen's instructions: the tall picture "Howto/howto.png" in one cell of a
// vertically scrolling table, with the re-download link under it. The table shows the top of
// the picture first; its listener hears when the content offset reaches 0 (the bottom is in
// view) and when it reaches its other end (the top is in view).
//
// Placed by the screen with its origin at the window's horizontal centre: the table lies at
// (-320, 0) design units inside it, 640 wide and H - 326 high (H the window height).
//
// Touches: the view claims and swallows every touch that reaches it at priority -127, so
// nothing under the screen takes a tap; the table (a child, asked first at the same priority)
// and the link's menu (-128) come before it. Both are switched off when the view leaves.
//
// The picture, the link text and the link button are retained by the view, so a refilled
// cell shows the same nodes. The listener is not retained. Rendering thread.
#include "Classes/foundation/CustomMenu.h"
#include "Classes/home/HowtoTextTableViewScrollCB.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

class HowtoTextTableView : public zorvi::Layer,
                           public zorvi::TableViewDataSource,
                           public zorvi::TableViewDelegate {
public:
    static constexpr int TOUCH_PRIORITY = -127;
    static constexpr int TABLE_TAG = 500;
    static constexpr int CONTENT_TAG = 100;
    static constexpr int PICTURE_TAG = 101;
    static constexpr int LINK_TEXT_TAG = 102;
    static constexpr int LINK_BUTTON_TAG = 104;

    ZORVI_CREATE_FUNC(HowtoTextTableView)
    ~HowtoTextTableView() override;
    bool init() override;
    void onExit() override;

    // One listener; each call replaces it (null: none).
    void setHowtoTextTableViewScrollCB(HowtoTextTableViewScrollCB* listener) { m_listener = listener; }
    // The re-download link: the OK sound, then DownloadConfirmPopup asks whether to download
    // the picture packs again (its OK leads to the opening without the movie).
    void onDownloadLinkCallBack(zorvi::Ref* sender);

    zorvi::TableView* getTableView() const;

    bool onTouchBegan(zorvi::Touch* touch) override;
    void onTouchEnded(zorvi::Touch* touch) override;

    zorvi::Size cellSizeForTable(zorvi::TableView* table) override;
    zorvi::TableViewCell* tableCellAtIndex(zorvi::TableView* table, int idx) override;
    int numberOfCellsInTableView(zorvi::TableView* table) override;

    void scrollViewDidScroll(zorvi::ScrollView* view) override;
    void scrollViewDidZoom(zorvi::ScrollView* view) override;
    void tableCellTouched(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellHighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;
    void tableCellUnhighlight(zorvi::TableView* table, zorvi::TableViewCell* cell) override;

private:
    float pictureHeight() const;

    float m_scale = 1;
    zorvi::Size m_winSize;
    zorvi::RefPtr<zorvi::Sprite> m_imageSprite;
    zorvi::RefPtr<zorvi::Label> m_linkText;
    zorvi::RefPtr<CustomMenu> m_linkButton;
    HowtoTextTableViewScrollCB* m_listener = nullptr;
};
