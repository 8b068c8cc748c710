// The web view stand-in: the process-wide receiver slot, page messages handed to the render
// thread, and the record the host prints.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/WebView.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {
namespace {

// Checks the web view's process-wide receiver and observer slots, the hand-over of page messages
// to the render thread, and the call record together with the set of live views. A test delivers a
// page message, runs a frame and reads what the receiver wrote to the fixture's journal. The
// receiver holds that journal by reference, so it must not outlive the fixture. Both slots are
// static and would carry over into the next test, which is why the teardown empties them.
struct Receiver : WebViewDelegate {
    Receiver(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    void callbackFromJS(WebView* view, const std::string& text) override {
        journal.add(name + "<" + std::to_string(view->getId()) + ":" + text + ">");
        onRenderThread = Director::getInstance()->isRenderThread();
    }
    Journal& journal;
    std::string name;
    bool onRenderThread = false;
};

class WebViewTest : public DirectorFixture {
protected:
    // By now the locals of the test body are gone, among them the vector that one observer
    // captures by reference. The slots are emptied before the base teardown so that nothing it
    // does to remaining views can call into them.
    void TearDown() override {
        WebView::setReceiver(nullptr);
        WebView::setObserver(nullptr);
        DirectorFixture::TearDown();
    }
    // A view held by the test.
    RefPtr<WebView> makeView() { return RefPtr<WebView>(WebView::create()); }
};

TEST_F(WebViewTest, LastClaimerOfTheSlotReceives) {
    RefPtr<WebView> view = makeView();
    Receiver a(journal_, "a"), b(journal_, "b");
    // A message waits until a frame runs, so each send runs one; otherwise it could reach
    // whichever receiver is set later.
    auto send = [&](const std::string& text) {
        view->deliverPageMessage(text);
        frame();
    };
    send("nobody");
    WebView::setReceiver(&a);
    send("1");
    WebView::setReceiver(&b);
    send("2");
    WebView::releaseReceiver(&a);  // not the holder: nothing changes
    send("3");
    WebView::releaseReceiver(&b);
    send("4");
    EXPECT_EQ(WebView::getReceiver(), nullptr);
    EXPECT_EQ(journal_.take(), "a<" + std::to_string(view->getId()) + ":1> b<" +
                                   std::to_string(view->getId()) + ":2> b<" + std::to_string(view->getId()) + ":3>");
    {
        Receiver gone(journal_, "gone");
        WebView::setReceiver(&gone);
    }
    EXPECT_EQ(WebView::getReceiver(), nullptr);  // released by its destructor
    send("5");
    EXPECT_EQ(journal_.take(), "");
}

TEST_F(WebViewTest, PageMessagesFromAnotherThreadArriveOnTheRenderThreadAtTheNextFrame) {
    RefPtr<WebView> view = makeView();
    RefPtr<WebView> destroyed = makeView();
    RefPtr<WebView> freed = makeView();
    Receiver r(journal_, "r");
    WebView::setReceiver(&r);
    // The join comes before any frame, so all three messages are waiting when two of the views go
    // away. The journal is still empty then, which shows that delivery calls no receiver on the
    // page's thread.
    std::thread page([&] {
        view->deliverPageMessage("javascript:show_takeover_guidance");
        destroyed->deliverPageMessage("lost");
        freed->deliverPageMessage("lost too");
    });
    page.join();
    EXPECT_EQ(journal_.take(), "");
    // Two ways to lose a waiting message: one view is destroyed while the test still holds it, the
    // other loses its last reference, for which the pool has to be drained too.
    destroyed->destroy();
    freed.reset();
    AutoreleasePool::getInstance()->drain();

    frame();
    EXPECT_EQ(journal_.take(), "r<" + std::to_string(view->getId()) + ":javascript:show_takeover_guidance>");
    EXPECT_TRUE(r.onRenderThread);
    EXPECT_EQ(view->getCalls().back(), "message javascript:show_takeover_guidance");
}

TEST_F(WebViewTest, RecordsEveryCallAndFindsTheFrontmostShownView) {
    std::vector<std::string> heard;
    WebView::setObserver([&heard](WebView* v, const std::string& event) {
        heard.push_back(std::to_string(v->getId()) + " " + event);
    });
    RefPtr<WebView> a = makeView();
    a->setRect(50, 846.5f, 540, 50);
    a->setTransparentBackground(true);
    a->setScrollEnabled(false);
    a->loadURL("https://example.test/notice");
    a->clearCache();
    a->loadURL("https://example.test/other");
    EXPECT_EQ(a->getCalls(), (std::vector<std::string>{"create", "rect 50 846.5 540 50", "transparent on",
                                                       "scrolling off", "load https://example.test/notice",
                                                       "clear-cache", "load https://example.test/other"}));
    EXPECT_EQ(a->getURLHistory().size(), 2u);
    EXPECT_EQ(a->getURL(), "https://example.test/other");
    EXPECT_EQ(a->getRect(), Rect(50, 846.5f, 540, 50));
    // The observer was set before the view was created, so it heard "create" as well and both
    // counts are seven.
    EXPECT_EQ(heard.size(), a->getCalls().size());
    EXPECT_EQ(heard.back(), std::to_string(a->getId()) + " load https://example.test/other");

    EXPECT_EQ(WebView::getFrontmostShown(), a.get());  // shown from creation
    RefPtr<WebView> b = makeView();
    EXPECT_EQ(WebView::getFrontmostShown(), b.get());
    b->setVisible(false);
    EXPECT_EQ(WebView::getFrontmostShown(), a.get());
    a->setVisible(false);
    EXPECT_EQ(WebView::getFrontmostShown(), nullptr);
    a->setVisible(true);
    b->setVisible(true);
    a->setVisible(true);  // already shown: stays behind b
    EXPECT_EQ(WebView::getFrontmostShown(), b.get());
    b->destroy();
    EXPECT_EQ(WebView::getFrontmostShown(), a.get());
    // A destroyed view leaves the live list at once, although the test still holds a reference to
    // b.
    EXPECT_EQ(WebView::getLiveViews(), (std::vector<WebView*>{a.get()}));

    LogCapture logs;
    // The held reference keeps b valid for this call. It is logged but not recorded, so "destroy"
    // stays the last entry.
    b->loadURL("https://example.test/late");
    EXPECT_TRUE(logs.contains("after destroy"));
    EXPECT_EQ(b->getCalls().back(), "destroy");
    a.reset();
    AutoreleasePool::getInstance()->drain();
    EXPECT_TRUE(WebView::getLiveViews().empty());
}

}  // namespace
}  // namespace zorvi::testing
