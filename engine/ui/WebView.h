#pragma once
// The in-game web view: a platform view laid over the scene graph. There is no browser: it
// keeps the state it was given and a record of every call, which tests read and the host
// prints through the observer, and a renderer draws each shown view over the scene as a framed
// rectangle with its address.
//
// A new view is shown (a platform view appears when it is added) with an opaque background and
// scrolling on; hide it until its page is ready. Its rectangle is in window pixels measured
// from the window's top-left corner: getRect().origin is (left, top). After destroy() the view
// is gone: it is hidden, leaves the list of live views, and further calls are logged and
// ignored. The object itself lives on while someone holds it.
//
// Page messages. One process-wide receiver slot takes the messages of every view: the last
// setReceiver() wins; releaseReceiver(r) empties the slot only when r holds it.
// deliverPageMessage(text) is what a page script's message does: callable from any thread, it
// queues the delivery with Director::runOnRenderThread; on the render thread, at the start of
// the next frame, the observer hears "message <text>" and the receiver that holds the slot
// then (if any) gets callbackFromJS(view, text). A view destroyed or freed before then drops
// the message.
//
// Record and observer: each call adds one line to getCalls() and is passed to the observer:
// "create", "rect <left> <top> <width> <height>", "load <url>", "show", "hide",
// "transparent on|off", "clear-cache", "scrolling on|off", "destroy", and "message <text>" at
// delivery. The frontmost shown view is the visible live view shown last (created, or shown
// again after being hidden) — the one a player sees on top.
//
// Everything here is render-thread only, except deliverPageMessage.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Label.h"
#include "engine/ui/WebViewDelegate.h"

namespace zorvi {

class DrawContext;

class WebView : public Ref {
public:
    using Observer = std::function<void(WebView* view, const std::string& event)>;

    static WebView* create();
    ~WebView() override;

    // Window pixels from the top-left corner.
    void setRect(float left, float top, float width, float height);
    const Rect& getRect() const { return rect_; }
    void loadURL(const std::string& url);
    // The last URL loaded, or "".
    std::string getURL() const { return urls_.empty() ? std::string() : urls_.back(); }
    const std::vector<std::string>& getURLHistory() const { return urls_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setTransparentBackground(bool transparent);
    bool isTransparentBackground() const { return transparent_; }
    void clearCache();
    void setScrollEnabled(bool enabled);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // Numbers views in the order they were created, from 1.
    int getId() const { return id_; }
    const std::vector<std::string>& getCalls() const { return calls_; }

    // A page script's message; any thread (see the top of this file).
    void deliverPageMessage(const std::string& text);

    // --- process-wide -------------------------------------------------------------------------
    static void setReceiver(WebViewDelegate* receiver);
    static void releaseReceiver(WebViewDelegate* receiver);
    static WebViewDelegate* getReceiver();
    // Views created and not destroyed, oldest first.
    static std::vector<WebView*> getLiveViews();
    static WebView* getFrontmostShown();
    // The visible live views in the order they were shown, the frontmost last, into `out`
    // (cleared first; a caller's vector keeps its storage from frame to frame).
    static void getShownViews(std::vector<WebView*>& out);

    // Hears every call of every view; an empty function removes it.
    static void setObserver(Observer observer);

    // Draws the view in frame space: its background (unless transparent), a frame, and its
    // address at the top-left inside. Render thread.
    void draw(DrawContext& context);

private:
    WebView();
    // False (logged) once the view is destroyed.
    bool usable(const char* call) const;
    void record(const std::string& event);
    static void deliver(int id, const std::string& text);

    const int id_;
    Rect rect_;
    std::vector<std::string> urls_;
    bool visible_ = true;
    bool transparent_ = false;
    bool scrollEnabled_ = true;
    bool destroyed_ = false;
    unsigned long shownOrder_ = 0;
    std::vector<std::string> calls_;
    RefPtr<Label> addressLabel_;  // made on first draw
};

}  // namespace zorvi
