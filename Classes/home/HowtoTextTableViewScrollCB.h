#pragma once
// What the how-to screen's scrolling view tells its owner: the bottom or the top of the
// instructions came into view. Given the view's table.
namespace zorvi {
class ScrollView;
}

class HowtoTextTableViewScrollCB {
public:
    virtual ~HowtoTextTableViewScrollCB() = default;
    virtual void onBottomHowtoTextTableViewScroll(zorvi::ScrollView* view) = 0;
    virtual void onTopHowtoTextTableViewScroll(zorvi::ScrollView* view) = 0;
};
