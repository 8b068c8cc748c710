// With the Java stand-in: the privacy popup's start asks the Java side once to start its
// advert SDKs and its answer, from the Java side's thread, opens the opening scene once; a
// notice page's link reaches the device's browser as it stands, a text that is no web
// address never does.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/ImportantNoticePopup.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/home/TermsOfServicePopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/WebView.h"
#include "support/ServerFixture.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"
#include "tests/game/home/consent/ConsentFixture.h"

using namespace zorvi;

namespace consent_test {
namespace {

// Runs the consent popups against a Java side living in a test JVM, which records the calls made
// to it as text lines. SetUp builds the world in order: a temporary install, English, a running
// scene, two served pages and a profile for the Java side, and it clears the records last so that
// a test sees its own calls. Tests step frames by hand, because answers from another thread take
// effect while frames run. Checks then compare recorded calls, log lines and the running scene.
class ConsentJvmTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("consent-jvm", false);
        ASSERT_TRUE(install_->ok());
        director()->reset();
        // The tests read settings keys ending in "_en", so English has to be both stored and
        // selected before a popup is created.
        SettingsStore::getInstance()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::resetSelectedLanguage();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        director()->setWinSize(Size(640, 1136));
        director()->setContentScaleFactor(1);
        scene_ = Scene::create();
        director()->runWithScene(scene_.get());
        frame();
        test::ServerFixture& servers = test::ServerFixture::shared();
        ASSERT_TRUE(servers.prepare());
        // Version 2 is the number the start test later expects among the settings, which proves
        // that it came from this page.
        servers.writeFile(pagePath("privacy_policy"), "version=2\ndays=30\n");
        servers.writeFile(pagePath("important_notice"), "version=1\n");
        ASSERT_TRUE(loadProfileText(R"({"sdk_init_ms": 20})"));
        zorvi::testing::clearJavaRecords(env);
        // This pointer is static and outlives a test; a start left waiting by an earlier one would
        // otherwise be answered here.
        TermsOfServicePopup::this_ = nullptr;
    }
    void TearDown() override {
        // The scene goes before the check below, since views are given up when their popups leave
        // with it.
        director()->reset();
        EXPECT_TRUE(WebView::getLiveViews().empty());
        scene_.reset();
        install_.reset();
        JvmTest::TearDown();
    }

    static Director* director() { return Director::getInstance(); }
    static void frame() { director()->mainLoop(1.0f / 60); }
    // The recorded calls named `name`, in order.
    std::vector<std::string> calls(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& call : zorvi::testing::takeJavaCalls(env)) {
            if (call.rfind(name, 0) == 0) out.push_back(call);
        }
        return out;
    }

    RefPtr<Scene> scene_;
    LogCapture log_;
    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

TEST_F(ConsentJvmTest, TheSdkAnswerOpensTheOpeningOnce) {
    TermsOfServicePopup* popup = TermsOfServicePopup::create();
    popup->parentNode = scene_.get();
    popup->show();
    ASSERT_TRUE(framesUntil([] { return TermsOfServicePopup::is_showing; }));
    popup->onClickStart(nullptr);
    // Comparing the whole list proves exactly one request, where a search would also accept two.
    EXPECT_EQ(calls("onStartedGame"), std::vector<std::string>{"onStartedGame"});
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("last_privacy_policy_version_en", 0), 2);

    ASSERT_TRUE(framesUntil([this] { return log_.count("TermsOfServicePopup::transitionOpeningScene") > 0; }));
    // Later answers, had the Java side sent any, would find no handler and no waiting start.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // The pause is three times the profile's sdk_init_ms of 20, and these frames give anything
    // queued meanwhile its chance to run.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(log_.count("TermsOfServicePopup::transitionOpeningScene"), 1);
    EXPECT_EQ(TermsOfServicePopup::this_.load(), nullptr);
    // The opening is still fading in, so the running scene is the transition and the opening has
    // to be looked up in its incoming scene.
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    ASSERT_FALSE(fade->getInScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<OpeningScene*>(fade->getInScene()->getChildren().front()), nullptr);
}

TEST_F(ConsentJvmTest, OnlyWebAddressesReachTheBrowser) {
    ImportantNoticePopup* notice = ImportantNoticePopup::create();
    notice->parentNode = scene_.get();
    notice->show();
    ASSERT_TRUE(framesUntil([notice] { return notice->getWebView()->isVisible(); }));
    // The second text holds "http" in its query but does not begin as a web address, so it must
    // not be launched.
    for (const char* message : {"https://www.quorvel.invalid/help.html", "market://details?id=http",
                                "http://www.quorvel.invalid/a b"}) {
        notice->getWebView()->deliverPageMessage(message);
        frame();
    }
    // The space in the last address arrives unescaped, and the order is that of delivery.
    EXPECT_EQ(calls("launchUrl"), (std::vector<std::string>{"launchUrl https://www.quorvel.invalid/help.html",
                                                            "launchUrl http://www.quorvel.invalid/a b"}));
}

}  // namespace
}  // namespace consent_test
