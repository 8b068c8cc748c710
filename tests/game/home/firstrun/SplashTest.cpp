// The splash: its picture, the hand-over one second after its enter transition to the
// language choice or the start page, and a second hand-over that does nothing.
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/SplashScene.h"
#include "Classes/home/StartPageScene.h"
#include "engine/scene/Sprite.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;

// Steps the splash frame by frame and inspects the fade it starts. The first test sets a language
// state, builds and runs the scene, then checks which layer the fade leads to, once for each row.
// The second calls nextScene twice by hand and counts log lines to show that a single hand-over
// took place.
class SplashTest : public FirstRunFixture {};

TEST_F(SplashTest, OneSecondAfterEnteringItFadesByTheChosenLanguage) {
    struct Case {
        const char* name;
        void (*language)();
        // Gets the layer behind the started fade, which is null when no fade runs; both predicates
        // answer false for null, so a missing hand-over fails the row without a crash.
        bool (*expected)(Node* layer);
    };
    const Case cases[] = {
        {"none chosen",
         [] {
             settings()->deleteValueForKey("selected_language");
             LanguageManager::load();
         },
         [](Node* l) { auto* s = dynamic_cast<LangSelectScene*>(l); return s && !s->isFromMenu(); }},
        {"French", [] { LanguageManager::setSelectedLanguage(E_LANG_FRENCH); },
         [](Node* l) { return l && l->getTag() == StartPageScene::TAG; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.language();
        director()->setContentScaleFactor(1);
        Scene* scene = SplashScene::scene();
        ASSERT_NE(scene, nullptr);
        auto* splash = dynamic_cast<SplashScene*>(scene->getChildByTag(SplashScene::TAG));
        ASSERT_NE(splash, nullptr);
        EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1.0f);  // 640 / 640
        auto* picture = dynamic_cast<Sprite*>(splash->getChildByTag(SplashScene::PICTURE_TAG));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPictureName(), "Common/splash.png");
        EXPECT_EQ(picture->getPosition(), Vec2(320, 568));

        runScene(scene);
        // The 55 frames end just short of the second and the ten after them pass it, so the
        // hand-over has to fall inside that gap.
        frames(55);  // a little under a second
        EXPECT_EQ(runningLayer(), splash);
        frames(10);
        const Fade fade = startedFade();
        EXPECT_FLOAT_EQ(fade.duration, 0.5f);
        EXPECT_TRUE(c.expected(fade.layer));
        finishFade();
    }
}

TEST_F(SplashTest, ASecondNextSceneLogsTheFlagAndChangesNothing) {
    settings()->deleteValueForKey("selected_language");
    LanguageManager::load();
    runScene(SplashScene::scene());
    auto* splash = dynamic_cast<SplashScene*>(runningLayer());
    ASSERT_NE(splash, nullptr);
    splash->nextScene(0);
    splash->nextScene(0);
    // The first call logs 0 and the second 1, so the line shows the flag as it was on entry, and a
    // refused call still logs.
    EXPECT_EQ(countLines("SplashScene::nextScene isAlreadyStart=0"), 1);
    EXPECT_EQ(countLines("SplashScene::nextScene isAlreadyStart=1"), 1);
    ASSERT_NE(dynamic_cast<LangSelectScene*>(startedFade().layer), nullptr);
    frames(70);  // the fade, and past the splash's own timer
    EXPECT_NE(dynamic_cast<LangSelectScene*>(runningLayer()), nullptr);
    // Still two lines after 70 frames: the splash's timer made no third call once the scene had
    // been left.
    EXPECT_EQ(countLines("SplashScene::nextScene"), 2);
    EXPECT_EQ(countLines("LangSelectScene::scene("), 1);
}
