// The start page against the stand-in servers.
//
// StartPageFreshTest cases need the three lists not yet downloaded in the process (the
// managers keep their data for the process), so CTest runs each in a process of its own;
// StartPageTest cases take the lists as they find them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/foundation/AppConfigErrorPopup.h"
#include "Classes/foundation/AudioManager.h"
#include "Classes/home/ImportantNoticePopup.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "Classes/transfer/StartPageSerifManager.h"
#include "Classes/transfer/TakeoverScene.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/input/KeypadDispatcher.h"
#include "game/home/startpage/StartPageFixture.h"

namespace startpage_test {
namespace {

using zorvi::Node;
using zorvi::Vec2;

// The index of the first line of `log` holding `fragment`; -1 when none.
int lineIndex(const zorvi::LogCapture& log, const std::string& fragment) {
    // Only the first match counts, so a step that is logged again later keeps its earliest place.
    // Callers must treat -1 as a failure, because it is smaller than any real index.
    const std::vector<std::string> lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
}

class StartPageFreshTest : public StartPageTest {
protected:
    // Fails the test when the lists of this process were already downloaded.
    void SetUp() override {
        // A fatal failure during set-up makes googletest skip the test body, so a case run in a
        // used process fails here instead of going on without a download.
        StartPageTest::SetUp();
        ASSERT_FALSE(StartPageSerifManager::getInstance()->isExistData()) << "run this case in a process of its own";
    }

    // One list answers 404: the exit popup, no buttons, nothing after it, no per-frame work.
    void expectFailedListEndsTheApp(const char* failingPath, const char* laterRequest) {
        // The rule has no count, so a repeated request would fail too. An ASSERT in this helper
        // returns from the helper only, which is enough because the cases do nothing after calling
        // it.
        answerStatus(failingPath, 404);
        StartPageScene* page = enterStartPage();
        ASSERT_TRUE(framesUntil([] { return !takeoverPopups().empty(); }));
        // These extra frames give a second popup or a later request time to appear before the
        // counts are checked.
        frames(20);
        ASSERT_EQ(takeoverPopups().size(), 1u);
        TakeoverPopup* popup = takeoverPopups()[0];
        EXPECT_EQ(popup->getErrorType(), E_TAKEOVER_RESULT_CONNECTION_FAILED);
        EXPECT_FALSE(buttonsBuilt(page));
        EXPECT_EQ(log_.count(laterRequest), 0);
        // On a working page the same key press asks Java for the exit dialog within two frames, as
        // the back key case shows. Here five frames must bring nothing, and the popup's button is
        // the way out.
        director()->getKeypadDispatcher()->dispatchBackKey();
        frames(5);
        EXPECT_EQ(log_.count("CommonBridge::showAidExit"), 0) << "the per-frame check has stopped";
        tapNode(buttonShowing(popup, "Common/btn_ok_simple.png"));
        EXPECT_TRUE(director()->isEnded());
    }
    // A persisted transfer step runs first; the lists only once it has finished.
    void expectResumedFirst(int state, const std::string& call) {
        // The pending step has to be stored before the page is entered, since the page looks for
        // it on its way to the lists.
        settings()->setIntegerForKey("transfer_state", state);
        TakeoverUtils::setTransferId("id:pass");
        StartPageScene* page = enterStartPage();
        ASSERT_TRUE(framesUntil([&] { return !takeover_.calls.empty(); }));
        EXPECT_EQ(takeover_.calls, std::vector<std::string>{call});
        // The recorded request runs until `finish()`, so for these 60 frames the page has to wait
        // and must not start the list downloads.
        frames(60);
        EXPECT_EQ(log_.count("StartPageSerifManager::request"), 0);
        // The stored step is cleared before the request ends. In the other order the page could
        // find it still pending and start it a second time, and the last check expects a single
        // call.
        settings()->setIntegerForKey("transfer_state", 0);
        takeover_.finish();
        ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));
        EXPECT_EQ(log_.count("StartPageSerifManager::request"), 1);
        EXPECT_EQ(takeover_.calls.size(), 1u);
    }
};

TEST_F(StartPageFreshTest, FirstLaunchRunsInOrderAndOpensThePrivacyPopupOverFlashingButtons) {
    StartPageSerifData line;
    line.text = "a line";
    // The served list holds nothing but a comment line, so this is the one line on record. It
    // proves that the recommendation missing below is held back by the page and not just absent
    // for want of a line.
    StartPageSerifManager::getInstance()->addRecord(line);
    StartPageScene* page = enterStartPage();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->getChildByTag(StartPageScene::CONNECTING_TAG), nullptr);
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));

    const std::vector<std::string> steps = {"app conf get result: 0", "StartPageSerifManager::request",
                                            "SideStoryPickupManager::request", "ReviewMsgManager::request",
                                            "StartPageScene プライバシーポリシー表示", "createBtn()"};
    // Starting at -1 makes the first step fail as well when it is not logged: its index would be
    // -1, which is not greater than -1. Each later step must lie strictly after the one before it.
    int previous = -1;
    for (const std::string& step : steps) {
        const int at = lineIndex(log_, step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_EQ(page->getChildByTag(StartPageScene::CONNECTING_TAG), nullptr);
    EXPECT_EQ(page->getPageVersion(), 1);
    EXPECT_EQ(page->getPageDays(), 30);
    EXPECT_EQ(page->getChildByTag(StartPageScene::RECOMMEND_TAG), nullptr) << "no line before the first story";
    EXPECT_EQ(page->getChildByTag(StartPageScene::BG_TAG)->getChildByTag(StartPageScene::TAKEOVER_BTN_TAG), nullptr)
        << "the transfer-enable page answered 404";
    Node* start = startButton(page);
    ASSERT_NE(start, nullptr);
    // The button shows the privacy picture while the normal start picture is also present inside
    // it; the two together make the flashing. With valid consent only the normal one is there.
    EXPECT_NE(buttonShowing(start, "Common/zorviforeign_btn_gamestart_privacy.png"), nullptr);
    EXPECT_FALSE(spritesShowing(start, "Start/zorviforeign_btn_gamestart.png").empty()) << "the flashing hint";
    // The privacy popup is a child of the page itself, so the page's children are searched.
    const std::vector<TermsOfServicePopup*> privacy = [&] {
        std::vector<TermsOfServicePopup*> out;
        for (Node* child : page->getChildren())
            if (auto* popup = dynamic_cast<TermsOfServicePopup*>(child)) out.push_back(popup);
        return out;
    }();
    ASSERT_EQ(privacy.size(), 1u);
    EXPECT_TRUE(privacy[0]->isEnableStartBtn());
    EXPECT_TRUE(onScene<ImportantNoticePopup>().empty());
    // Without a line the buttons slide in at once: 1.2 s of delay and 1.5 s of move.
    frames(60 * 3);
    // At 60 frames a second 180 frames are 3 s, which is more than the 2.7 s of delay and move, so
    // this is the resting position. 320 is the middle of the 640 wide screen.
    EXPECT_EQ(start->getPosition(), Vec2(320, 110));
}

TEST_F(StartPageFreshTest, ValidConsentOpensTheNoticeAndTheButtonsFollowTheLinesMove) {
    // With this value the page shows the line; the first-launch case leaves it unset and sees
    // none.
    settings()->setIntegerForKey("install_state", 1);
    consentGiven(1);
    StartPageSerifData line;
    line.type = 1;
    // The line starts at x 700, outside the 640 wide screen, and moves 220 to the left within one
    // second at an unchanged height.
    line.s_pos[0] = 700;
    line.s_pos[1] = 300;
    line.e_pos[0] = 480;
    line.e_pos[1] = 300;
    line.time = 1.0f;
    line.text = "Read on";
    StartPageSerifManager::getInstance()->addRecord(line);
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));
    EXPECT_EQ(log_.count("プライバシーポリシー表示"), 0);
    Node* recommend = page->getChildByTag(StartPageScene::RECOMMEND_TAG);
    ASSERT_NE(recommend, nullptr);
    // Only a lower bound, because some frames of the move may already have run by the time the
    // buttons are seen.
    EXPECT_GT(recommend->getPosition().x, 600) << "it starts at the line's start";
    EXPECT_EQ(recommend->getPosition().y, 300);
    EXPECT_NE(buttonShowing(startButton(page), "Start/zorviforeign_btn_gamestart.png"), nullptr);
    EXPECT_EQ(spritesShowing(startButton(page), "zorviforeign_btn_gamestart.png").size(), 1u) << "no hint";
    frames(5);
    // The notice is a child of the page, like the privacy popup. While it is up `isFront` is
    // false, which keeps the page's own buttons from acting.
    bool notice = false;
    for (Node* child : page->getChildren()) notice = notice || dynamic_cast<ImportantNoticePopup*>(child);
    EXPECT_TRUE(notice);
    EXPECT_FALSE(StartPageScene::isFront);
    // Together with the 5 frames above this makes 67, about 1.12 s, so the one-second move is over
    // while the start button has not yet left its starting height.
    frames(62);
    EXPECT_EQ(recommend->getPosition(), Vec2(480, 300));
    EXPECT_EQ(startButton(page)->getPosition().y, -110) << "the start button waits for the line";
    frames(60 * 3);
    EXPECT_EQ(startButton(page)->getPosition(), Vec2(320, 110));
}

TEST_F(StartPageFreshTest, AnUnreportedTransferResultRunsBeforeTheLists) {
    expectResumedFirst(E_TAKEOVER_REQ_STATE_TRANSFER_RESULT, "transfer_result");
}

TEST_F(StartPageFreshTest, AnUnfinishedTransferRunsBeforeTheLists) {
    // The recorder puts "transfer " in front of the id it is given, so this text also proves that
    // the stored id was handed over unchanged.
    expectResumedFirst(E_TAKEOVER_REQ_STATE_TRANSFER, "transfer id:pass");
}

TEST_F(StartPageFreshTest, ARegisteredInstallIsCheckedOncePerVisit) {
    settings()->setBoolForKey("is_takeover_regist", true);
    consentGiven(1);  // the consent decision runs the recovery step once more
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([&] { return !takeover_.calls.empty(); }));
    // While the check runs, the lists must wait, just as they do for a resumed transfer.
    frames(30);
    EXPECT_EQ(log_.count("StartPageSerifManager::request"), 0);
    takeover_.finish();
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));
    // The recovery step runs at least three times in this visit, yet the registration check is
    // started once. Without that limit every pass would send it again.
    EXPECT_GE(log_.count("StartPageScene checkAndRecoveryTakeoverState"), 3);
    EXPECT_EQ(takeover_.calls, std::vector<std::string>{"check_regist"});
}

TEST_F(StartPageFreshTest, AFailedLineListShowsTheExitPopup) {
    // The second argument is whatever follows the failing list in the order lines, pickup, review,
    // buttons. For the review list that is `createBtn()`.
    expectFailedListEndsTheApp(kLinesPath, "SideStoryPickupManager::request");
}

TEST_F(StartPageFreshTest, AFailedPickupListShowsTheExitPopup) {
    expectFailedListEndsTheApp(kPickupPath, "ReviewMsgManager::request");
}

TEST_F(StartPageFreshTest, AFailedReviewListShowsTheExitPopup) {
    expectFailedListEndsTheApp(kReviewPath, "createBtn()");
}

TEST_F(StartPageFreshTest, AnOutdatedAppStopsAtTheUpdatePopup) {
    writeConfiguration(1000);
    // The fixture sets this to 1, which means nothing is left to clean. With 0 the clean-up is
    // due, so its absence from the log shows that the page really stopped before it.
    settings()->setIntegerForKey("already_reset_old_transfer_id", 0);
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([] { return !takeoverPopups().empty(); }));
    frames(60);
    ASSERT_EQ(takeoverPopups().size(), 1u);
    EXPECT_EQ(takeoverPopups()[0]->getErrorType(), E_TAKEOVER_RESULT_UPDATE_REQUIRED);
    EXPECT_EQ(log_.count("StartPageSerifManager::request"), 0);
    EXPECT_EQ(log_.count("checkAndRecoveryTakeoverState"), 0);
    EXPECT_EQ(log_.count("TakeoverUtils::resetOldIds"), 0) << "nothing else ran";
    EXPECT_FALSE(buttonsBuilt(page));
}

TEST_F(StartPageFreshTest, AFailedConfigurationOffersRetryAndGoesOnAfterIt) {
    // Only the first request fails; the retry then gets the configuration written during set-up.
    answerStatus(kConfigPath, 500, 1);
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([] { return !onScene<AppConfigErrorPopup>().empty(); }));
    frames(20);
    AppConfigErrorPopup* error = onScene<AppConfigErrorPopup>()[0];
    EXPECT_EQ(error->getErrorType(), E_APP_CONFIG_RESULT_DOWNLOAD_FAILED);
    EXPECT_EQ(log_.count("StartPageSerifManager::request"), 0);
    tapNode(buttonShowing(error, "Common/btn_retry.png"));
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));
    // One failed and one good result, so the button caused exactly one new attempt and the page
    // went on from there.
    EXPECT_EQ(log_.count("StartPageScene app conf get result: 1"), 1);
    EXPECT_EQ(log_.count("StartPageScene app conf get result: 0"), 1);
}

TEST_F(StartPageFreshTest, AFailedPrivacyPageEndsInTheExitPopupOnceTheListsAreDone) {
    // Consent is valid, so no popup would be needed, and still the page may not offer its buttons
    // without having read the privacy page.
    consentGiven(1);
    answerStatus(kPrivacyPath, 404);
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([] { return !takeoverPopups().empty(); }));
    // Checked before further frames run, so the answer of the last list must have been logged by
    // the time the popup appeared.
    EXPECT_GE(log_.count("ReviewMsgManager::onDownloadCallBack 200"), 1) << "the lists came first";
    frames(20);
    EXPECT_EQ(takeoverPopups()[0]->getErrorType(), E_TAKEOVER_RESULT_CONNECTION_FAILED);
    EXPECT_EQ(takeoverPopups().size(), 1u);
    EXPECT_FALSE(buttonsBuilt(page));
}

TEST_F(StartPageFreshTest, APageWithoutAVersionGetsItsButtons) {
    // Without a version the page reads 0. The recorded consent for version 1 covers that, so
    // nothing is asked.
    servers().writeFile(kPrivacyPath, "<html><!-- days=30 --></html>");
    consentGiven(1);
    StartPageScene* page = enterStartPage();
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(page); }));
    EXPECT_EQ(page->getPageVersion(), 0);
    EXPECT_EQ(log_.count("プライバシーポリシー表示"), 0);

    // With no consent on record a page without a version still asks for it.
    TermsOfServicePopup::setLastPrivacyPolicyVersion(0);
    // Consent time and period still stand from above; the recorded version alone has changed, and
    // 0 there means that no consent was given.
    StartPageScene* next = enterStartPage();
    ASSERT_TRUE(framesUntil([&] { return buttonsBuilt(next); }));
    // The log is not cleared between the visits, so this 1 is the total: none from the first page
    // and one from the second.
    EXPECT_EQ(log_.count("プライバシーポリシー表示"), 1);
}

TEST_F(StartPageFreshTest, AListAnswerAfterThePageHasGoneReachesNobody) {
    zorvi::StandInServers::Override rule;
    rule.path = std::string("/") + kLinesPath;
    rule.answer.kind = zorvi::StandInServers::Answer::Kind::Stall;
    // Half a second is long enough to replace the scene while the request is open, and the answer
    // still arrives with 200 afterwards.
    rule.answer.stallSeconds = 0.5;
    servers().servers().addOverride(rule);
    enterStartPage();
    ASSERT_TRUE(framesUntil([&] { return log_.contains("StartPageSerifManager::request"); }));
    runEmptyScene();
    frames(2);
    EXPECT_TRUE(onScene<StartPageScene>().empty());
    // The manager outlives the page and still receives its answer. The two counts below show that
    // it neither calls the page that has gone nor lets the chain go on to the next list.
    ASSERT_TRUE(framesUntil([&] { return log_.contains("StartPageSerifManager::onDownloadCallBack 200"); }));
    frames(5);
    EXPECT_EQ(log_.count("onStartPageSerifGetResult"), 0);
    EXPECT_EQ(log_.count("SideStoryPickupManager::request"), 0);
}

// --- cases that take the lists as they find them --------------------------------------------

class StartPageLaterTest : public StartPageTest {
protected:
    // A start page with its buttons built and the lists present, consent valid, the notice
    // answered as already seen, so that it closes unseen and the buttons act again.
    StartPageScene* readyPage() {
        // The consent matches the served page version 1, and the seen notice version 5 is above
        // the served 1, so neither popup stays open.
        consentGiven(1);
        ImportantNoticePopup::setLastNoticeVersion(5);
        StartPageScene* page = enterStartPage();
        // Built buttons alone are not enough, because clicks are ignored until `isFront` is true
        // again. EXPECT is used since an ASSERT cannot stand in a method that returns a value.
        EXPECT_TRUE(framesUntil([&] { return buttonsBuilt(page) && StartPageScene::isFront; }));
        return page;
    }
};

TEST_F(StartPageLaterTest, ComingBackFromTheTransferScreenGoesStraightToTheButtons) {
    // The transfer button exists only when this page can be fetched; set-up leaves it out, and the
    // first-launch case then finds no button.
    servers().writeFile(kTransferPath, "<html></html>");
    StartPageScene* page = readyPage();
    Node* transfer = page->getChildByTag(StartPageScene::BG_TAG)->getChildByTag(StartPageScene::TAKEOVER_BTN_TAG);
    ASSERT_NE(transfer, nullptr);
    // The button has to finish sliding in before its position is compared and tapped: 640 - 100 -
    // 10 gives x 530.
    frames(60 * 3);
    EXPECT_EQ(transfer->getPosition(), Vec2(640 - 100 - 10, 80));
    tapNode(buttonShowing(transfer, "Start/zorviforeign_btn_takeover.png"));
    finishFade();
    ASSERT_FALSE(onScene<TakeoverScene>().empty());

    // A request that runs keeps the player on the transfer screen, and the press is dropped.
    takeover_.running = E_TAKEOVER_REQ_STATE_REGIST;
    tapNode(buttonShowing(onScene<TakeoverScene>()[0], "Common/btn_back.png"));
    frames(5);
    // The request ends only after the press. Had the press been kept for later instead of dropped,
    // the 40 frames that follow would leave the screen.
    takeover_.finish();
    frames(40);
    ASSERT_FALSE(onScene<TakeoverScene>().empty());

    // From here on the log holds the way back only, so the downloads of the first visit do not
    // count below.
    log_.clear();
    tapNode(buttonShowing(onScene<TakeoverScene>()[0], "Common/btn_back.png"));
    finishFade();
    ASSERT_EQ(onScene<StartPageScene>().size(), 1u);
    EXPECT_EQ(onScene<StartPageScene>()[0]->getTag(), StartPageScene::TAG);
    ASSERT_TRUE(framesUntil([] { return buttonsBuilt(onScene<StartPageScene>()[0]); }));
    const int hidden = lineIndex(log_, "AdManager::hideAdmobFooter()");
    // Needed besides the comparison below, because a missing line gives -1 and would pass as being
    // smaller.
    EXPECT_GE(hidden, 0);
    EXPECT_LT(hidden, lineIndex(log_, "app conf get result")) << "the banners go on entering";
    // The fragment is part of the request line of all three list managers, so one count covers
    // them.
    EXPECT_EQ(log_.count("Manager::request"), 0) << "no list is downloaded again";
}

TEST_F(StartPageLaterTest, OnlyTheFirstSdkAnswerAfterSeveralStartsLeavesThePage) {
    StartPageScene* page = readyPage();
    // Takes the stored version back to 0, so that the 1 found after the press can only have been
    // written by the press.
    settings()->setIntegerForKey("last_privacy_policy_version_en", 0);
    page->onClickStart(nullptr);
    page->onClickStart(nullptr);
    EXPECT_EQ(StartPageScene::this_, page);
    EXPECT_EQ(settings()->getIntegerForKey("last_privacy_policy_version_en", 0), 1) << "consent recorded";
    EXPECT_EQ(settings()->getIntegerForKey("privacy_policy_consent_period_en", 0), 30);
    // Stands for one answer to each press. The calls themselves do not change the scene; the page
    // leaves in a following frame and clears `this_`, so the second answer has nothing to start.
    StartPageScene::onInitializedSDK();
    StartPageScene::onInitializedSDK();
    EXPECT_EQ(log_.count("transitionOpeningScene"), 0) << "not before the next frame";
    frames(2);
    EXPECT_EQ(log_.count("StartPageScene::transitionOpeningScene"), 1);
    EXPECT_EQ(StartPageScene::this_, nullptr);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    EXPECT_NE(dynamic_cast<OpeningScene*>(fade.layer), nullptr) << "the opening comes next";
}

TEST_F(StartPageLaterTest, AWaitingStartForgetsAPageThatIsGone) {
    StartPageScene* page = readyPage();
    page->onClickStart(nullptr);
    // The page goes while its SDK answer is outstanding. If `this_` kept pointing to it, the
    // answer below would reach a destroyed object.
    runEmptyScene();
    frames(3);
    EXPECT_EQ(StartPageScene::this_, nullptr);
    StartPageScene::onInitializedSDK();
    frames(3);
    EXPECT_EQ(log_.count("transitionOpeningScene"), 0);
}

TEST_F(StartPageLaterTest, VolumeButtonsCycleAndThePictureFollows) {
    StartPageScene* page = readyPage();
    // The buttons must be at rest, otherwise the position remembered below would change for
    // reasons other than the press.
    frames(60 * 3);
    struct Button {
        int tag;
        void (StartPageScene::*click)(zorvi::Ref*);
        const char* kind;
    };
    for (const Button& button : {Button{StartPageScene::SE_VOLUME_TAG, &StartPageScene::onClickVolumeSE, "se"},
                                 Button{StartPageScene::BGM_VOLUME_TAG, &StartPageScene::onClickVolumeBGM, "bgm"}}) {
        SCOPED_TRACE(button.kind);
        const Vec2 at = page->getChildByTag(button.tag)->getPosition();
        // Five presses go once round the four pictures and show the step from max back to mute.
        for (const char* step : {"mute", "1", "2", "max", "mute"}) {
            // Empties the record of played effects, so that the single one expected after the
            // press belongs to it.
            takeEffects();
            (page->*button.click)(nullptr);
            EXPECT_EQ(takeEffects().size(), 1u);
            // Looked up by tag after each press, since the old sprite may have been replaced; a
            // replacement must take over tag and position.
            auto* picture = dynamic_cast<zorvi::Sprite*>(page->getChildByTag(button.tag));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getPictureName(),
                      std::string("Sound/Volume/zorviforeign_") + button.kind + "_volume_" + step + ".png");
            EXPECT_EQ(picture->getPosition(), at);
        }
    }
}

TEST_F(StartPageLaterTest, ButtonsDoNothingWhileThePageIsNotInFront) {
    StartPageScene* page = readyPage();
    // Set only after `readyPage()`, which waits for the flag to be true and would not succeed
    // otherwise.
    StartPageScene::isFront = false;
    takeEffects();
    const std::string before =
        dynamic_cast<zorvi::Sprite*>(page->getChildByTag(StartPageScene::SE_VOLUME_TAG))->getPictureName();
    page->onClickVolumeSE(nullptr);
    page->onClickStart(nullptr);
    page->onClickContacts(nullptr);
    page->onBtnRecommendGame(nullptr);
    page->showTermsOfServicePopupForce(nullptr);
    EXPECT_TRUE(takeEffects().empty());
    // A start press that got through would have left the page waiting here for the SDK.
    EXPECT_EQ(StartPageScene::this_, nullptr);
    EXPECT_EQ(dynamic_cast<zorvi::Sprite*>(page->getChildByTag(StartPageScene::SE_VOLUME_TAG))->getPictureName(),
              before);
}

TEST_F(StartPageLaterTest, TheBackKeyAsksTheJavaSideForItsExitDialog) {
    readyPage();
    director()->getKeypadDispatcher()->dispatchBackKey();
    // The key is not answered inside the dispatch but by the page's per-frame check, so frames
    // must run before the count.
    frames(2);
    EXPECT_EQ(log_.count("CommonBridge::showAidExit"), 1);
}

}  // namespace
}  // namespace startpage_test
