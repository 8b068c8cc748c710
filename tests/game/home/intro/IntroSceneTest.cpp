// The name entry: the first run's reset and default name, the name's clean-up as editing ends,
// OK on both forms, and the way back.
#include <string>
#include <vector>

#include "Classes/foundation/PopupModalLayer.h"
#include "Classes/foundation/StoryTables.h"
#include "Classes/home/IntroScene.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/story/StoryScene.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "tests/game/home/intro/IntroFixture.h"

using namespace zorvi;

namespace {

// Types into the name entry's edit box, presses its buttons and checks the stored settings, the
// open popups and the started fade. The flag given to show picks the form: false is the first run,
// which resets the progress as it opens and goes on to the prologue at OK, and true is the name
// change, which keeps the progress and stays on screen. Settings a test wants as its starting
// point are therefore written before show. The helpers messages and pressOk search the running
// scene, so a form has to be shown before they are used.
constexpr const char* kTooLong = "The name was too long\nso part of it was removed";

class IntroSceneTest : public intro_test::IntroFixture {
protected:
    static IntroScene* show(bool fromMenu) {
        return IntroFixture::show<IntroScene>(IntroScene::scene(fromMenu), IntroScene::TAG);
    }
    // The texts of the message popups open in the running scene, in draw order.
    static std::vector<std::string> messages() {
        frames(20);  // the pop-in puts the labels in place
        std::vector<std::string> out;
        director()->getRunningScene()->visitInDrawOrder([&](Node* node) {
            auto* popup = dynamic_cast<PopupModalLayer*>(node);
            // Popups without a message label are passed over, so the result holds texts of message
            // popups only and no null label is read.
            if (popup && popup->getMessageLabel()) out.push_back(popup->getMessageLabel()->getString());
        });
        return out;
    }
    // The two forms draw their OK button with different pictures. The helper taps the first one
    // found, so tests of either form can share it.
    static void pressOk() {
        for (const char* picture : {"Intro/btn_start.png", "Intro/btn_change_confirm.png"}) {
            if (CustomMenuItem* ok = buttonShowing(director()->getRunningScene(), picture)) {
                tapNode(ok);
                return;
            }
        }
        // Records the failure without ending the test, so the caller's later checks still run.
        ADD_FAILURE() << "no OK button";
    }
};

TEST_F(IntroSceneTest, EditingCleansAndCutsTheName) {
    struct Case {
        const char* typed;
        const char* kept;
        bool cutMessage;
    };
    // The limit is ten characters, not bytes: the first row has 30 bytes and stays whole, while
    // "abcdefghijk" has eleven characters and loses its k. Blanks, quotes and semicolons go from
    // both ends in whatever order they are mixed, but an apostrophe inside, as in "O'Neil", stays.
    // The three-byte sequence is dropped at the ends and becomes a plain space inside the name.
    const Case cases[] = {
        {"さくらさくらさくらさ", "さくらさくらさくらさ", false},  // ten characters of three bytes
        {"abcdefghijk", "abcdefghij", true},
        {"さくらさくらさくらさく", "さくらさくらさくらさ", true},
        {"\xE3\x80\x80Hana\xE3\x80\x80", "Hana", false},
        {"Ha\xE3\x80\x80na", "Ha na", false},
        {" \t'Mia';\" ", "Mia", false},
        {"O'Neil", "O'Neil", false},
        {"\"';;'\"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new form for each row replaces the scene, so a popup opened by an earlier row is not
        // counted again.
        IntroScene* intro = show(true);
        ASSERT_NE(intro, nullptr);
        ASSERT_NE(intro->getEditBox(), nullptr);
        intro->getEditBox()->typeText(c.typed);
        EXPECT_EQ(intro->getEditBox()->getText(), c.kept);
        const std::vector<std::string> shown = messages();
        // Comparing whole lists also catches an unwanted message. The last row trims to nothing
        // and still expects none, because an empty name is refused at OK and not while editing.
        EXPECT_EQ(shown, c.cutMessage ? std::vector<std::string>{kTooLong} : std::vector<std::string>{});
    }
}

TEST_F(IntroSceneTest, OkRefusesANameTrimmedToNothing) {
    settings()->setStringForKey("first_name", "Old");
    IntroScene* intro = show(true);
    ASSERT_NE(intro, nullptr);
    // Every character here is one that is trimmed at the ends, so nothing remains for OK to
    // accept.
    intro->getEditBox()->typeText("; \" ' ;");
    pressOk();
    EXPECT_EQ(messages(), std::vector<std::string>{"Please enter a name"});
    EXPECT_NE(director()->getRunningScene()->getChildByTag(IntroScene::EMPTY_NAME_POPUP_TAG), nullptr);
    // The old name survives, so the check for an empty name has to come before the store.
    EXPECT_EQ(settings()->getStringForKey("first_name", ""), "Old");
    EXPECT_EQ(countLines("IntroScene::onBtnEnter"), 1);
}

TEST_F(IntroSceneTest, FirstRunResetsTheProgressAndOffersAGivenName) {
    settings()->setIntegerForKey("select_character_id", 3);
    settings()->setStringForKey("first_name", "Old");
    settings()->setStringForKey("last_name", "Family");
    settings()->setIntegerForKey("album_old_tab", 2);
    settings()->setIntegerForKey("story_no_progress", 1);
    settings()->setIntegerForKey("ticket_num", 40);
    settings()->setIntegerForKey("heart_stock_num", 1);
    settings()->setIntegerForKey("temp_continue_login_days_update", 1);
    settings()->setStringForKey("temp_last_login_update_time", "2026/12/24");
    for (int chara = 0; chara < 4; ++chara) {
        const std::string n = std::to_string(chara);
        settings()->setStringForKey("story_progress_" + n, "7,1,2");
        for (const char* flag : {"super_happy", "happy", "normal"})
            settings()->setIntegerForKey(std::string("story_cleared_flag_") + flag + "_" + n, 1);
    }
    // The name change keeps every bit of it.
    IntroScene* change = show(true);
    // The name change opens first, on the filled settings, to show that it resets nothing. The
    // first run then opens on the same values, so the resets below can come only from that form.
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getEditBox()->getText(), "Old");
    EXPECT_EQ(settings()->getIntegerForKey("ticket_num", 0), 40);
    EXPECT_EQ(settings()->getStringForKey("story_progress_2", ""), "7,1,2");

    IntroScene* intro = show(false);
    ASSERT_NE(intro, nullptr);
    // The fallbacks, -1 and "x", differ from the expected values. A key that was merely deleted
    // would therefore fail: the reset has to write its values.
    EXPECT_EQ(settings()->getIntegerForKey("select_character_id", -1), 0);
    // The stored name is empty although the edit box already offers one; an offered name is not
    // saved by opening the form.
    EXPECT_EQ(settings()->getStringForKey("first_name", "x"), "");
    EXPECT_EQ(settings()->getStringForKey("last_name", "x"), "");
    EXPECT_EQ(settings()->getIntegerForKey("album_old_tab", -1), 0);
    EXPECT_EQ(settings()->getIntegerForKey("story_no_progress", -1), 0);
    // Tickets fall from 40 and hearts rise from 1, both to 5, so the reset sets a fixed amount and
    // neither tops up nor caps.
    EXPECT_EQ(settings()->getIntegerForKey("ticket_num", -1), 5);
    EXPECT_EQ(settings()->getIntegerForKey("heart_stock_num", -1), 5);
    EXPECT_EQ(settings()->getIntegerForKey("temp_continue_login_days_update", -1), 0);
    EXPECT_EQ(settings()->getStringForKey("temp_last_login_update_time", "x"), "");
    for (int chara = 0; chara < 4; ++chara) {
        const std::string n = std::to_string(chara);
        EXPECT_EQ(settings()->getStringForKey("story_progress_" + n, ""), "1,1,1") << chara;
        for (const char* flag : {"super_happy", "happy", "normal"})
            EXPECT_EQ(settings()->getIntegerForKey(std::string("story_cleared_flag_") + flag + "_" + n, -1), 0)
                << flag << " " << chara;
    }
    const std::string offered = intro->getEditBox()->getText();
    bool builtIn = false;
    // Which name is offered is not fixed, so any entry of the table will do, compared in its
    // localized form.
    for (const char* name : g_user_first_name)
        builtIn = builtIn || offered == LanguageManager::LocalizedString(name, "none");
    EXPECT_TRUE(builtIn) << offered;
    // An entry without a text would give the fallback "none" and could match in the loop above, so
    // that word is ruled out separately.
    EXPECT_NE(offered, "none");
    // The first run's button carries the tap hint; there is no way back but the exit dialog.
    EXPECT_EQ(spritesShowing(director()->getRunningScene(), "Intro/btn_start.png").size(), 2u);
    EXPECT_EQ(buttonShowing(director()->getRunningScene(), "Common/btn_to_top.png"), nullptr);
}

TEST_F(IntroSceneTest, FirstRunOkStoresTheNameAndStartsThePrologue) {
    IntroScene* intro = show(false);
    ASSERT_NE(intro, nullptr);
    intro->getEditBox()->typeText("Sakura");
    log_.clear();
    pressOk();
    const Fade fade = startedFade();
    auto* prologue = dynamic_cast<StoryScene*>(fade.layer);
    ASSERT_NE(prologue, nullptr);
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    // The prologue runs under id 4, outside the ids 0 to 3 whose progress the first run resets.
    EXPECT_EQ(prologue->getCharaId(), 4);
    EXPECT_EQ(prologue->getStoryType(), "main");
    EXPECT_EQ(prologue->getScenarioNum(), 1);
    // The name is already stored when the fade starts, before the prologue becomes the running
    // scene.
    EXPECT_EQ(settings()->getStringForKey("first_name", ""), "Sakura");
    EXPECT_EQ(countLines("AdManager::showAdmobHeader"), 1);
}

TEST_F(IntroSceneTest, NameChangeStaysAndConfirmsEachOk) {
    settings()->setStringForKey("story_progress_1", "5,1,3");
    IntroScene* intro = show(true);
    ASSERT_NE(intro, nullptr);
    for (const char* name : {"Mei", "Rin"}) {
        SCOPED_TRACE(name);
        intro->getEditBox()->typeText(name);
        pressOk();
        EXPECT_EQ(settings()->getStringForKey("first_name", ""), name);
        EXPECT_EQ(startedFade().layer, nullptr);
    }
    // Neither popup is closed in between, so both are still open here and the list has one entry
    // for each OK.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Your name has been changed", "Your name has been changed"}));
    EXPECT_EQ(settings()->getStringForKey("story_progress_1", ""), "5,1,3");
    Scene* running = director()->getRunningScene();
    // Compares with the pointer from show: the same layer is still in place, not one built anew.
    EXPECT_EQ(running->getChildByTag(IntroScene::TAG), intro);
}

TEST_F(IntroSceneTest, BackButtonOfTheNameChangeGoesToTheTitleOnce) {
    settings()->setIntegerForKey("select_typeof_story", E_MODE_MAIN);
    show(true);
    log_.clear();
    tapNode(buttonShowing(director()->getRunningScene(), "Common/btn_to_top.png"));
    director()->getKeypadDispatcher()->dispatchBackKey();
    expectOneFadeToMainTitle();
    // The button, then the key's handler and its notification.
    EXPECT_EQ(countLines("IntroScene::onBtnBack"), 3);
    // The handler ran three times but the ad call came once, so it belongs to the single leave and
    // not to each press.
    EXPECT_EQ(countLines("AdManager::setVisibleImobileTextPopup(0)"), 1);
}

TEST_F(IntroSceneTest, HostStartsBothForms) {
    SceneRegistry* registry = SceneRegistry::getInstance();
    for (bool fromMenu : {false, true}) {
        std::string error;
        Scene* scene = registry->create("intro", {fromMenu ? "1" : "0"}, error);
        ASSERT_NE(scene, nullptr) << error;
        auto* intro = dynamic_cast<IntroScene*>(scene->getChildByTag(IntroScene::TAG));
        ASSERT_NE(intro, nullptr);
        EXPECT_EQ(intro->isFromMenu(), fromMenu);
    }
    // No argument, a value that is no flag, and one argument too many. The first element spells
    // out the vector type because the list's type is deduced from it; the bare braces after it
    // could not supply one.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{}, {"2"}, {"1", "1"}}) {
        std::string error;
        EXPECT_EQ(registry->create("intro", bad, error), nullptr);
        EXPECT_EQ(error.rfind("intro: ", 0), 0u) << error;
    }
}

}  // namespace
