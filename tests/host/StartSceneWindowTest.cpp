// A run started at a named scene gets the window a player's launch sets up, and nothing else
// of the launch.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/scene/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/script/ScriptEngineManager.h"
#include "engine/storage/SettingsStore.h"
#include "host/HostRunner.h"
#include "tests/support/TempInstall.h"

using namespace zorvi;
using namespace zorvi::host;

namespace {

// Starts the host at a named scene, lets it run for 30 frames and then looks at what the run left
// in the Director and the SettingsStore. Those two and the SceneRegistry are shared by the whole
// process, so a test can read the results after run() has returned and its runner is gone. For the
// same reason the Director is reset before and after each test. Scene factories that a test needs
// must be registered before it calls run().
class StartSceneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        ASSERT_TRUE(install_.ok());
    }
    void TearDown() override {
        // The story's script engine keeps the nodes its scripts made.
        ScriptEngineManager::destroyInstance();
        // Comes after the script engine is destroyed, as the engine holds on to nodes until then.
        Director::getInstance()->reset();
    }

    // Runs `scene` with `args` for 30 frames in a 1080 x 1920 window, without Java.
    int run(const std::string& scene, const std::vector<std::string>& args, std::string& output) {
        HostOptions o;
        o.java = false;
        o.dataDir = install_.data();
        o.width = 1080;
        o.height = 1920;
        o.frames = 30;
        o.startScene = scene;
        o.startSceneArgs = args;
        std::ostringstream out;
        HostRunner runner(o, out);
        // A host that doesn't start gives kExitStart, so the tests' check for kExitOk fails and
        // prints the output.
        const int status = runner.start() ? runner.run() : kExitStart;
        output = out.str();
        return status;
    }

    zorvi::testing::TempInstall install_{"start-scene", false};
};

TEST_F(StartSceneWindowTest, AStoryRunSeesThePlayersScaleAndPictureSizes) {
    // A background picture as wide as the design width.
    RefPtr<Image> wide(Image::createFilled(640, 8, Color4B(10, 20, 30, 255)));
    // Goes into the folder that run() sets as the data folder, so the sprite below finds it by its
    // bare name.
    ASSERT_TRUE(wide->saveToFile(install_.data() + "wide_background.png"));

    std::string out;
    ASSERT_EQ(run("story", {"0", "main", "1", "1", "1", "1", "100", "0", "0"}, out), kExitOk) << out;
    EXPECT_NE(out.find("scene: StoryScene tag=10001"), std::string::npos) << out;

    Director* director = Director::getInstance();
    // The design width over the window width, about 0.593 picture pixels to a point.
    EXPECT_FLOAT_EQ(director->getContentScaleFactor(), 640.0f / 1080.0f);
    EXPECT_TRUE(director->isViewAttached());
    EXPECT_EQ(director->getProjection(), Director::Projection::TwoD);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    Sprite* background = Sprite::create("wide_background.png");
    ASSERT_NE(background, nullptr);
    // 640 pixels / (640 / 1080) = 1080 points, so a picture of the design width fills the window's
    // width.
    EXPECT_FLOAT_EQ(background->getContentSize().width, 1080.0f);

    // The launch's bookkeeping is not done.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("login_time_count", -1), -1);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("old_version", -1), -1);
}

TEST_F(StartSceneWindowTest, TheSettingsApplyBeforeTheSceneIsMade) {
    // Starts at 0, so the last check also fails if the factory is never called.
    float factorWhenMade = 0;
    SceneRegistry::getInstance()->registerFactory(
        "scale-probe", "", [&factorWhenMade](const std::vector<std::string>&, std::string&) -> Scene* {
            // Read inside the factory, since a look after the run could not tell whether the scale
            // was set before or after the scene was made.
            factorWhenMade = Director::getInstance()->getContentScaleFactor();
            return Scene::create();
        });
    std::string out;
    ASSERT_EQ(run("scale-probe", {}, out), kExitOk) << out;
    EXPECT_FLOAT_EQ(factorWhenMade, 640.0f / 1080.0f);
}

}  // namespace
