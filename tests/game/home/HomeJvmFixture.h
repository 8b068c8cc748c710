#pragma once
// Home screens with the Java stand-in: a throwaway install on the build's assets in English,
// the director on a 640 x 1136 window with an empty scene, the stand-in servers taking the
// game's host names, the Java records and the audio record cleared. Answers still on their
// way when a test ends are dropped with the HTTP client.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/WebView.h"
#include "support/EffectRecord.h"
#include "support/ServerFixture.h"
#include "tests/game/home/WallClockFrames.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

namespace home_test {

class HomeJvmTest : public zorvi::test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("home-jvm", false);
        ASSERT_TRUE(install_->ok());
        zorvi::Director* director = zorvi::Director::getInstance();
        director->reset();
        director->setWinSize(zorvi::Size(640, 1136));
        director->runWithScene(zorvi::Scene::create());
        frame();
        settings()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        zorvi::test::ServerFixture& servers = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(servers.prepare());
        // Classes that lack the record methods (the fallback tests) have nothing to clear.
        zorvi::JniMethodInfo records;
        if (zorvi::JniHelper::getStaticMethodInfo(records, "jp/co/quorvel/game/MainActivity", "clearRecords", "()V")) {
            env->DeleteLocalRef(records.classID);
            zorvi::testing::clearJavaRecords(env);
        }
        zorvi::testing::takeEffects();
    }
    void TearDown() override {
        zorvi::HttpClient::destroyInstance();
        zorvi::Director::getInstance()->reset();
        zorvi::WebView::setReceiver(nullptr);
        install_.reset();
        LanguageManager::updateSearchPath();
        JvmTest::TearDown();
    }

    static zorvi::SettingsStore* settings() { return zorvi::SettingsStore::getInstance(); }
    static void frame() { zorvi::Director::getInstance()->mainLoop(1.0f / 60); }
    // The effects played so far, by file, then forgotten; what that shows after one effect.
    static std::vector<std::string> takeEffects() { return zorvi::testing::takeEffects(); }
    static std::vector<std::string> played(_e_se_ id) { return {AudioManager::getSEFilename(id)}; }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    static bool framesUntil(const std::function<bool()>& done) { return home_test::framesUntil(done); }
    // The calls the library made to the stand-in since the last take.
    std::vector<std::string> javaCalls() { return zorvi::testing::takeJavaCalls(env); }
    // The calls whose text begins with `name` + " ", since the last take.
    std::vector<std::string> javaCallsOf(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& call : javaCalls()) {
            if (call.rfind(name + " ", 0) == 0) out.push_back(call);
        }
        return out;
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

}  // namespace home_test
