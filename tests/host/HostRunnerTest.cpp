#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/director/Director.h"
#include "engine/director/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/WebView.h"
#include "host/HostRunner.h"
#include "tests/host/HostTestScenes.h"

using namespace zorvi;
using namespace zorvi::host;
using namespace zorvi::testing;

namespace {

class HostRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        registerTapScene();
    }
    void TearDown() override { Director::getInstance()->reset(); }

    int runWith(const std::string& script, std::string& output, std::vector<std::string> sceneArgs = {"77"}) {
        const std::string path = ::testing::TempDir() + "host_script.txt";
        std::ofstream(path) << script;
        HostOptions o;
        o.scriptFile = path;
        o.java = false;
        o.dataDir = ::testing::TempDir() + "host_data/";
        o.startScene = "taps";
        o.startSceneArgs = sceneArgs;
        std::ostringstream out;
        HostRunner runner(o, out);
        int status = runner.start() ? runner.run() : kExitStart;
        output = out.str();
        return status;
    }
};

}  // namespace

TEST_F(HostRunnerTest, ScriptDrivesTouchesAndWaits) {
    std::string out;
    EXPECT_EQ(runWith("wait-scene 77 5\ntap-picture ok.png\ntap 1 2\n"
                      "tap-until-picture 9 9 Done/flag.png 5\n",
                      out),
              kExitOk)
        << out;
    EXPECT_NE(out.find("scene: TapLayer tag=77"), std::string::npos) << out;
    ASSERT_EQ(TapLayer::taps.size(), 3u);
    EXPECT_EQ(TapLayer::taps[0], Vec2(200, 300));  // centre of the visible picture
    EXPECT_EQ(TapLayer::taps[1], Vec2(1, 2));
    EXPECT_EQ(TapLayer::taps[2], Vec2(9, 9));
}

TEST_F(HostRunnerTest, StepsThatCannotBeDoneExitWithThree) {
    const char* scripts[] = {"wait-scene 12 3\n", "tap-picture nothing.png\n",
                             "tap-until-picture 1 1 never.png 2\n", "wait-picture never.png 4\n",
                             "tap-picture-under 99 ok.png\n"};
    for (const char* s : scripts) {
        std::string out;
        EXPECT_EQ(runWith(std::string("wait 1\n") + s, out), kExitScriptStep) << s;
        EXPECT_NE(out.find("script line 2:"), std::string::npos) << out;
        Director::getInstance()->reset();
    }
}

TEST_F(HostRunnerTest, UnknownStartSceneIsAStartError) {
    std::string out;
    EXPECT_EQ(runWith("wait 1\n", out, {}), kExitStart);
    EXPECT_NE(out.find("one argument"), std::string::npos) << out;
}

TEST_F(HostRunnerTest, TypesIntoEditBoxesAndDeliversPageMessages) {
    struct Receiver : WebViewDelegate {
        std::vector<std::string> got;
        void callbackFromJS(WebView*, const std::string& text) override { got.push_back(text); }
    } receiver;
    RefPtr<WebView> view(WebView::create());
    WebView::setReceiver(&receiver);
    SceneRegistry::getInstance()->registerFactory(
        "boxes", "", [](const std::vector<std::string>&, std::string&) -> Scene* {
            Scene* s = Scene::create();
            Layer* layer = Layer::create();
            for (int tag : {7, 8}) {
                EditBox* box = EditBox::create(Size(200, 40));
                box->setTag(tag);
                box->setPosition(Vec2(150, 100.0f * static_cast<float>(tag)));
                layer->addChild(box);
            }
            s->addChild(layer);
            return s;
        });
    const std::string path = ::testing::TempDir() + "host_type.txt";
    std::ofstream(path) << "wait 1\ntype-tag 7 hello there\ntype-at 150 800 second\n"
                           "page-message close\nwait 1\n";
    HostOptions o;
    o.scriptFile = path;
    o.java = false;
    o.dataDir = ::testing::TempDir() + "host_data/";
    o.startScene = "boxes";
    std::ostringstream out;
    HostRunner runner(o, out);
    ASSERT_TRUE(runner.start());
    Scene* scene = nullptr;
    EXPECT_EQ(runner.run(), kExitOk) << out.str();
    scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    Node* layer = scene->getChildren().front();
    EXPECT_EQ(static_cast<EditBox*>(layer->getChildByTag(7))->getText(), "hello there");
    EXPECT_EQ(static_cast<EditBox*>(layer->getChildByTag(8))->getText(), "second");
    EXPECT_EQ(receiver.got, std::vector<std::string>{"close"});
    EXPECT_NE(out.str().find(": message close"), std::string::npos) << out.str();
    WebView::releaseReceiver(&receiver);
    view->destroy();
}
