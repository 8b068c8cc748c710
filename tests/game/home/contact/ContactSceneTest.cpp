// The contact screen: page messages and the popups they open, the two web strips (probes,
// re-claiming the slot, their rectangles, leaving), and leaving with a popup open.
#include <chrono>
#include <filesystem>
#include <thread>

#include "Classes/foundation/EventUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/ContactNoticePopup.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/OptoutConfirmPopup.h"
#include "Classes/home/TitleScene.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Sprite.h"
#include "tests/game/home/contact/ContactFixture.h"

using namespace zorvi;
using contact_test::ContactFixture;
using contact_test::pagePath;

namespace {

// A receiver that only counts what reaches it.
struct CountingReceiver : WebViewDelegate {
    int messages = 0;
    void callbackFromJS(WebView*, const std::string&) override { ++messages; }
};

class ContactSceneTest : public ContactFixture {};

TEST_F(ContactSceneTest, PageMessagesOpenTheirPopupAfterNineCharacters) {
    struct Case {
        const char* message;
        std::size_t optout;
        std::size_t notice;
    };
    const Case cases[] = {
        {"abcdefghishow_optout_confirm", 1, 0},
        {"123456789show_contact_notice", 0, 1},
        {"123456789show_contact_notice&show_optout_confirm", 1, 0},  // the opt-out is tested first
        {"show_optout_confirm", 0, 0},  // its own first 9 characters go
        {"12345678", 0, 0},
        {"123456789show_something_else", 0, 0},
        {"http://x/show_contact_notice", 0, 1},  // no link test on this screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ContactScene::is_front = true;
        ContactScene* contact = enterContact();
        ASSERT_NE(contact, nullptr);
        ASSERT_TRUE(contact->isOptoutReachable() && contact->isNoticeReachable());
        EXPECT_EQ(WebView::getReceiver(), contact);

        sendPageMessage(contact->getNoticeStrip(), c.message);
        EXPECT_EQ(childrenOf<OptoutConfirmPopup>(contact).size(), c.optout);
        EXPECT_EQ(childrenOf<ContactNoticePopup>(contact).size(), c.notice);
        const bool opened = c.optout + c.notice > 0;
        EXPECT_EQ(ContactScene::is_front, !opened);
        EXPECT_EQ(contact->getOptoutStrip()->isVisible(), !opened);
        EXPECT_EQ(contact->getNoticeStrip()->isVisible(), !opened);
    }
}

TEST_F(ContactSceneTest, ASecondOptoutMessageOpensASecondPopupOverTheFirst) {
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    sendPageMessage(contact->getOptoutStrip(), "abcdefghishow_optout_confirm");
    // The confirmation does not claim the slot: its page's messages still reach the screen.
    EXPECT_EQ(WebView::getReceiver(), contact);
    sendPageMessage(contact->getOptoutStrip(), "abcdefghishow_optout_confirm");
    const std::vector<OptoutConfirmPopup*> popups = childrenOf<OptoutConfirmPopup>(contact);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]->getWebView()->getURL(), "https://www.quorvel.invalid" + pagePath("en", "optout_confirm"));
    EXPECT_TRUE(popups[1]->getWebView()->isVisible());  // shown at once, without a probe
}

// While in front, each frame takes the slot back and shows the reachable strips; a popup's
// close brings them back at the next frame.
TEST_F(ContactSceneTest, TheScreenReclaimsTheSlotAndItsStripsWhileInFront) {
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    CountingReceiver other;
    WebView::setReceiver(&other);
    contact->getOptoutStrip()->setVisible(false);
    frame();
    EXPECT_EQ(WebView::getReceiver(), contact);
    EXPECT_TRUE(contact->getOptoutStrip()->isVisible());

    sendPageMessage(contact->getOptoutStrip(), "abcdefghishow_optout_confirm");
    WebView::setReceiver(&other);
    frames(3);
    EXPECT_EQ(WebView::getReceiver(), &other);  // not in front: left alone
    EXPECT_FALSE(contact->getNoticeStrip()->isVisible());

    childrenOf<OptoutConfirmPopup>(contact).front()->onClickCancel(nullptr);
    frame();
    EXPECT_EQ(WebView::getReceiver(), contact);
    EXPECT_TRUE(contact->getOptoutStrip()->isVisible());
    EXPECT_TRUE(contact->getNoticeStrip()->isVisible());
    WebView::releaseReceiver(&other);
}

// A strip whose page does not answer 200 is gone for the visit; the other stays.
TEST_F(ContactSceneTest, AFailedProbeRemovesItsStripForTheVisit) {
    answerPath(pagePath("en", "optout_link"), 404);
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    EXPECT_TRUE(contact->getOptoutStrip()->isDestroyed());
    EXPECT_FALSE(contact->isOptoutReachable());
    frames(3);
    const std::vector<WebView*> live = WebView::getLiveViews();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0], contact->getNoticeStrip());
    EXPECT_TRUE(live[0]->isVisible());
}

// An answer that comes once the screen began to leave shows nothing; no view outlives the
// screen and the slot is empty, so a later page message reaches no one.
TEST_F(ContactSceneTest, LeavingDestroysTheStripsAndAnswersAfterItShowNothing) {
    answerPath(pagePath("en", "contact_notice_link"), 200, 0.5);
    director()->replaceScene(ContactScene::scene());
    frames(2);
    ContactScene* contact = runningContact();
    ASSERT_NE(contact, nullptr);
    ASSERT_TRUE(framesUntil([contact] { return contact->isOptoutReachable(); }));
    RefPtr<WebView> notice(contact->getNoticeStrip());
    director()->getKeypadDispatcher()->dispatchBackKey();
    frame();
    ASSERT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    EXPECT_TRUE(notice->isDestroyed());
    EXPECT_FALSE(notice->isVisible());
    finishFade();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    frames(5);  // the stalled answer arrives
    EXPECT_TRUE(WebView::getLiveViews().empty());
    EXPECT_EQ(WebView::getReceiver(), nullptr);
}

// Decision of this screen: leaving with a page popup open takes its view with it and leaves
// the slot empty; the screen stays out of front until a popup of a later visit closes.
TEST_F(ContactSceneTest, LeavingWithAPopupOpenLeavesNoLiveViewAndAnEmptySlot) {
    for (const char* message : {"abcdefghishow_optout_confirm", "abcdefghishow_contact_notice"}) {
        SCOPED_TRACE(message);
        ContactScene* contact = enterContact();
        ASSERT_NE(contact, nullptr);
        sendPageMessage(contact->getOptoutStrip(), message);
        ASSERT_EQ(WebView::getLiveViews().size(), 3u);
        log_.clear();
        director()->getKeypadDispatcher()->dispatchBackKey();
        frame();
        ASSERT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
        finishFade();
        EXPECT_EQ(countLines("TitleScene::scene("), 1);
        EXPECT_TRUE(WebView::getLiveViews().empty());
        EXPECT_EQ(WebView::getReceiver(), nullptr);
        EXPECT_FALSE(ContactScene::is_front);
    }
    // The next visit shows its strips by their probes but does not take the slot back.
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    CountingReceiver other;
    WebView::setReceiver(&other);
    frames(2);
    EXPECT_EQ(WebView::getReceiver(), &other);
    EXPECT_TRUE(contact->getOptoutStrip()->isVisible());
    WebView::releaseReceiver(&other);
}

// A notice popup left open when the screen went hears its probe fail afterwards: it no longer
// reports to the screen, which is gone.
TEST_F(ContactSceneTest, ANoticeProbeFailingAfterTheScreenLeftReachesNoOne) {
    std::filesystem::remove(test::ServerFixture::shared().root() + pagePath("en", "important_notice").substr(1));
    answerPath(pagePath("en", "important_notice"), 200, 0.5);  // held, then the missing page's 404
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    sendPageMessage(contact->getNoticeStrip(), "abcdefghishow_contact_notice");
    ASSERT_EQ(childrenOf<ContactNoticePopup>(contact).size(), 1u);
    director()->getKeypadDispatcher()->dispatchBackKey();
    frame();
    ASSERT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    finishFade();
    ASSERT_EQ(runningContact(), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    frames(5);
    EXPECT_FALSE(ContactScene::is_front);
    EXPECT_TRUE(WebView::getLiveViews().empty());
}

// The key and the button in one frame go back once, to the title of the current mode.
TEST_F(ContactSceneTest, KeyAndButtonGoBackOnceToTheTitleOfTheMode) {
    settings()->setIntegerForKey("select_typeof_story", E_MODE_EVENT);
    settings()->setIntegerForKey("select_event_id", E_EVENT_ID_APRIL);
    ContactScene* contact = enterContact();
    ASSERT_NE(contact, nullptr);
    log_.clear();
    director()->getKeypadDispatcher()->dispatchBackKey();
    tapNode(buttonShowing(contact, "Common/btn_to_top.png"));
    frame();
    auto* title = dynamic_cast<TitleScene*>(startedFade().layer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getEventId(), E_EVENT_ID_APRIL);
    finishFade();
    EXPECT_EQ(countLines("TitleScene::scene("), 1);
}

TEST_F(ContactSceneTest, TheStripsSitAboveThePanelsFramePiece) {
    struct Case {
        float width;
        float height;
    };
    for (const Case& c : {Case{640, 1136}, Case{1080, 1920}}) {
        SCOPED_TRACE(c.width);
        director()->setWinSize(Size(c.width, c.height));
        ContactScene* contact = enterContact();
        ASSERT_NE(contact, nullptr);
        const float s = c.width / 640;
        // Pictures show at window scale: their design height times s.
        const float back = 90 * s;
        Sprite* frameBottom = Sprite::create("Intro/name_frame_bottom.png");
        const float frame = frameBottom ? frameBottom->getContentSize().height : 0;
        const float panelY = (c.height - 294 * s) / 2 - 182 * s;
        const float left = c.width / 2 - 300 * s - 15;
        const float top = c.height - (100 * s + 100 * s + back + frame + panelY - 100 * s - 10);
        const Rect optout = contact->getOptoutStrip()->getRect();
        const Rect notice = contact->getNoticeStrip()->getRect();
        EXPECT_FLOAT_EQ(optout.origin.x, left);
        EXPECT_FLOAT_EQ(optout.origin.y, top);
        EXPECT_FLOAT_EQ(optout.size.width, 540 * s);
        EXPECT_FLOAT_EQ(optout.size.height, 50 * s);
        EXPECT_FLOAT_EQ(notice.origin.x, left);
        EXPECT_FLOAT_EQ(notice.origin.y, top + 35 * s);
        EXPECT_EQ(notice.size, optout.size);
        EXPECT_TRUE(contact->getOptoutStrip()->isTransparentBackground());
        EXPECT_FALSE(contact->getNoticeStrip()->isScrollEnabled());
    }
}

}  // namespace
