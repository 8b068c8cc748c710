/*
 * Models a web view as plain state plus a log of calls, with one process-wide registry for the
 * live list, the receiver, the observer and the counters. Calls that change a view pass usable()
 * first, update the fields, then go through record(), so the observer sees the new state. Page
 * messages travel to the render thread as an id and text, and deliver() looks the view up again
 * there.
 */
#include "engine/ui/WebView.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/DrawContext.h"

namespace zorvi {

namespace {

// The list holds raw pointers and owns nothing, so destroy() and the destructor each take the view
// off it. Ids and shown orders have separate counters because an id stays fixed while an order is
// renewed.
struct Registry {
    std::vector<WebView*> live;  // oldest first
    WebViewDelegate* receiver = nullptr;
    WebView::Observer observer;
    int nextId = 1;
    unsigned long nextShownOrder = 1;
};

// Never destroyed: receivers that are statics themselves release the slot at exit.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

std::string onOff(bool on) { return on ? "on" : "off"; }

}  // namespace

WebViewDelegate::~WebViewDelegate() { WebView::releaseReceiver(this); }

WebView* WebView::create() {
    auto* view = new WebView();
    view->autorelease();
    return view;
}

WebView::WebView() : id_(registry().nextId++), shownOrder_(registry().nextShownOrder++) {
    registry().live.push_back(this);
    record("create");
}

WebView::~WebView() {
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool WebView::usable(const char* call) const {
    if (!destroyed_) return true;
    log("WebView %d: %s after destroy, ignored", id_, call);
    return false;
}

void WebView::record(const std::string& event) {
    calls_.push_back(event);
    // A copy: the observer may replace itself.
    WebView::Observer observer = registry().observer;
    if (observer) observer(this, event);
}

void WebView::setRect(float left, float top, float width, float height) {
    if (!usable("setRect")) return;
    rect_ = Rect(left, top, width, height);
    char text[128];
    std::snprintf(text, sizeof text, "rect %g %g %g %g", left, top, width, height);
    record(text);
}

void WebView::loadURL(const std::string& url) {
    if (!usable("loadURL")) return;
    urls_.push_back(url);
    record("load " + url);
}

void WebView::setVisible(bool visible) {
    if (!usable("setVisible")) return;
    // Only a hidden view gets a new order; showing a visible one again keeps its place. With two
    // views at orders 1 and 2, hiding and showing the first gives it 3 and puts it in front.
    if (visible && !visible_) shownOrder_ = registry().nextShownOrder++;
    visible_ = visible;
    record(visible ? "show" : "hide");
}

void WebView::setTransparentBackground(bool transparent) {
    if (!usable("setTransparentBackground")) return;
    transparent_ = transparent;
    record("transparent " + onOff(transparent));
}

void WebView::clearCache() {
    if (!usable("clearCache")) return;
    record("clear-cache");
}

void WebView::setScrollEnabled(bool enabled) {
    if (!usable("setScrollEnabled")) return;
    scrollEnabled_ = enabled;
    record("scrolling " + onOff(enabled));
}

void WebView::destroy() {
    if (!usable("destroy")) return;
    // The state and the live list change before record(), so an observer that hears "destroy"
    // finds the view already hidden and unlisted.
    destroyed_ = true;
    visible_ = false;
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    record("destroy");
}

void WebView::deliverPageMessage(const std::string& text) {
    const int id = id_;
    // Captures the id and a copy of the text, not the view, which may be freed before the queued
    // call runs.
    Director::getInstance()->runOnRenderThread([id, text] { deliver(id, text); });
}

void WebView::deliver(int id, const std::string& text) {
    const auto& live = registry().live;
    auto it = std::find_if(live.begin(), live.end(), [id](const WebView* v) { return v->id_ == id; });
    if (it == live.end()) {
        log("WebView %d: page message for a view that is gone, dropped", id);
        return;
    }
    // Held because the observer or the receiver may drop the last other reference during these
    // calls.
    RefPtr<WebView> view(*it);
    view->record("message " + text);
    // Read after the observer has run, so a receiver it sets or clears counts for this message.
    if (WebViewDelegate* receiver = registry().receiver) receiver->callbackFromJS(view.get(), text);
}

void WebView::setReceiver(WebViewDelegate* receiver) { registry().receiver = receiver; }

void WebView::releaseReceiver(WebViewDelegate* receiver) {
    // A delegate's destructor also comes here, so a slot that another receiver has since taken
    // must stay as it is.
    if (registry().receiver == receiver) registry().receiver = nullptr;
}

WebViewDelegate* WebView::getReceiver() { return registry().receiver; }

std::vector<WebView*> WebView::getLiveViews() { return registry().live; }

WebView* WebView::getFrontmostShown() {
    WebView* front = nullptr;
    for (WebView* view : registry().live) {
        if (view->visible_ && (!front || view->shownOrder_ > front->shownOrder_)) front = view;
    }
    return front;
}

void WebView::setObserver(Observer observer) { registry().observer = std::move(observer); }

void WebView::getShownViews(std::vector<WebView*>& out) {
    out.clear();
    for (WebView* view : registry().live) {
        if (view->visible_) out.push_back(view);
    }
    std::sort(out.begin(), out.end(), [](const WebView* a, const WebView* b) { return a->shownOrder_ < b->shownOrder_; });
}

void WebView::draw(DrawContext& context) {
    if (destroyed_ || !visible_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    constexpr float kFrame = 2;
    constexpr float kInset = 8;
    constexpr float kFontSize = 16;
    // The rectangle is measured from the window's top-left; frame space from its bottom-left.
    const float frameHeight = context.getCanvas().getFrameSize().height;
    // Flips the y axis: in a frame 1000 high, a view with top 100 and height 200 gets its bottom
    // edge at 1000 - 100 - 200 = 700.
    const Rect box(rect_.origin.x, frameHeight - rect_.origin.y - rect_.size.height, rect_.size.width,
                   rect_.size.height);
    if (!transparent_) context.fillRect(box, Color4B(255, 255, 255, 255));
    context.strokeRect(box, kFrame, Color4B(64, 64, 64, 255));
    if (urls_.empty() || urls_.back().empty()) return;
    const std::string& url = urls_.back();
    // Keeps the width positive in narrow views: a width of 10 less both insets would be -6, so 1
    // is used.
    const Size textBox(std::max(1.0f, box.size.width - 2 * kInset), 0);
    if (!addressLabel_) {
        addressLabel_.reset(Label::create(url, "", kFontSize, textBox));
        addressLabel_->setColor(Color3B(32, 32, 32));
        addressLabel_->setAnchorPoint(Vec2(0, 1));
    }
    addressLabel_->setString(url);
    addressLabel_->setDimensions(textBox);
    addressLabel_->setPosition(box.getMinX() + kInset, box.getMaxY() - kInset);
    context.drawTree(addressLabel_.get());
}

}  // namespace zorvi
