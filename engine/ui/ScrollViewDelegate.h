#pragma once

namespace zorvi {

class ScrollView;

// What a scroll view tells its owner. The owner is not retained by the view; it outlives the
// view or clears the delegate first.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset.
    virtual void scrollViewDidScroll(ScrollView*) {}
    // Kept for owners that implement it; a headless scroll view does not zoom, so it is not called.
    virtual void scrollViewDidZoom(ScrollView*) {}
};

}  // namespace zorvi
