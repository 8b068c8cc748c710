// The language screen and its popups: a choice from the Java side asks for confirmation, the
// language-set popup applies it and leads on by where the screen was opened from.
#include "Classes/home/LangChangeFinishPopup.h"
#include "Classes/home/LangChangePopup.h"
#include "Classes/home/LangChangeRestartPopup.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/StartPageScene.h"
#include "Classes/home/TitleScene.h"
#include "Classes/foundation/EventUtils.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;

// Drives the language screen through its popups, from a choice made as the Java side makes it to
// the scene or restart that follows. The tests open the screen, send a language code, wait for the
// popup to pop in and tap its button by picture; the result is read from the stored settings, the
// log lines, the sounds and the fade that has started. Settings, selected language and pack
// manager are shared state, so the starting values are set before the screen opens.
class LanguageTest : public FirstRunFixture {
protected:
    void SetUp() override {
        FirstRunFixture::SetUp();
        settings()->setIntegerForKey("select_typeof_story", E_MODE_MAIN);
        // Both hero ids start away from 0, so expectHeroesReset can tell a real reset, and the
        // cancel test can read the 2 back unchanged.
        settings()->setIntegerForKey("select_character_id", 2);
        settings()->setIntegerForKey("select_event_character_id", 3);
        // Being static, this outlives the screen and the test, so it is lowered before a new
        // screen is built.
        LangSelectScene::req_update_lang = false;
    }

    // The screen of `fromMenu`, a choice of `code` from the Java side, and the popups' answers
    // so far; the popup of type P on the scene once it has popped in.
    void openScreen(bool fromMenu) {
        runScene(LangSelectScene::scene(fromMenu));
        // Drops the sounds made so far; the later checks then see only those of the taps.
        takeEffects();
    }
    // Twenty frames let the pop-in finish before the popup is looked for. Two popups fail the
    // count but still give the first; none gives null, which tapIn reports.
    template <class P>
    static P* shownPopup() {
        frames(20);
        const std::vector<P*> popups = onScene<P>();
        EXPECT_EQ(popups.size(), 1u);
        return popups.empty() ? nullptr : popups.front();
    }
    static void choose(int code) {
        LangSelectScene::onSelectedLang(code);
        frame();
    }
    static void tapIn(BasePopup* popup, const char* picture) {
        // A failed ASSERT leaves only this helper, not the test that called it, so later steps
        // still run after a missing popup or button.
        ASSERT_NE(popup, nullptr);
        CustomMenuItem* button = buttonShowing(popup->getFrame(), picture);
        ASSERT_NE(button, nullptr) << picture;
        tapNode(button);
    }
    // Choose `code`, OK in the confirmation, OK in the language-set popup.
    void chooseAndConfirm(int code) {
        choose(code);
        tapIn(shownPopup<LangChangePopup>(), "Common/btn_ok_simple.png");
        // Taking the sounds also empties the record, so the check after the second popup sees one
        // OK sound and not two.
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        tapIn(shownPopup<LangChangeFinishPopup>(), "Common/btn_ok_simple.png");
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
    }
    static void expectHeroesReset() {
        // The fallback of -1 makes a missing key fail too: only a stored 0 passes.
        EXPECT_EQ(settings()->getIntegerForKey("select_character_id", -1), 0);
        EXPECT_EQ(settings()->getIntegerForKey("select_event_character_id", -1), 0);
    }
};

TEST_F(LanguageTest, FirstRunFrenchOkOkSetsTheLanguageAndOpensTheStartPage) {
    openScreen(false);
    EXPECT_EQ(countLines("CommonBridge::showSelectLangListView"), 1);
    choose(E_LANG_FRENCH);
    LangChangePopup* confirm = shownPopup<LangChangePopup>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(textsIn(confirm->getFrame()), std::vector<std::string>{"Set the language to\nFrançais?"});
    tapIn(confirm, "Common/btn_ok_simple.png");
    // The heroes are already reset by the OK in the confirmation, before the language-set popup
    // has been answered.
    expectHeroesReset();
    LangChangeFinishPopup* done = shownPopup<LangChangeFinishPopup>();
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(textsIn(done->getFrame()), std::vector<std::string>{"The language is now\nFrançais."});
    tapIn(done, "Common/btn_ok_simple.png");

    EXPECT_EQ(settings()->getIntegerForKey("selected_language", -1), E_LANG_FRENCH);
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_FRENCH);
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    ASSERT_NE(fade.layer, nullptr);
    EXPECT_EQ(fade.layer->getTag(), StartPageScene::TAG);
    EXPECT_TRUE(onScene<LangChangeFinishPopup>().empty());
    finishFade();
}

TEST_F(LanguageTest, FromTheMenuTheLanguageInForceReturnsToTheTitle) {
    openScreen(true);
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(1)"), 1);
    choose(E_LANG_ENGLISH);
    LangChangePopup* confirm = shownPopup<LangChangePopup>();
    ASSERT_NE(confirm, nullptr);
    // From the menu the confirmation carries an extra note about the pictures, even for the
    // language already in force; the first-run text above ends at the question.
    EXPECT_EQ(textsIn(confirm->getFrame()),
              std::vector<std::string>{"Set the language to\nEnglish?\n*Once it is set, the pictures\nare downloaded again."});
    tapIn(confirm, "Common/btn_ok_simple.png");
    tapIn(shownPopup<LangChangeFinishPopup>(), "Common/btn_ok_simple.png");
    expectHeroesReset();
    EXPECT_EQ(settings()->getIntegerForKey("selected_language", -1), E_LANG_ENGLISH);
    auto* title = dynamic_cast<TitleScene*>(startedFade().layer);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getEventId(), -1);
    // This is the line resetOldData logs. Its absence shows that choosing the language in force
    // leaves the old packs alone.
    EXPECT_EQ(countLines("全部素材のzipファイルを削除"), 0);
    finishFade();
}

TEST_F(LanguageTest, FromTheMenuGermanFollowsTheRecordedPrivacyVersion) {
    struct Case {
        int version;
        bool restart;
    };
    // With version 0 recorded, German drops the packs and asks for a restart; with 2 it goes
    // straight to the opening, without the movie and bound for the title.
    for (const Case& c : {Case{0, true}, Case{2, false}}) {
        SCOPED_TRACE(c.version);
        // The first round leaves German selected, so each round goes back to English; otherwise
        // the second would choose the language already in force.
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        settings()->setIntegerForKey("last_privacy_policy_version_de", c.version);
        log_.clear();
        openScreen(true);
        chooseAndConfirm(E_LANG_GERMAN);
        expectHeroesReset();
        EXPECT_EQ(settings()->getIntegerForKey("selected_language", -1), E_LANG_GERMAN);
        if (c.restart) {
            EXPECT_EQ(countLines("全部素材のzipファイルを削除"), 1);
            LangChangeRestartPopup* restart = shownPopup<LangChangeRestartPopup>();
            ASSERT_NE(restart, nullptr);
            EXPECT_EQ(countLines("LangChangeRestartPopup::setPopupContent()"), 1);
            // Showing the restart popup does not end the director; its OK does.
            EXPECT_FALSE(director()->isEnded());
            tapIn(restart, "Common/btn_ok_simple.png");
            EXPECT_EQ(takeEffects(), played(E_SE_OK));
            EXPECT_TRUE(director()->isEnded());
            frame();
            EXPECT_TRUE(onScene<LangChangeRestartPopup>().empty());
        } else {
            EXPECT_EQ(countLines("全部素材のzipファイルを削除"), 0);
            auto* opening = dynamic_cast<OpeningScene*>(startedFade().layer);
            ASSERT_NE(opening, nullptr);
            EXPECT_TRUE(opening->isToTitle());
            EXPECT_TRUE(opening->isNoMovie());
            finishFade();
            // The flag sits on the shared manager and would reach later tests if left raised by
            // the opening.
            packs()->isForceDownload = false;
        }
        HttpClient::destroyInstance();
        // The restart round leaves the director ended, so it is reset and the screen built anew
        // before the next round; requests still under way are dropped first.
        director()->reset();
        restartScreen();
    }
}

TEST_F(LanguageTest, CancelOnTheFirstRunBuildsTheScreenAgainAndShowsTheListAgain) {
    openScreen(false);
    choose(E_LANG_GERMAN);
    // Opening the screen has already logged the list view once. With the log emptied here, the
    // count of 1 below can only come from the rebuilt screen.
    log_.clear();
    tapIn(shownPopup<LangChangePopup>(), "Common/btn_cancel.png");
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_EQ(settings()->getIntegerForKey("select_character_id", -1), 2);  // nothing changed
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.3f);
    auto* again = dynamic_cast<LangSelectScene*>(fade.layer);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isFromMenu());
    EXPECT_EQ(countLines("CommonBridge::showSelectLangListView"), 1);
    finishFade();
    EXPECT_EQ(runningLayer(), again);
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_ENGLISH);
}

TEST_F(LanguageTest, CancelFromTheMenuReturnsToTheTitle) {
    openScreen(true);
    choose(E_LANG_FRENCH);
    tapIn(shownPopup<LangChangePopup>(), "Common/btn_cancel.png");
    EXPECT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
    finishFade();
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_ENGLISH);
}

TEST_F(LanguageTest, EachChoiceOpensOneConfirmationAndOneMadeBeforeTheScreenOpensNone) {
    // A choice without a screen is dropped, not kept: twenty frames after the screen opens there
    // is still no popup.
    LangSelectScene::onSelectedLang(E_LANG_FRENCH);  // no screen yet
    openScreen(false);
    frames(20);
    EXPECT_TRUE(onScene<LangChangePopup>().empty());
    choose(E_LANG_GERMAN);
    frames(5);
    const std::vector<LangChangePopup*> popups = onScene<LangChangePopup>();
    ASSERT_EQ(popups.size(), 1u);
    // The code is that of the second choice, so nothing of the earlier French one was left behind.
    EXPECT_EQ(popups.front()->getLangCode(), E_LANG_GERMAN);
}
