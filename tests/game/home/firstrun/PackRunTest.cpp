// The picture-pack manager's run as it goes until the pack download exists: the language's
// pack list is asked for, an answered list ends the run, a failed one shows the error popup
// whose retry runs again.
#include "Classes/foundation/LanguageManager.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;
using firstrun_test::packListPath;

class PackRunTest : public FirstRunFixture {
protected:
    void SetUp() override {
        FirstRunFixture::SetUp();
        // The manager is kept between tests, so a forced run or an error status of an earlier one
        // would otherwise carry over.
        packs()->isForceDownload = false;
        packs()->setDLStatus(E_DL_STATUS_NONE);
    }
};

TEST_F(PackRunTest, TheListOfTheSelectedLanguageIsAskedFor) {
    struct Case {
        int code;
        const char* folder;
    };
    for (const Case& c : {Case{E_LANG_ENGLISH, "en"}, Case{E_LANG_FRENCH, "fr"}, Case{E_LANG_GERMAN, "de"}}) {
        SCOPED_TRACE(c.folder);
        LanguageManager::setSelectedLanguage(c.code);
        // The address is worked out from the language selected at the time of the call, so it
        // follows each change without a new manager.
        EXPECT_EQ(SImageDLManager::getListUrl(), std::string("https://cdn.quorvel.invalid") + packListPath(c.folder));
    }
}

TEST_F(PackRunTest, AnAnsweredListEndsTheRunFinished) {
    settings()->setBoolForKey("key_dl_simage", false);
    // Starting from 60 shows that the 300 read below was set by downloadData itself.
    HttpClient::getInstance()->setTimeoutForRead(60);
    packs()->downloadData();
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_CHECK);
    EXPECT_EQ(packs()->getStatusString(), "Checking...");
    EXPECT_FALSE(packs()->getDLFinished());  // a run does not clear it, nor set it before the answer
    EXPECT_EQ(HttpClient::getInstance()->getTimeoutForRead(), 300);

    ASSERT_TRUE(untilListAnswered());
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
    EXPECT_FALSE(packs()->isDownloading());
    // The served list names no packs, so the run finishes with nothing counted as queued or done.
    EXPECT_EQ(packs()->getAllDownloadNum(), 0u);
    EXPECT_EQ(packs()->getDownloadCount(), 0u);
    EXPECT_TRUE(onScene<DownloadErrorPopup>().empty());
}

TEST_F(PackRunTest, AForcedRunClearsTheFlagAtOnceAndFinishesOnTheAnswer) {
    settings()->setBoolForKey("key_dl_simage", true);
    packs()->forceDownload();
    EXPECT_TRUE(packs()->isForceDownload);
    // A forced run clears the stored flag before any answer, where a plain run leaves it as it
    // was; the answer sets it again.
    EXPECT_FALSE(packs()->getDLFinished());
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_CHECK);
    ASSERT_TRUE(untilListAnswered());
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
    EXPECT_TRUE(packs()->getDLFinished());
    EXPECT_TRUE(packs()->isForceDownload);  // kept until the opening clears it
}

TEST_F(PackRunTest, AFailedListShowsTheErrorPopupWhoseRetryRunsAgain) {
    struct Case {
        const char* name;
        StandInServers::Answer answer;
        std::string text;
    };
    // A closed connection has no status and gives the network text with (1); an answered failure
    // puts its status behind the same 1, so 500 reads 1-500.
    const Case cases[] = {
        {"no answer", closed(), "Download failed.\nCheck your internet connection\nand try again.(1)"},
        {"status 500", status(500), "A communication error occurred.\n(ErrorCode:1-500)"},
        {"status 404", status(404), "A communication error occurred.\n(ErrorCode:1-404)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartScreen();
        servers().clearOverrides();
        answer(packListPath("en"), c.answer);
        // The flag starts true so that the failure can be seen to clear it.
        settings()->setBoolForKey("key_dl_simage", true);
        packs()->downloadData();
        ASSERT_TRUE(untilListAnswered());
        // The failure itself sets the status to none; the error status follows only when the
        // popup's content is built during the pop-in.
        EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_NONE);
        EXPECT_FALSE(settings()->getBoolForKey("key_dl_simage", true));

        const std::vector<DownloadErrorPopup*> popups = onScene<DownloadErrorPopup>();
        ASSERT_EQ(popups.size(), 1u);
        DownloadErrorPopup* popup = popups.front();
        EXPECT_EQ(popup->getTextMessage(), c.text);
        EXPECT_EQ(popup->popupHeight(), 336);
        EXPECT_FALSE(popup->withRectangleAD());
        frames(20);  // the pop-in; the content sets the error status
        EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_ERROR);
        EXPECT_EQ(textsIn(popup->getFrame()), std::vector<std::string>{c.text});

        // The failing rule must go before the tap, because the retry sends its request at once and
        // should meet the fixture's empty list.
        servers().clearOverrides();
        tapNode(buttonShowing(popup->getFrame(), "Common/btn_retry.png"));
        EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
        EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_CHECK);
        ASSERT_TRUE(untilListAnswered());
        EXPECT_TRUE(onScene<DownloadErrorPopup>().empty());
        EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_FINISHED);
        EXPECT_TRUE(settings()->getBoolForKey("key_dl_simage", false));
    }
}

TEST_F(PackRunTest, AnErrorPopupWithoutTextShowsTheNetworkText) {
    DownloadErrorPopup* popup = DownloadErrorPopup::create();
    ASSERT_NE(popup, nullptr);
    popup->show();
    frames(20);
    // A popup given no message falls back to the network text, without a number in brackets at its
    // end.
    EXPECT_EQ(textsIn(popup->getFrame()),
              std::vector<std::string>{"Download failed.\nCheck your internet connection\nand try again."});
}

TEST_F(PackRunTest, AFailureDuringASceneChangeShowsItsPopupOnTheIncomingScene) {
    answer(packListPath("en"), status(500));
    Scene* next = Scene::create();
    director()->replaceScene(TransitionFade::create(2.0f, next));
    // This frame gets the fade going, so the failure arrives while the transition is the running
    // scene and not the incoming one.
    frame();
    packs()->downloadData();
    ASSERT_TRUE(untilListAnswered());
    ASSERT_NE(director()->getRunningScene(), next);  // still fading
    // These frames carry the fade past its two seconds and give the popup time to build its
    // content, which sets the error status.
    frames(130);
    ASSERT_EQ(director()->getRunningScene(), next);
    int popups = 0;
    // Each comparison adds 1 or 0, counting the popups directly under the incoming scene: it was
    // neither lost with the transition nor shown twice.
    for (Node* child : next->getChildren()) popups += dynamic_cast<DownloadErrorPopup*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(packs()->getDLStatus(), E_DL_STATUS_ERROR);
}
