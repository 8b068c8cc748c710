// The transfer screen against the stand-in web host: its panels and guidance strip, the ID and
// password popup it opens and what that popup's input starts (a recording manager in place of
// the transfer manager), page messages, the way back, and leaving while the probe is out.
#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/home/ContainerGuidancePopup.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/transfer/TakeoverInputIDPassPopup.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/WebView.h"
#include "support/ServerFixture.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/game/home/WallClockFrames.h"

using namespace zorvi;

namespace {

// The leading slash suits the override rule, which matches a request path. SetUp cuts it off with
// substr(1) to get the relative file name it writes.
const char* const kGuidancePath = "/kelpnest/pages/en/takeover_guidance_link.html";

// Takes the requests the screen starts and runs none; `running` is what getState() reports.
class RecordingManager : public TakeoverManager {
public:
    // One entry per request, in starting order. A transfer carries its argument, so ID player_01
    // with password secret_42 is recorded as "transfer player_01:secret_42".
    std::vector<std::string> calls;
    // Zero means idle. Any other value makes the screen refuse the way back, which a test uses by
    // setting a request state here without starting anything.
    int running = 0;

protected:
    int state() const override { return running; }
    void startRegist() override { calls.push_back("regist"); }
    void startTransferResult() override { calls.push_back("transfer_result"); }
    void startTransfer(const std::string& id) override { calls.push_back("transfer " + id); }
    void startCheckRegistStatus() override { calls.push_back("check"); }
};

// Gives each test the guidance pages on the server, the recording manager and known values in the
// screen's static flags. The helpers open the screen, press a panel's button and fill the popup;
// they return null when a step did not happen, so a test asserts on the result before using it.
class TakeoverScreenTest : public home_test::HomeFixture {
protected:
    // The flags and the web view receiver are static and would carry over from an earlier test, so
    // they are set before a screen exists. A fatal failure of prepare() here makes gtest skip the
    // test body.
    void SetUp() override {
        HomeFixture::SetUp();
        test::ServerFixture& fixture = test::ServerFixture::shared();
        ASSERT_TRUE(fixture.prepare());
        fixture.writeFile(std::string(kGuidancePath).substr(1), "<p>guidance</p>");
        fixture.writeFile("kelpnest/pages/en/container_guidance.html", "<p>container guidance</p>");
        // The manager is a member of this fixture, so the installed pointer has to be withdrawn in
        // TearDown before the fixture is destroyed.
        TakeoverManager::setInstance(&manager_);
        TakeoverScene::is_front = true;
        TakeoverScene::req_remove_IDPass_popup = false;
        WebView::setReceiver(nullptr);
    }
    // The order matters: the HTTP client goes first, then the screen is replaced by an empty
    // scene, and the manager is withdrawn after that, so it stays installed for as long as the
    // screen may ask it for its state. is_front is set again because some tests end with it false.
    void TearDown() override {
        HttpClient::destroyInstance();
        runEmptyScene();
        TakeoverManager::setInstance(nullptr);
        HomeFixture::TearDown();
        TakeoverScene::is_front = true;
        WebView::setReceiver(nullptr);
    }

    static StandInServers& servers() { return test::ServerFixture::shared().servers(); }
    // A positive stallSeconds selects a stalled answer, otherwise the status is answered directly:
    // (404) gives a plain 404, (200, 0.5) holds the answer for half a second. Call it before the
    // screen is opened, because the probe goes out as the screen starts.
    static void answerGuidance(int status, double stallSeconds = 0) {
        StandInServers::Override rule;
        rule.path = kGuidancePath;
        rule.answer.kind = stallSeconds > 0 ? StandInServers::Answer::Kind::Stall : StandInServers::Answer::Kind::Status;
        rule.answer.status = status;
        rule.answer.stallSeconds = stallSeconds;
        servers().addOverride(rule);
    }

    // The transfer screen running with its probe answered (the strip shown or destroyed).
    TakeoverScene* enterTransfer() {
        director()->replaceScene(TakeoverScene::scene());
        frames(2);
        TakeoverScene* screen = running();
        if (!screen) return nullptr;
        // Waits for either outcome: a good answer makes the guidance reachable, a failed one
        // destroys the strip. If neither comes in time the result is null, so a caller never goes
        // on with a probe still out.
        const bool answered = home_test::framesUntil([screen] {
            return screen->isGuidanceReachable() || screen->getGuidanceStrip()->isDestroyed();
        });
        return answered ? screen : nullptr;
    }
    // Finds the screen by tag in the running scene. The result is null while another scene runs,
    // such as a fade or the start page, so it also tells whether the screen is still the current
    // one.
    static TakeoverScene* running() {
        Scene* scene = director()->getRunningScene();
        return scene ? dynamic_cast<TakeoverScene*>(scene->getChildByTag(TakeoverScene::TAG)) : nullptr;
    }
    // The popup an execute button of `panelTag` opened, its content built.
    TakeoverInputIDPassPopup* openFrom(TakeoverScene* screen, int panelTag) {
        // The panel is looked up first because both panels carry the same execute image; searching
        // the whole screen could find the button of the other one.
        Node* panel = screen->getChildByTag(TakeoverScene::PANEL_AREA_TAG)->getChildByTag(panelTag);
        tapNode(buttonShowing(panel, "Common/zorviforeign_btn_execute.png"));
        // Gives the popup time to pop in and build its content, since its boxes and buttons are
        // used right afterwards.
        frames(20);
        return screen->getInputPopup();
    }
    // typeText replaces what a box holds: a register popup that opened with player_01 stores
    // other_id after this call, not a joined text. The frames after the press let the popup hand
    // its input on.
    static void enter(TakeoverInputIDPassPopup* popup, const std::string& id, const std::string& password) {
        popup->getIdBox()->typeText(id);
        popup->getPasswordBox()->typeText(password);
        tapNode(buttonShowing(popup, "Common/zorviforeign_btn_execute.png"));
        frames(20);
    }
    // After a back press: the screen fades to a start page (the update acts, the fade starts).
    static bool goneBack() {
        // This runs a frame itself, so each call moves the screen on by one. A back press is acted
        // on in the update, hence the check comes after the frame and not directly after the
        // press.
        frame();
        return dynamic_cast<StartPageScene*>(startedFade().layer) != nullptr;
    }

    RecordingManager manager_;
};

// Draw order puts a panel's or popup's title first, which is why the tests read the title from
// index 0.
std::vector<std::string> labelsIn(Node* root) {
    std::vector<std::string> out;
    root->visitInDrawOrder([&](Node* node) {
        if (auto* label = dynamic_cast<Label*>(node)) out.push_back(label->getString());
    });
    return out;
}

// Opens the scene by hand instead of through enterTransfer, which returns after the probe has been
// answered and so too late to see the strip hidden.
TEST_F(TakeoverScreenTest, ThePanelsHangFromTheAreaAndTheStripShowsOnceItsPageAnswers) {
    director()->replaceScene(TakeoverScene::scene());
    frames(2);
    TakeoverScene* screen = running();
    ASSERT_NE(screen, nullptr);
    WebView* strip = screen->getGuidanceStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(WebView::getReceiver(), screen);
    EXPECT_FALSE(strip->isVisible()) << "hidden until the probe answers";
    EXPECT_EQ(strip->getURL(), "https://www.quorvel.invalid/kelpnest/pages/en/takeover_guidance_link.html");
    // Measured from the top of a screen 1136 high: 1136 - 290 = 846, so the strip covers the
    // heights 846 to 896.
    EXPECT_EQ(strip->getRect().origin, Vec2(50, 1136 - 290));
    EXPECT_EQ(strip->getRect().size, Size(540, 50));
    EXPECT_TRUE(strip->isTransparentBackground());
    EXPECT_FALSE(strip->isScrollEnabled());
    ASSERT_TRUE(home_test::framesUntil([screen] { return screen->isGuidanceReachable(); }));
    EXPECT_TRUE(strip->isVisible());

    Node* area = screen->getChildByTag(TakeoverScene::PANEL_AREA_TAG);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getPosition(), Vec2(0, 194));
    // 1136 - 294 = 842. The area starts at 194 and so reaches up to 1036, and each panel gets half
    // of it, 421.
    const float height = 1136 - 294;
    EXPECT_EQ(area->getContentSize(), Size(640, height));
    // A panel's position is its upper edge: 842 for the register panel and 421 for the transfer
    // panel, with the content laid out below that point.
    EXPECT_EQ(area->getChildByTag(TakeoverScene::REGIST_PANEL_TAG)->getPosition(), Vec2(0, height));
    EXPECT_EQ(area->getChildByTag(TakeoverScene::TRANSFER_PANEL_TAG)->getPosition(), Vec2(0, height / 2));
    EXPECT_EQ(area->getChildByTag(TakeoverScene::EXECUTE_BACKGROUND_TAG)->getContentSize(), Size(640, height / 2));

    // Each panel: its title, the explanation's lines one line apart, the button 40 units
    // below them.
    struct Case {
        int tag;
        const char* title;
        // Lines of the explanation without the title, so a panel must hold lines + 1 labels, 8 and
        // 3 here.
        std::size_t lines;
    };
    for (const Case& c : {Case{TakeoverScene::REGIST_PANEL_TAG, "[ Create transfer data ]", 7},
                          Case{TakeoverScene::TRANSFER_PANEL_TAG, "[ Transfer data ]", 2}}) {
        SCOPED_TRACE(c.title);
        Node* panel = area->getChildByTag(c.tag);
        const std::vector<std::string> texts = labelsIn(panel);
        ASSERT_EQ(texts.size(), c.lines + 1);
        EXPECT_EQ(texts[0], c.title);
        std::vector<float> centres;
        float lowestEdge = 0;
        // A label does not sit directly in the panel, so its centre is taken through world space
        // into the panel's. The title is skipped. lowestEdge is overwritten at each label and ends
        // with the parent of the last one drawn, which is the lowest line because the centres are
        // checked to fall from label to label.
        panel->visitInDrawOrder([&](Node* node) {
            auto* label = dynamic_cast<Label*>(node);
            if (!label || label->getString() == c.title) return;
            const Vec2 centre = panel->convertToNodeSpace(label->convertToWorldSpace(
                Vec2(label->getContentSize().width / 2, label->getContentSize().height / 2)));
            centres.push_back(centre.y);
            EXPECT_FLOAT_EQ(centre.x, 320);
            lowestEdge = label->getParent()->getPositionY();
        });
        for (std::size_t i = 1; i < centres.size(); ++i) EXPECT_LT(centres[i], centres[i - 1]);
        CustomMenuItem* execute = buttonShowing(panel, "Common/zorviforeign_btn_execute.png");
        ASSERT_NE(execute, nullptr);
        EXPECT_FLOAT_EQ(panel->convertToNodeSpace(centreOf(execute)).y, lowestEdge - 40);
    }
}

TEST_F(TakeoverScreenTest, AFailedProbeReleasesTheStripAndTheWayBackStillWorks) {
    answerGuidance(404);
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    // The strip object can still be asked after the failed probe; what has gone is the view behind
    // it. Code that holds the strip must therefore check isDestroyed() and not just for null.
    EXPECT_TRUE(screen->getGuidanceStrip()->isDestroyed());
    EXPECT_FALSE(screen->isGuidanceReachable());
    director()->getKeypadDispatcher()->dispatchBackKey();
    EXPECT_TRUE(goneBack());
}

TEST_F(TakeoverScreenTest, TheInputPopupHidesTheStripAndItsInputStartsTheRequest) {
    // Stored before the popup opens, because register mode fills its boxes from these records,
    // while transfer mode ignores them.
    TakeoverUtils::setUserInputId("player_01");
    TakeoverUtils::setUserInputPassword("secret_42");
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    WebView* strip = screen->getGuidanceStrip();
    ASSERT_TRUE(strip->isVisible());

    // Throws away the sounds played so far, so that the next takeEffects() returns just the one
    // from the execute button.
    takeEffects();
    TakeoverInputIDPassPopup* regist = openFrom(screen, TakeoverScene::REGIST_PANEL_TAG);
    ASSERT_NE(regist, nullptr);
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    EXPECT_FALSE(TakeoverScene::is_front);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_FALSE(regist->isTransfer());
    EXPECT_EQ(regist->getIdBox()->getText(), "player_01") << "register mode opens with the last entry";
    EXPECT_EQ(regist->getPasswordBox()->getText(), "secret_42");
    EXPECT_EQ(regist->getPasswordBox()->getInputFlag(), EditBox::InputFlag::Password);
    EXPECT_EQ(regist->getPasswordBox()->getPlaceHolder(), "Enter Password");
    const std::vector<std::string> texts = labelsIn(regist);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Create transfer data");
    // "none" is the fallback shown for a text that is missing from the strings, so a count of zero
    // means each label found its text.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "none"), 0);
    enter(regist, "other_id", "other_pw");
    EXPECT_EQ(manager_.calls, std::vector<std::string>{"regist"});
    EXPECT_EQ(TakeoverUtils::getUserInputId(), "other_id");
    EXPECT_EQ(TakeoverUtils::getUserInputPassword(), "other_pw");
    EXPECT_EQ(screen->getInputPopup(), regist) << "the popup stays open";
    // More frames with the popup still open: the update must keep the strip hidden and not bring
    // it back after the input was sent.
    frames(2);
    EXPECT_FALSE(strip->isVisible());

    // Closed with its close button: the strip is back in the next frame.
    tapNode(buttonShowing(regist, "Common/btn_x_close.png"));
    // Closing sets is_front at once, but the strip follows in the screen's next update, so its
    // visibility is checked after a frame.
    EXPECT_TRUE(TakeoverScene::is_front);
    EXPECT_EQ(screen->getInputPopup(), nullptr);
    frame();
    EXPECT_TRUE(strip->isVisible());

    TakeoverInputIDPassPopup* transfer = openFrom(screen, TakeoverScene::TRANSFER_PANEL_TAG);
    ASSERT_NE(transfer, nullptr);
    EXPECT_TRUE(transfer->isTransfer());
    EXPECT_EQ(transfer->getIdBox()->getText(), "") << "transfer mode opens empty";
    EXPECT_EQ(transfer->getPasswordBox()->getText(), "");
    enter(transfer, "player_01", "secret_42");
    // The record still holds the first request, so the comparison also shows that the second popup
    // started exactly one request of its own. ID and password arrive as one string joined by a
    // colon.
    EXPECT_EQ(manager_.calls, (std::vector<std::string>{"regist", "transfer player_01:secret_42"}));
}

TEST_F(TakeoverScreenTest, AnExecuteHandlerRunWhileAPopupIsOpenReplacesIt) {
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    TakeoverInputIDPassPopup* first = openFrom(screen, TakeoverScene::REGIST_PANEL_TAG);
    ASSERT_NE(first, nullptr);
    // The popup swallows every touch: the panel's button below it cannot be pressed.
    tapNode(buttonShowing(screen->getChildByTag(TakeoverScene::PANEL_AREA_TAG), "zorviforeign_btn_execute.png"));
    frames(20);
    EXPECT_EQ(screen->getInputPopup(), first);
    // Calls the handler directly, since no touch gets past the popup. The handler has to remove
    // the open popup itself; afterwards one popup is left, in transfer mode. The pointer to the
    // first one is not used again.
    screen->onClickTransfer(nullptr);
    frames(20);
    ASSERT_EQ(onScene<TakeoverInputIDPassPopup>().size(), 1u);
    EXPECT_TRUE(onScene<TakeoverInputIDPassPopup>()[0]->isTransfer());
}

TEST_F(TakeoverScreenTest, TheRemovalRequestDismissesThePopupAndTheStripStaysHidden) {
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(openFrom(screen, TakeoverScene::TRANSFER_PANEL_TAG), nullptr);
    // The registration result closed with its cancel button leaves the input popup open.
    TakeoverPopup* done = TakeoverPopup::create(386);
    done->setErrorType(E_TAKEOVER_RESULT_REGIST_DONE, &manager_, false)->show();
    frames(20);
    // Cancel on the result popup closes that popup alone. Removing the input popup needs the
    // separate request flag below.
    tapNode(buttonShowing(done, "Common/btn_cancel.png"));
    frames(2);
    EXPECT_TRUE(onScene<TakeoverPopup>().empty());
    EXPECT_EQ(onScene<TakeoverInputIDPassPopup>().size(), 1u);
    EXPECT_NE(screen->getInputPopup(), nullptr);

    // The flag is a static that the screen polls: one update removes the popup and clears the
    // flag, so a request is carried out once.
    TakeoverScene::req_remove_IDPass_popup = true;
    frame();
    EXPECT_FALSE(TakeoverScene::req_remove_IDPass_popup);
    EXPECT_TRUE(onScene<TakeoverInputIDPassPopup>().empty());
    EXPECT_EQ(screen->getInputPopup(), nullptr);
    frames(3);
    // Unlike the popup's close button, this removal does not set is_front back to true, and the
    // strip's visibility depends on it.
    EXPECT_FALSE(TakeoverScene::is_front);
    EXPECT_FALSE(screen->getGuidanceStrip()->isVisible());
}

TEST_F(TakeoverScreenTest, TheWayBackWaitsForNoRequestAndForgetsAPressMadeMeanwhile) {
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    // Both ways of leaving, the back key and the button on the screen, are tried while a request
    // runs. Each must be dropped and not queued.
    manager_.running = E_TAKEOVER_REQ_STATE_REGIST;
    director()->getKeypadDispatcher()->dispatchBackKey();
    tapNode(buttonShowing(screen, "Common/btn_back.png"));
    EXPECT_FALSE(goneBack());
    manager_.running = 0;
    // With the manager idle again, a press that had been remembered would start the fade within
    // these frames.
    frames(3);
    EXPECT_FALSE(goneBack()) << "the press was not kept";
    EXPECT_EQ(running(), screen);

    // Leaving with the input popup open keeps is_front false into the next visit.
    ASSERT_NE(openFrom(screen, TakeoverScene::REGIST_PANEL_TAG), nullptr);
    director()->getKeypadDispatcher()->dispatchBackKey();
    ASSERT_TRUE(goneBack());
    finishFade();
    // Once the fade is over the old screen has released its web view and given up the receiver, so
    // the next visit starts without leftovers.
    EXPECT_TRUE(WebView::getLiveViews().empty());
    EXPECT_EQ(WebView::getReceiver(), nullptr);
    EXPECT_FALSE(TakeoverScene::is_front);
    // is_front is static and outlives the screen. The new strip therefore stays hidden although
    // its probe succeeded, until a popup is opened and closed with its button, which sets the flag
    // to true.
    TakeoverScene* next = enterTransfer();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->isGuidanceReachable());
    frames(2);
    EXPECT_FALSE(next->getGuidanceStrip()->isVisible());
    ASSERT_NE(openFrom(next, TakeoverScene::REGIST_PANEL_TAG), nullptr);
    tapNode(buttonShowing(next->getInputPopup(), "Common/btn_x_close.png"));
    frame();
    EXPECT_TRUE(next->getGuidanceStrip()->isVisible());
}

TEST_F(TakeoverScreenTest, ABackPressDuringTheEnterFadeIsNotKept) {
    director()->replaceScene(TransitionFade::create(0.5f, TakeoverScene::scene()));
    // Still inside the half-second fade, so the press reaches the screen before it has fully
    // entered. The second press, after the fade, shows that the key works from then on.
    frames(5);
    director()->getKeypadDispatcher()->dispatchBackKey();
    finishFade();
    ASSERT_NE(running(), nullptr);
    EXPECT_FALSE(goneBack());
    director()->getKeypadDispatcher()->dispatchBackKey();
    EXPECT_TRUE(goneBack());
}

TEST_F(TakeoverScreenTest, OnlyTheKeywordAfterNineCharactersOpensTheGuidancePopup) {
    TakeoverScene* screen = enterTransfer();
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* message;
        std::size_t popups;
    };
    // The counts add up, because no popup is closed between the cases: the last message expects 2,
    // one from the case before and one of its own. "1234show_takeover_guidance" opens nothing
    // since the keyword starts at index 4, before the ninth character has passed; "123456789" has
    // nothing after its nine. Text after the keyword does no harm.
    const Case cases[] = {{"show_takeover_guidance", 0}, {"123456789", 0}, {"short", 0},
                          {"1234show_takeover_guidance", 0}, {"123456789show_takeover_guidance", 1},
                          {"abcdefghi...show_takeover_guidance...", 2}};
    for (const Case& c : cases) {
        screen->getGuidanceStrip()->deliverPageMessage(c.message);
        frames(20);
        std::size_t popups = 0;
        for (Node* child : screen->getChildren()) popups += dynamic_cast<ContainerGuidancePopup*>(child) != nullptr;
        EXPECT_EQ(popups, c.popups) << c.message;
    }
}

TEST_F(TakeoverScreenTest, BannerAdvertsShowOnlyOnceNoConsentIsNeeded) {
    struct Case {
        int version;
        int banners;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}}) {
        SCOPED_TRACE(c.version);
        // Version -1 is not written, so the first round runs with no consent record. It must come
        // first, because the later rounds store a version that stays.
        if (c.version >= 0) TermsOfServicePopup::setLastPrivacyPolicyVersion(c.version);
        log_.clear();
        director()->replaceScene(TakeoverScene::scene());
        frames(2);
        EXPECT_EQ(countLines("AdManager::showAdmobHeader()"), c.banners);
        EXPECT_EQ(countLines("AdManager::showAdmobFooter()"), c.banners);
    }
}

TEST_F(TakeoverScreenTest, AProbeAnsweredAfterTheScreenBeganToLeaveOnlyReleasesTheStrip) {
    // Half a second is long enough for the back press to come before the answer. enterTransfer is
    // not used, as it would wait for that answer.
    answerGuidance(200, 0.5);
    director()->replaceScene(TakeoverScene::scene());
    frames(2);
    TakeoverScene* screen = running();
    ASSERT_NE(screen, nullptr);
    // The reference keeps the strip alive after its scene is gone, so that its state can still be
    // read at the end.
    RefPtr<WebView> strip(screen->getGuidanceStrip());
    director()->getKeypadDispatcher()->dispatchBackKey();
    ASSERT_TRUE(goneBack());
    EXPECT_TRUE(strip->isDestroyed());
    finishFade();
    // The server stalls in real time, so real time has to pass: 700 ms outlasts the 500 ms stall,
    // and the frames after it let the late answer be delivered. It must not show the strip or
    // create a view again.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    frames(5);
    EXPECT_TRUE(WebView::getLiveViews().empty());
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(WebView::getReceiver(), nullptr);
}

}  // namespace
