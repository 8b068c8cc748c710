#include "engine/ui/WebView.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace zorvi {

namespace {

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
    destroyed_ = true;
    visible_ = false;
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    record("destroy");
}

void WebView::deliverPageMessage(const std::string& text) {
    const int id = id_;
    Director::getInstance()->runOnRenderThread([id, text] { deliver(id, text); });
}

void WebView::deliver(int id, const std::string& text) {
    const auto& live = registry().live;
    auto it = std::find_if(live.begin(), live.end(), [id](const WebView* v) { return v->id_ == id; });
    if (it == live.end()) {
        log("WebView %d: page message for a view that is gone, dropped", id);
        return;
    }
    RefPtr<WebView> view(*it);
    view->record("message " + text);
    if (WebViewDelegate* receiver = registry().receiver) receiver->callbackFromJS(view.get(), text);
}

void WebView::setReceiver(WebViewDelegate* receiver) { registry().receiver = receiver; }

void WebView::releaseReceiver(WebViewDelegate* receiver) {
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

}  // namespace zorvi
