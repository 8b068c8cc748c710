// The start page's calls into the Java stand-in: the contact mail and the SDK start, whose
// answer comes back on the stand-in's own thread.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/NativeBridge.h"
#include "Classes/home/StartPageScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

namespace {

using bridge_test::BridgeScene;

class StartPageJvmTest : public zorvi::test::JvmTest {
protected:
    // The base set-up comes first, since the last step needs its `env`; the scene starts once the
    // window has its size.
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("startpage-jvm", false);
        ASSERT_TRUE(install_->ok());
        zorvi::Director::getInstance()->setWinSize(zorvi::Size(640, 1136));
        scene_.start();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        StartPageScene::isFront = true;
        StartPageScene::this_ = nullptr;
        // Drops whatever set-up itself sent to Java, so that the exact comparisons in the cases
        // see their own calls only.
        zorvi::testing::takeJavaCalls(env);
    }
    void TearDown() override {
        scene_.stop();
        install_.reset();
        JvmTest::TearDown();
    }
    // The calls recorded so far whose text begins with `name`.
    std::vector<std::string> callsNamed(const std::string& name) {
        // Takes the whole record, so calls with other names are dropped as well: a case that needs
        // two names must not ask for them one after the other.
        std::vector<std::string> out;
        for (const std::string& call : zorvi::testing::takeJavaCalls(env))
            if (call.rfind(name, 0) == 0) out.push_back(call);
        return out;
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    BridgeScene scene_;
};

TEST_F(StartPageJvmTest, TheMailReachesTheJavaSideWithTheBodysLengthOnly) {
    NativeBridge::sendMail("a@b.invalid", "件名", "日本語の本文");
    // The body has six characters but 18 bytes in UTF-8, so the 6 shows that the length is counted
    // in characters after the text was decoded.
    EXPECT_EQ(callsNamed("sendMail"), std::vector<std::string>{"sendMail a@b.invalid 件名 6"});
}

TEST_F(StartPageJvmTest, TheContactButtonMailsTheSupportAddress) {
    zorvi::RefPtr<StartPageScene> page(StartPageScene::create());
    ASSERT_TRUE(page);
    page->onClickContacts(nullptr);
    const std::string subject = LanguageManager::LocalizedString("ゾルヴィミンタロの問い合わせ", "none");
    const std::string body = LanguageManager::LocalizedString("お問い合わせ内容を記載してください", "none");
    ASSERT_NE(body, "none");
    // `body.size()` counts bytes where the record counts characters. The two agree only while the
    // English body is plain ASCII, which is why set-up selects English.
    EXPECT_EQ(callsNamed("sendMail"), std::vector<std::string>{"sendMail support@quorvel.invalid " + subject + " " +
                                                                std::to_string(body.size())});
}

TEST_F(StartPageJvmTest, SeveralStartsBeforeTheSdkAnswerLeaveThePageOnce) {
    std::string error;
    // The 50 ms before each SDK answer leave room for both presses to be made first.
    ASSERT_TRUE(loadProfileText(R"({"sdk_init_ms": 50})", &error)) << error;
    zorvi::Scene* scene = StartPageScene::scene();
    zorvi::Director::getInstance()->replaceScene(scene);
    BridgeScene::frame();
    auto* page = dynamic_cast<StartPageScene*>(scene->getChildByTag(StartPageScene::TAG));
    ASSERT_NE(page, nullptr);
    zorvi::LogCapture log;
    page->onClickStart(nullptr);
    page->onClickStart(nullptr);
    // Both presses reach Java, so the page does not hold back the second one; leaving once depends
    // on how the answers are handled.
    EXPECT_EQ(callsNamed("onStartedGame").size(), 2u);
    ASSERT_TRUE(BridgeScene::framesUntil([&] { return log.contains("StartPageScene::transitionOpeningScene"); }));
    for (int i = 0; i < 30; ++i) BridgeScene::frame();
    // The second answer may still be on its way on the other thread. Waiting 200 ms, four times
    // the delay, and then running frames gives it the chance to cause a second transition.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 30; ++i) BridgeScene::frame();
    EXPECT_EQ(log.count("StartPageScene::transitionOpeningScene"), 1);
    EXPECT_EQ(StartPageScene::this_, nullptr);
}

}  // namespace
