// The menu's entries, the profile choice, the profile screen and the way back to the title
// that the screens the menu opens share.
#include <string>
#include <vector>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/EventUtils.h"
#include "Classes/home/ContactScene.h"
#include "Classes/home/HowtoScene.h"
#include "Classes/home/IntroScene.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/MenuPopup.h"
#include "Classes/home/ProfileScene.h"
#include "Classes/home/ProfileSelectPopup.h"
#include "Classes/home/TitleScene.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Label.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

// Drives the menu popup, the profile choice and the screens behind them with taps and back keys,
// then reads the outcome from the started fade, the recorded effects, the log and the running
// scene. The helpers put a popup or scene on screen and let it settle, so that a test sees only
// what its own input caused. Screen changes are judged by the layer the fade leads to, which is
// read before finishFade() lets the next scene run. Several handlers only set a flag, so a frame
// has to pass after the input before the fade can be expected.
class MenuAndProfileTest : public HomeFixture {
protected:
    template <class Popup>
    Popup* open() {
        Popup* popup = Popup::create();
        EXPECT_NE(popup, nullptr);
        popup->show();
        // The frames let the popup settle before a tap, and the effects of opening are discarded
        // so that later checks see the button's sound alone.
        frames(20);
        takeEffects();
        return popup;
    }
    // Runs `scene` as the running scene, its enter transition over.
    static void runScene(Scene* scene) {
        // A fatal assertion returns from this helper only, so it keeps a null scene from the
        // director but does not end the calling test.
        ASSERT_NE(scene, nullptr);
        director()->replaceScene(scene);
        frames(2);
    }
    static Label* labelIn(Node* root) {
        Label* found = nullptr;
        root->visitInDrawOrder([&](Node* node) {
            // Each label found replaces the one before, so the result is the last in draw order,
            // or null when there is none.
            if (auto* label = dynamic_cast<Label*>(node)) found = label;
        });
        return found;
    }
};

TEST_F(MenuAndProfileTest, MenuEntriesLeadToTheirScreensWithTheOkSound) {
    struct Case {
        const char* picture;
        int tag;
        // Receives the layer the fade leads to. The casts yield null for another type, so a wrong
        // screen gives false rather than a crash.
        bool (*expected)(Node* layer);
    };
    // The tag and the type show which screen opened. The extra flags show that it opened in its
    // menu form and not in its first-run or prologue form.
    const Case cases[] = {
        {"zorviforeign_menu_name_change.png", IntroScene::TAG,
         [](Node* l) { auto* s = dynamic_cast<IntroScene*>(l); return s && s->isFromMenu(); }},
        {"zorviforeign_menu_howto.png", HowtoScene::TAG,
         [](Node* l) { auto* s = dynamic_cast<HowtoScene*>(l); return s && !s->isAfterPrologue(); }},
        {"zorviforeign_menu_lang_change.png", LangSelectScene::TAG,
         [](Node* l) { auto* s = dynamic_cast<LangSelectScene*>(l); return s && s->isFromMenu(); }},
        {"zorviforeign_menu_contact.png", ContactScene::TAG,
         [](Node* l) { return dynamic_cast<ContactScene*>(l) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MenuPopup* menu = open<MenuPopup>();
        EXPECT_EQ(menu->popupHeight(), 700);
        tapNode(buttonShowing(menu->getFrame(), c.picture));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        ASSERT_NE(fade.layer, nullptr);
        EXPECT_EQ(fade.layer->getTag(), c.tag);
        EXPECT_TRUE(c.expected(fade.layer));
        finishFade();
        // The next case opens its menu on an empty scene, with nothing left from the screen just
        // visited.
        runScene(Scene::create());
    }
}

TEST_F(MenuAndProfileTest, ProfileEntryFollowsTheHeroesTheLanguageOffers) {
    // Every language of the game offers four heroes: the choice opens and the menu closes.
    for (int language : {E_LANG_ENGLISH, E_LANG_FRENCH, E_LANG_GERMAN}) {
        SCOPED_TRACE(language);
        // The branch under test depends on this number, so a language with another count stops the
        // test here instead of failing in a confusing way further down.
        ASSERT_EQ(LanguageManager::getEnableCharaNum(language), 4);
        LanguageManager::setSelectedLanguage(language);
        MenuPopup* menu = open<MenuPopup>();
        tapNode(buttonShowing(menu->getFrame(), "zorviforeign_menu_chara_prof.png"));
        EXPECT_EQ(takeEffects(), played(E_SE_OK));
        // The menu leaves and the choice is counted only after a frame has run.
        frame();
        EXPECT_TRUE(onScene<MenuPopup>().empty());
        ASSERT_EQ(onScene<ProfileSelectPopup>().size(), 1u);
        // Dismissed so that the next language again finds exactly one choice on the scene.
        onScene<ProfileSelectPopup>().front()->dismiss();
        frame();
    }
    // A code offering one hero (none of the three shipped ones) goes to hero 0's profile.
    ASSERT_EQ(LanguageManager::getEnableCharaNum(1), 0);
    // For code 1 the count is 0, and the entry then fades straight to a profile instead of opening
    // the choice.
    LanguageManager::setSelectedLanguage(1);
    MenuPopup* menu = open<MenuPopup>();
    // Called directly, so this case does not depend on finding the entry's picture under language
    // code 1.
    menu->onClickBtnProfile(nullptr);
    const Fade fade = startedFade();
    auto* profile = dynamic_cast<ProfileScene*>(fade.layer);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getCharaId(), 0);
    EXPECT_TRUE(onScene<ProfileSelectPopup>().empty());
}

TEST_F(MenuAndProfileTest, MenuFooterShowsTheVersionAndCloseOnlyCloses) {
    MenuPopup* menu = open<MenuPopup>();
    Label* footer = labelIn(menu->getFrame());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->getString(), "Version " + std::to_string(CommonBridge::getVersionCode()));
    EXPECT_EQ(MenuPopup::versionText(), footer->getString());
    EXPECT_EQ(buttonsIn(menu->getFrame()).size(), 6u);  // five entries and the close button
    tapNode(buttonShowing(menu->getFrame(), "btn_x_close"));
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    // Closing must not lead to another screen, unlike the entries, which all end in a fade or a
    // further popup.
    EXPECT_EQ(startedFade().layer, nullptr);
    EXPECT_TRUE(onScene<MenuPopup>().empty());
}

TEST_F(MenuAndProfileTest, ProfileChoiceOffersFourHeroesAndOpensTheTappedOne) {
    ProfileSelectPopup* choice = open<ProfileSelectPopup>();
    EXPECT_EQ(choice->popupHeight(), 608);
    EXPECT_EQ(buttonsIn(choice->getFrame()).size(), 5u);
    // The pictures are numbered from 1 and the heroes from 0, so picture 3 must open the profile
    // of hero 2.
    tapNode(buttonShowing(choice->getFrame(), "chara_select_3.png"));
    EXPECT_EQ(takeEffects(), played(E_SE_OK));
    const Fade fade = startedFade();
    EXPECT_FLOAT_EQ(fade.duration, 0.5f);
    auto* profile = dynamic_cast<ProfileScene*>(fade.layer);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getTag(), ProfileScene::TAG);
    EXPECT_EQ(profile->getCharaId(), 2);
}

TEST_F(MenuAndProfileTest, ProfileShowsTheHeroesPictureAboveTheBackButton) {
    struct Case {
        int chara;
        const char* picture;
    };
    // Heroes 0 and 3 are the two ends of the accepted range. The ids just outside it, -1 and 4,
    // are refused below.
    for (const Case& c : {Case{0, "Profile/profile_teppei.jpg"}, Case{3, "Profile/profile_naomi.jpg"}}) {
        Scene* scene = ProfileScene::scene(c.chara);
        ASSERT_NE(scene, nullptr);
        const auto pictures = spritesShowing(scene, c.picture);
        ASSERT_EQ(pictures.size(), 1u);
        const Sprite* picture = pictures.front();
        // The position is taken as the picture's centre, so half the height is subtracted: a
        // picture 900 high centred at 644 would have its lower edge at 644 - 450 = 194.
        EXPECT_FLOAT_EQ(picture->getPositionY() - picture->getContentSize().height / 2, 194);  // lower edge
        CustomMenuItem* back = buttonShowing(scene, "Common/btn_to_top.png");
        ASSERT_NE(back, nullptr);
        // 320 is half of the 640 point window width, so the button is centred across the screen.
        EXPECT_EQ(centreOf(back), Vec2(320, 147));
    }
    EXPECT_EQ(ProfileScene::scene(4), nullptr);  // the prologue has no profile
    EXPECT_EQ(ProfileScene::scene(-1), nullptr);
}

// Key and button in one frame go back once; the title is the one of the current mode.
TEST_F(MenuAndProfileTest, ProfileGoesBackOnceToTheTitleOfTheMode) {
    struct Case {
        int typeofStory;
        int titleEvent;
    };
    // The event id stays stored in both cases. Main mode has to ignore it and give a title with
    // event -1, while event mode has to use it.
    settings()->setIntegerForKey("select_event_id", E_EVENT_ID_APRIL);
    for (const Case& c : {Case{E_MODE_MAIN, -1}, Case{E_MODE_EVENT, E_EVENT_ID_APRIL}}) {
        SCOPED_TRACE(c.typeofStory);
        settings()->setIntegerForKey("select_typeof_story", c.typeofStory);
        runScene(ProfileScene::scene(1));
        // Cleared once the screen is up, so the counts below cover only the key, the tap and what
        // follows from them.
        log_.clear();
        director()->getKeypadDispatcher()->dispatchBackKey();  // the engine key and the notice
        tapNode(buttonShowing(director()->getRunningScene(), "Common/btn_to_top.png"));
        frame();  // the screen's update acts on the flag
        const Fade fade = startedFade();
        auto* title = dynamic_cast<TitleScene*>(fade.layer);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getEventId(), c.titleEvent);
        // The fade runs to its end before the lines are counted, so a second title made while it
        // was running would be noticed too.
        finishFade();
        EXPECT_EQ(countLines("TitleScene::scene("), 1);
        // The back key reaches the handler twice, as engine key and as notice, and the tap once: 2
        // + 1 = 3 calls, yet only one title is made.
        EXPECT_EQ(countLines("ProfileScene::onBtnBack"), 3);
        EXPECT_TRUE(takeEffects().empty());  // the back button has no sound
    }
}

// The screens the menu opens come back to the title by the back key; the first-run forms of
// name entry and language choice open the exit dialog instead.
TEST_F(MenuAndProfileTest, MenuScreensGoBackToTheTitleByTheBackKey) {
    struct Case {
        const char* name;
        // A function rather than a finished scene, so each screen is built only when its turn
        // comes, after the mode below has been stored.
        Scene* (*make)();
        bool toTitle;
    };
    const Case cases[] = {
        {"name entry", [] { return IntroScene::scene(true); }, true},
        {"how-to", [] { return HowtoScene::scene(false); }, true},
        {"language", [] { return LangSelectScene::scene(true); }, true},
        {"contact", [] { return ContactScene::scene(); }, true},
        {"first-run name entry", [] { return IntroScene::scene(false); }, false},
        {"first-run language", [] { return LangSelectScene::scene(false); }, false},
    };
    // Main mode is what makes -1 the expected event of the title.
    settings()->setIntegerForKey("select_typeof_story", E_MODE_MAIN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runScene(c.make());
        log_.clear();
        director()->getKeypadDispatcher()->dispatchBackKey();
        frame();  // the screen's update acts on the flag
        const Fade fade = startedFade();
        if (c.toTitle) {
            auto* title = dynamic_cast<TitleScene*>(fade.layer);
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->getEventId(), -1);
            finishFade();
        } else {
            // The first-run forms have no title to return to, so no fade may start and the exit
            // dialog is asked for exactly once.
            EXPECT_EQ(fade.layer, nullptr);
            EXPECT_EQ(countLines("showAidExit"), 1);
        }
    }
}

TEST_F(MenuAndProfileTest, HowtoAndContactGoBackByTheirButtonToo) {
    // Each lambda has a type of its own. The unary plus turns both into the same plain function
    // pointer, which lets the braced list have a single element type.
    for (Scene* (*make)() : {+[] { return HowtoScene::scene(false); }, +[] { return ContactScene::scene(); }}) {
        runScene(make());
        tapNode(buttonShowing(director()->getRunningScene(), "Common/btn_to_top.png"));
        frame();
        EXPECT_NE(dynamic_cast<TitleScene*>(startedFade().layer), nullptr);
        finishFade();
    }
}

TEST_F(MenuAndProfileTest, HostStartsTheProfileOfAHero) {
    SceneRegistry* registry = SceneRegistry::getInstance();
    std::string error;
    Scene* scene = registry->create("profile", {"2"}, error);
    ASSERT_NE(scene, nullptr) << error;
    // create() returns the scene, and the profile is a child of it, found by its tag.
    auto* profile = dynamic_cast<ProfileScene*>(scene->getChildByTag(ProfileScene::TAG));
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getCharaId(), 2);
    // An id out of range, no argument, a non-number and one argument too many. The first is
    // spelled out as a vector because the list's element type is deduced from it.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"4"}, {}, {"x"}, {"1", "2"}}) {
        // Emptied each time, so every refusal has to write its own message.
        error.clear();
        EXPECT_EQ(registry->create("profile", bad, error), nullptr);
        // rfind with position 0 matches only at the start, so the message must begin with the
        // screen's name.
        EXPECT_EQ(error.rfind("profile: ", 0), 0u) << error;
    }
}
