// Page messages and the framed page popups: the notice convention (links open the browser
// only as web addresses, "show_container_popup" after 9 characters opens the guidance), the
// delegate slot kept by the notice under the guidance, late probe answers, and views and
// slot given up when the popups leave with their screen.
#include <string>
#include <vector>

#include "Classes/home/ContactNoticePopup.h"
#include "Classes/home/ContainerGuidancePopup.h"
#include "Classes/home/ImportantNoticePopup.h"
#include "Classes/home/WebPageProbe.h"
#include "tests/game/home/consent/ConsentFixture.h"

using namespace zorvi;

namespace consent_test {
namespace {

// Sends texts to the popups the way a web page would and watches which popup or browser launch
// results. A page message goes to the one receiver registered with WebView, whichever view it came
// from; the notice and the contact notice claim that place, while the guidance leaves it to the
// popup beneath. The helpers step frames until pages are shown, deliver a message and run one more
// frame, and find opened popups among a node's children. Closing a popup, or leaving the screen
// with it, must give up its view and the place it claimed.
class PageMessagesTest : public ConsentFixture {
protected:
    void SetUp() override {
        ConsentFixture::SetUp();
        writePage("important_notice", "version=1");
        writePage("container_guidance", "<p>guidance</p>");
    }

    ImportantNoticePopup* openNotice() {
        ImportantNoticePopup* popup = ImportantNoticePopup::create();
        popup->parentNode = screen_;
        popup->show();
        // EXPECT is used because the fatal ASSERT forms return without a value and cannot stand in
        // a function that returns a pointer.
        EXPECT_TRUE(framesUntil([popup] { return popup->getWebView()->isVisible(); }));
        return popup;
    }
    template <class Popup>
    static std::vector<Popup*> childrenOf(Node* node) {
        std::vector<Popup*> out;
        // Direct children alone are searched, so a guidance opened by the notice is looked for on
        // the notice, not on the screen.
        for (Node* child : node->getChildren()) {
            if (auto* popup = dynamic_cast<Popup*>(child)) out.push_back(popup);
        }
        return out;
    }
    static void deliver(WebView* view, const std::string& text) {
        view->deliverPageMessage(text);
        // One frame runs so that work put off by the message is done before the caller checks.
        frame();
    }
    // Until a framed popup's page is shown or the popup is gone.
    static bool settled(FramedPagePopup* popup) {
        return framesUntil([popup] {
            // The view is tested for null first, because a framed popup has none until its pop-in
            // has ended.
            return popup->getParent() == nullptr || (popup->getWebView() && popup->getWebView()->isVisible());
        });
    }
};

TEST(NoticeMessages, ReadsLinksBeforeCommands) {
    using web_page::NoticeMessage;
    struct Case {
        const char* message;
        NoticeMessage action;
    };
    // Any "http" in the text makes it a link, which opens when it begins as a web address and is
    // dropped otherwise. Without one, 9 characters are skipped and the command is searched in the
    // rest: "zorvipage:" has 10, so a colon remains in front and the command is still found. A
    // text shorter than 9 characters has nothing left to search.
    const Case cases[] = {
        {"123456789show_container_popup", NoticeMessage::ShowContainerGuidance},
        {"zorvipage:show_container_popup&x=1", NoticeMessage::ShowContainerGuidance},
        {"show_container_popup", NoticeMessage::Ignored},  // 9 dropped: "ntainer_popup"
        {"12345678", NoticeMessage::Ignored},
        {"", NoticeMessage::Ignored},
        {"123456789show_optout_confirm", NoticeMessage::Ignored},
        {"https://www.quorvel.invalid/a?show_container_popup", NoticeMessage::OpenBrowser},
        {"http://example.invalid/", NoticeMessage::OpenBrowser},
        {"javascript:alert('http')", NoticeMessage::DroppedLink},
        {"123456789show_container_popup http", NoticeMessage::DroppedLink},
        {"intent://x#Intent;scheme=https;end", NoticeMessage::DroppedLink},
    };
    for (const Case& c : cases) EXPECT_EQ(web_page::readNoticeMessage(c.message), c.action) << c.message;

    // The contact convention has no link test.
    EXPECT_TRUE(web_page::hasCommand("https:///show_optout_confirm", "show_optout_confirm"));
    EXPECT_FALSE(web_page::hasCommand("show_optout_confirm", "show_optout_confirm"));
}

TEST_F(PageMessagesTest, TheNoticeOpensTheGuidanceAndKeepsTheSlot) {
    ImportantNoticePopup* notice = openNotice();
    WebView* noticeView = notice->getWebView();
    ASSERT_EQ(WebView::getReceiver(), notice);

    deliver(noticeView, "show_container_popup");
    deliver(noticeView, "1234");
    // The bare command loses its own first 9 characters and "1234" is too short, so neither opens
    // anything.
    EXPECT_TRUE(childrenOf<ContainerGuidancePopup>(notice).empty());

    deliver(noticeView, "123456789show_container_popup");
    std::vector<ContainerGuidancePopup*> guidance = childrenOf<ContainerGuidancePopup>(notice);
    ASSERT_EQ(guidance.size(), 1u);
    ASSERT_TRUE(settled(guidance[0]));
    WebView* guidanceView = guidance[0]->getWebView();
    ASSERT_TRUE(guidanceView && guidanceView->isVisible());
    EXPECT_EQ(guidanceView->getURL(), "https://www.quorvel.invalid/kelpnest/pages/en/container_guidance.html");
    // The view is centred on (320, 568): half of 504 is 252 and half of 670 is 335, so its corner
    // lies at (68, 233).
    EXPECT_EQ(guidanceView->getRect(), Rect(320 - 252, 568 - 335, 504, 670));
    EXPECT_EQ(WebView::getReceiver(), notice) << "the guidance does not claim the slot";

    // A link in the guidance page reaches the notice, which opens the browser.
    deliver(guidanceView, "https://www.quorvel.invalid/help.html");
    // The guidance has no claim on messages, so its link can be opened only through the notice.
    EXPECT_EQ(browserLaunches(), 1);
    // A link beats a command; a text holding "http" that is no web address is dropped.
    deliver(noticeView, "https://www.quorvel.invalid/?show_container_popup");
    EXPECT_EQ(browserLaunches(), 2);
    deliver(noticeView, "123456789show_container_popup javascript:http");
    EXPECT_EQ(browserLaunches(), 2);
    EXPECT_EQ(countLines("ImportantNoticePopup::callbackFromJS: not a web address, dropped"), 1);
    // Still the one guidance from before: neither the link nor the dropped text, though both
    // contain the command, opened a second.
    EXPECT_EQ(childrenOf<ContainerGuidancePopup>(notice).size(), 1u);

    // The guidance closes; the notice still holds the slot.
    guidance[0]->onClickBtnClose(nullptr);
    EXPECT_TRUE(guidanceView->isDestroyed());
    // If closing the guidance cleared the receiver, the notice would stay on screen deaf to its
    // own links.
    EXPECT_EQ(WebView::getReceiver(), notice);
}

TEST_F(PageMessagesTest, LeavingTheScreenTakesEveryViewAndTheSlot) {
    ImportantNoticePopup* notice = openNotice();
    deliver(notice->getWebView(), "123456789show_container_popup");
    std::vector<ContainerGuidancePopup*> guidance = childrenOf<ContainerGuidancePopup>(notice);
    ASSERT_EQ(guidance.size(), 1u);
    ASSERT_TRUE(settled(guidance[0]));
    // Two live views are required first, or the empty list below would prove nothing about the
    // nested popup.
    ASSERT_EQ(WebView::getLiveViews().size(), 2u);
    restartScreen();
    EXPECT_TRUE(WebView::getLiveViews().empty());
    EXPECT_EQ(WebView::getReceiver(), nullptr);
}

// A count rather than a flag, so that a second call after a repeated close is noticed.
struct ClosedCounter : ContactNoticePopupListener {
    int closed = 0;
    void onContactNoticeClosed() override { ++closed; }
};

TEST_F(PageMessagesTest, TheContactNoticeClaimsTheSlotAndTellsItsOpenerOnce) {
    // Declared before the popup, because the popup is given its address and may call it until it
    // closes.
    ClosedCounter opener;
    ContactNoticePopup* popup = ContactNoticePopup::create(800);
    popup->setListener(&opener);
    popup->parentNode = screen_;
    popup->show();
    EXPECT_EQ(popup->getWebView(), nullptr) << "no content before the pop-in ends";
    ASSERT_TRUE(settled(popup));
    EXPECT_EQ(WebView::getReceiver(), popup);
    // The contact notice shows the same page as the important notice, which is the one written in
    // SetUp.
    EXPECT_EQ(popup->getWebView()->getURL(), "https://www.quorvel.invalid/kelpnest/pages/en/important_notice.html");

    deliver(popup->getWebView(), "123456789show_container_popup");
    // The contact notice understands the guidance command as well and puts the guidance on itself.
    EXPECT_EQ(childrenOf<ContainerGuidancePopup>(popup).size(), 1u);

    RefPtr<ContactNoticePopup> keep(popup);
    popup->onClickBtnClose(nullptr);
    popup->onClickBtnClose(nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    // The opener hears of the first close alone; the second finds the popup already ended.
    EXPECT_EQ(opener.closed, 1);
    EXPECT_EQ(WebView::getReceiver(), nullptr);
    EXPECT_TRUE(WebView::getLiveViews().empty());
}

TEST_F(PageMessagesTest, AProbeAnswerAfterTheCloseChangesNothing) {
    stallPage("important_notice", 0.3);
    ClosedCounter opener;
    ContactNoticePopup* popup = ContactNoticePopup::create(800);
    RefPtr<ContactNoticePopup> keep(popup);
    popup->setListener(&opener);
    popup->parentNode = screen_;
    popup->show();
    // The close has to fall between the creation of the view and the page's answer, which the 0.3
    // second delay leaves room for.
    ASSERT_TRUE(framesUntil([popup] { return popup->getWebView() != nullptr; }));
    WebView* view = popup->getWebView();
    popup->onClickBtnClose(nullptr);
    ASSERT_TRUE(untilAnswered(popup));
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(view->isVisible());
    // The late answer must not close the popup again, as the opener would then be told twice.
    EXPECT_EQ(opener.closed, 1);
}

TEST_F(PageMessagesTest, AMissingPageClosesTheFramedPopups) {
    answerPage("container_guidance", 404);
    ContainerGuidancePopup* guidance = ContainerGuidancePopup::create(800);
    RefPtr<ContainerGuidancePopup> keep(guidance);
    guidance->parentNode = screen_;
    guidance->show();
    ASSERT_TRUE(settled(guidance));
    // settled() is also true for a shown page, so this check tells that the popup really went
    // away.
    EXPECT_EQ(guidance->getParent(), nullptr);
    EXPECT_TRUE(guidance->getWebView()->isDestroyed());
    // A close that the player did not ask for is silent.
    EXPECT_EQ(takeEffects(), std::vector<std::string>());
}

}  // namespace
}  // namespace consent_test
