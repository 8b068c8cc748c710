// The opening: it waits for the movie's end and every picture pack, shows the loading view
// while packs come, and goes on to name entry on the first run or to the title later.
#include "Classes/foundation/AppConfigErrorPopup.h"
#include "Classes/home/IntroScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/transfer/DownloadConfirmPopup.h"
#include "engine/scene/ProgressTimer.h"
#include "Classes/foundation/EventUtils.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;
using firstrun_test::packListPath;

// Checks when the opening may leave for the next scene: the movie must have ended and the pack
// manager must count every pack as present, in whichever order the two come. The tests play both
// sides themselves, calling onOpeningMovieEnd for the player and queuePacks and packFinished for
// the download, then step single frames and read the loading view and the started fade. The movie
// flag is static and the pack manager, settings and answer rules are shared, so tests set them
// beforehand and put back what they change.
class OpeningTest : public FirstRunFixture {
protected:
    void SetUp() override {
        FirstRunFixture::SetUp();
        // A movie end left over from an earlier test would let the next opening leave at once.
        OpeningScene::isMovieEnd = false;
        settings()->setIntegerForKey("select_typeof_story", E_MODE_MAIN);
    }
    // The opening in movie mode while the pack list never answers in the test.
    OpeningScene* openWithListHeld(bool toTitle) {
        // While the list is held the manager stays in its checking status, so the progress moves
        // only by the test's own queuePacks and packFinished.
        answer(packListPath("en"), stalled(20));
        // The three flags are: on to the title, without the movie, and by the reload path.
        runScene(OpeningScene::scene(toTitle, false, false));
        return dynamic_cast<OpeningScene*>(runningLayer());
    }
    static std::string percentText(OpeningScene* opening) {
        return opening->getPercentLabel() ? opening->getPercentLabel()->getString() : "<none>";
    }
};

TEST_F(OpeningTest, WithEveryPackPresentItGoesOnInTheFirstFrameAfterTheMovieWithoutALoadingView) {
    struct Case {
        bool toTitle;
        const char* skipLine;
        bool (*expected)(Node* layer);
    };
    const Case cases[] = {
        {false, "isEnableSkip=0", [](Node* l) { auto* s = dynamic_cast<IntroScene*>(l); return s && !s->isFromMenu(); }},
        {true, "isEnableSkip=1",
         [](Node* l) { auto* s = dynamic_cast<TitleScene*>(l); return s && s->getEventId() == -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipLine);
        // The stored flag alone counts as every pack being present; the held list therefore does
        // not keep the opening waiting.
        settings()->setBoolForKey("key_dl_simage", true);
        log_.clear();
        OpeningScene* opening = openWithListHeld(c.toTitle);
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(countLines(std::string("CommonBridge::playOpeningMovie ") + c.skipLine), 1);
        EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_CHECK);  // the run goes on behind
        frames(30);
        EXPECT_EQ(runningLayer(), opening);  // the movie is still playing

        OpeningScene::onOpeningMovieEnd();
        // A single frame is enough for the opening to notice the movie's end, lower the static
        // flag again and start the fade.
        frame();
        EXPECT_EQ(opening->getChildByTag(OpeningScene::LOADING_TAG), nullptr);
        EXPECT_FALSE(OpeningScene::isMovieEnd);
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        EXPECT_TRUE(c.expected(fade.layer));
        finishFade();
        EXPECT_EQ(countLines("CommonBridge::stopOpeningMovie"), 1);
        // Each round adds the stalled rule again and starts a new request, so the old rule and the
        // held request are cleared away first.
        servers().clearOverrides();
        HttpClient::destroyInstance();
    }
}

TEST_F(OpeningTest, AMovieEndingAfterTheDownloadLeavesAtItsEnd) {
    settings()->setBoolForKey("key_dl_simage", false);
    runScene(OpeningScene::scene(true, false, false));
    auto* opening = dynamic_cast<OpeningScene*>(runningLayer());
    ASSERT_NE(opening, nullptr);
    // No rule is set here, so the server gives the fixture's empty pack list and the run finishes
    // with nothing to fetch.
    ASSERT_TRUE(untilListAnswered());
    EXPECT_TRUE(packs()->getDLFinished());
    // With the packs done, ten more frames change nothing: the movie's end is still missing.
    frames(10);
    EXPECT_EQ(runningLayer(), opening);
    OpeningScene::onOpeningMovieEnd();
    frame();
    EXPECT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    finishFade();
}

TEST_F(OpeningTest, TheLoadingViewFollowsThePacksAndShowsOneFullFrameBeforeLeaving) {
    settings()->setBoolForKey("key_dl_simage", false);
    OpeningScene* opening = openWithListHeld(false);
    ASSERT_NE(opening, nullptr);
    // With two packs queued each one is worth half the bar: 0 of 2 is 0, 1 of 2 is 50 and 2 of 2
    // is 100.
    packs()->queuePacks(2);
    frames(5);
    EXPECT_EQ(opening->getChildByTag(OpeningScene::LOADING_TAG), nullptr);  // not before the movie's end

    OpeningScene::onOpeningMovieEnd();
    frame();
    Node* view = opening->getChildByTag(OpeningScene::LOADING_TAG);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(spritesShowing(view, "Common/progress_base.png").empty());
    ASSERT_NE(opening->getProgressBar(), nullptr);
    EXPECT_EQ(opening->getProgressBar()->getPictureName(), "Common/progress_meter.png");
    EXPECT_FLOAT_EQ(opening->getProgressBar()->getPercentage(), 0);
    // The figure is looked for with its spaces, because the number of dots around it changes from
    // frame to frame.
    EXPECT_NE(percentText(opening).find(" 0.0% "), std::string::npos) << percentText(opening);
    EXPECT_EQ(opening->getStatusLabel()->getString(), "Checking...");

    packs()->packFinished();
    frame();
    EXPECT_FLOAT_EQ(opening->getProgressBar()->getPercentage(), 50);
    EXPECT_NE(percentText(opening).find(" 50.0% "), std::string::npos) << percentText(opening);

    packs()->packFinished();
    frame();  // every pack is there: the full bar, and nothing else this frame
    EXPECT_FLOAT_EQ(opening->getProgressBar()->getPercentage(), 100);
    EXPECT_EQ(percentText(opening), "100%");
    // Only the frame after the full bar takes the view away and starts the fade, so the 100% is
    // seen for one frame.
    frame();
    EXPECT_EQ(opening->getChildByTag(OpeningScene::LOADING_TAG), nullptr);
    EXPECT_NE(dynamic_cast<IntroScene*>(startedFade().layer), nullptr);
    finishFade();
}

TEST_F(OpeningTest, ThePercentageCarriesOneToSixDotsOnEachSideInTurn) {
    settings()->setBoolForKey("key_dl_simage", false);
    OpeningScene* opening = openWithListHeld(false);
    ASSERT_NE(opening, nullptr);
    // Two finished packs of five give 2 / 5 = 40.0%, which stays fixed while the dots change.
    packs()->queuePacks(5);
    packs()->packFinished();
    packs()->packFinished();
    OpeningScene::onOpeningMovieEnd();
    std::vector<std::size_t> dots;
    for (int i = 0; i < 12; ++i) {
        frame();
        const std::string text = percentText(opening);
        // The index of the first character that is not a dot is the number of dots on the left;
        // the same number must stand on the right.
        const std::size_t n = text.find_first_not_of('.');
        ASSERT_NE(n, std::string::npos);
        EXPECT_EQ(text, std::string(n, '.') + " 40.0% " + std::string(n, '.'));
        dots.push_back(n);
    }
    // Each frame adds a dot and six are followed by one: 3 % 6 + 1 = 4, but 6 % 6 + 1 = 1. Twelve
    // frames cover two turns, whatever number the first frame shows.
    for (std::size_t i = 1; i < dots.size(); ++i) EXPECT_EQ(dots[i], dots[i - 1] % 6 + 1) << i;
}

TEST_F(OpeningTest, WhileTheErrorPopupIsUpTheBarShowsNothing) {
    settings()->setBoolForKey("key_dl_simage", false);
    OpeningScene* opening = openWithListHeld(false);
    ASSERT_NE(opening, nullptr);
    packs()->queuePacks(2);
    packs()->packFinished();
    OpeningScene::onOpeningMovieEnd();
    frame();
    // The bar must stand at half first, or the 0 read later would prove nothing.
    ASSERT_FLOAT_EQ(opening->getProgressBar()->getPercentage(), 50);

    DownloadErrorPopup* popup = DownloadErrorPopup::create();  // as a failed pack shows it
    popup->setTextMessage("failed");
    popup->show();
    // The error status comes with the popup's content, so the pop-in has to be run through before
    // the status is checked.
    frames(20);
    ASSERT_EQ(packs()->getDLStatus(), E_DL_STATUS_ERROR);
    frame();
    // The error status overrides the count: one pack of two is still finished, yet the bar falls
    // to 0 and the text loses its dots and decimal.
    EXPECT_FLOAT_EQ(opening->getProgressBar()->getPercentage(), 0);
    EXPECT_EQ(percentText(opening), "  0%");
    frames(10);
    EXPECT_EQ(runningLayer(), opening);  // it waits
}

TEST_F(OpeningTest, WithoutTheMovieEveryPackIsFetchedAgainAndTheTitleFollows) {
    settings()->setBoolForKey("key_dl_simage", true);
    log_.clear();
    runScene(OpeningScene::scene(true, true, false));
    // Entering without the movie clears the stored flag at once; the fallback of true means that a
    // missing key would fail here.
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));
    EXPECT_TRUE(packs()->isForceDownload);
    EXPECT_EQ(countLines("CommonBridge::playOpeningMovie"), 0);
    EXPECT_EQ(countLines("initRectangle"), 0);
    ASSERT_TRUE(untilListAnswered());
    // There is no movie to wait for, so one frame after the answered list the opening leaves.
    frame();
    EXPECT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    finishFade();
    EXPECT_EQ(countLines("CommonBridge::stopOpeningMovie"), 0);
    packs()->isForceDownload = false;
}

TEST_F(OpeningTest, TheDownloadAgainConfirmationOpensTheOpeningWithoutTheMovieOrChangesNothing) {
    struct Case {
        const char* button;
        _e_se_ sound;
        bool opens;
    };
    for (const Case& c : {Case{"Common/btn_ok_simple.png", E_SE_OK, true}, Case{"Common/btn_cancel.png", E_SE_CANCEL, false}}) {
        SCOPED_TRACE(c.button);
        // Each round needs a fresh screen, since the OK round has replaced the running scene with
        // the opening.
        restartScreen();
        settings()->setBoolForKey("key_dl_simage", true);
        DownloadConfirmPopup* popup = DownloadConfirmPopup::create();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->popupHeight(), 452);
        EXPECT_FALSE(popup->withRectangleAD());
        popup->show();
        frames(20);
        EXPECT_EQ(textsIn(popup->getFrame()),
                  std::vector<std::string>{"The picture data will be\ndownloaded again.\nContinue?"});
        // Sounds made while the popup was coming in are dropped, leaving the tap's own for the
        // check.
        takeEffects();
        tapNode(buttonShowing(popup->getFrame(), c.button));
        EXPECT_EQ(takeEffects(), played(c.sound));
        const Fade fade = startedFade();
        EXPECT_TRUE(onScene<DownloadConfirmPopup>().empty());
        auto* opening = dynamic_cast<OpeningScene*>(fade.layer);
        if (c.opens) {
            ASSERT_NE(opening, nullptr);
            EXPECT_FLOAT_EQ(fade.duration, 0.5f);
            EXPECT_TRUE(opening->isToTitle());
            EXPECT_TRUE(opening->isNoMovie());
            finishFade();
            packs()->isForceDownload = false;
        } else {
            // Cancel starts no fade, so there is no incoming layer, and the stored flag keeps its
            // true.
            EXPECT_EQ(fade.layer, nullptr);
            EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
        }
        // The opening of the OK round may have a request on its way; it must not be answered
        // during the next round.
        HttpClient::destroyInstance();
    }
}

TEST_F(OpeningTest, TheReloadPathFetchesTheConfigurationAndTheReviewTextsBeforeTheForcedDownload) {
    const std::string conf = "/kelpnest/app/zorviforeign/conf/app_android.conf";
    const std::string review = "/kelpnest/app/zorviforeign/conf/en/review_msg.txt";
    zorvi::test::ServerFixture::shared().writeFile(review.substr(1), "0\tA sample review\n");
    // The configuration fails first, which stops the reload path at its error popup, before the
    // forced download.
    answer(conf, status(500));
    settings()->setBoolForKey("key_dl_simage", true);
    runScene(OpeningScene::scene(true, true, true));
    EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));
    // The stored flag is already cleared, but the forced run has to wait for the configuration and
    // the review texts.
    EXPECT_FALSE(packs()->isForceDownload);
    ASSERT_TRUE(framesUntil([] { return !onScene<AppConfigErrorPopup>().empty(); }));
    EXPECT_EQ(countLines("OpeningScene: app conf get result: 1"), 1);

    // The retry asks again; now the configuration and the review texts come.
    servers().clearOverrides();
    zorvi::test::ServerFixture::shared().writeFile(conf.substr(1), "{\"version\":{\"latest\":1}}");
    AppConfigErrorPopup* popup = onScene<AppConfigErrorPopup>().front();
    // The popup is on the scene already but still popping in; its button is tapped once that is
    // over.
    frames(20);
    tapNode(buttonShowing(popup->getFrame(), "Common/btn_retry.png"));
    // The forced run comes last on this path, so its flag turning true is the sign that the retry
    // got through.
    ASSERT_TRUE(framesUntil([] { return packs()->isForceDownload; }));
    EXPECT_EQ(countLines("OpeningScene::onReviewMsgGetResult(1)"), 1);
    ASSERT_TRUE(untilListAnswered());
    frame();
    EXPECT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    finishFade();
    packs()->isForceDownload = false;
}
