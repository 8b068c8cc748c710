// The host's start scenes of the first run's screens, as --start-scene names them.
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/SplashScene.h"
#include "engine/director/SceneRegistry.h"
#include "tests/game/home/firstrun/FirstRunFixture.h"

using namespace zorvi;
using firstrun_test::FirstRunFixture;

// Passes scene names with string arguments to the registry and checks what comes back. A row with
// a predicate needs a scene whose first child satisfies it, and a row without one needs null and
// an error text. The rows cover both spellings of a flag, wrong argument counts and values that
// are no flag.
class StartScenesTest : public FirstRunFixture {};

TEST_F(StartScenesTest, TheRegistryBuildsEachScreenFromItsArgumentsAndRefusesBadOnes) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool (*expected)(Node* layer);  // null: refused
    };
    const Case cases[] = {
        {"splash", {}, [](Node* l) { return dynamic_cast<SplashScene*>(l) != nullptr; }},
        {"opening", {"1", "0", "0"},
         [](Node* l) {
             // The first argument arrives as isToTitle and the second as isNoMovie. The two
             // opening rows use opposite values, so swapping the arguments would fail both.
             auto* o = dynamic_cast<OpeningScene*>(l);
             return o && o->isToTitle() && !o->isNoMovie();
         }},
        {"opening", {"false", "true", "false"},
         [](Node* l) {
             auto* o = dynamic_cast<OpeningScene*>(l);
             return o && !o->isToTitle() && o->isNoMovie();
         }},
        {"lang-select", {"1"}, [](Node* l) { auto* s = dynamic_cast<LangSelectScene*>(l); return s && s->isFromMenu(); }},
        {"lang-select", {"0"}, [](Node* l) { auto* s = dynamic_cast<LangSelectScene*>(l); return s && !s->isFromMenu(); }},
        {"splash", {"1"}, nullptr},
        {"opening", {"1", "0"}, nullptr},
        {"opening", {"1", "0", "2"}, nullptr},
        {"lang-select", {}, nullptr},
        {"lang-select", {"x"}, nullptr},
    };
    for (const Case& c : cases) {
        std::string trace = c.name;
        // Several rows share a name, so the arguments are added to tell them apart, as in "opening
        // 1 0 2".
        for (const std::string& a : c.args) trace += " " + a;
        SCOPED_TRACE(trace);
        std::string error;
        Scene* scene = SceneRegistry::getInstance()->create(c.name, c.args, error);
        if (!c.expected) {
            EXPECT_EQ(scene, nullptr);
            EXPECT_FALSE(error.empty());
            // A refused row must stop here, because its predicate is null and is called below.
            continue;
        }
        ASSERT_NE(scene, nullptr) << error;
        ASSERT_FALSE(scene->getChildren().empty());
        EXPECT_TRUE(c.expected(scene->getChildren().front()));
    }
}
