#pragma once
// The web view of one page popup or screen: made hidden with its rectangle and address,
// shown when its probe succeeds, and hidden and destroyed exactly once, by whichever comes
// first of a close path, a failed probe and its owner leaving the scene graph (so no view is
// left over the next screen).
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/WebView.h"

class PageWebView {
public:
    // Creates the view with its rectangle (window pixels from the top-left), loads `url` and
    // hides it. A view made earlier is closed first.
    void open(float left, float top, float width, float height, const std::string& url);
    // Shows the view while it is open.
    void show();
    // Hides and destroys the view; nothing once it is closed.
    void close();

    bool isOpen() const { return m_view && !m_view->isDestroyed(); }
    // The view last opened, destroyed or not; null before the first open().
    zorvi::WebView* get() const { return m_view.get(); }

private:
    zorvi::RefPtr<zorvi::WebView> m_view;
};
