#pragma once
// Shared set-up of the configuration tests: a throwaway install on the build's assets, the
// director on a 640 x 1136 window with an empty scene running, the stand-in servers with the
// game's host names sent to them and the sample configuration in their static folder, no
// configuration loaded, the draws on std::rand and the audio record cleared.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/AppConfig.h"
#include "Classes/foundation/AppConfigUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/net/HttpClient.h"
#include "support/DirectorFixture.h"
#include "support/ServerFixture.h"
#include "support/TempInstall.h"

namespace config_test {

// The sample configuration as the build copied it for the stand-in content storage.
inline std::string sampleConfiguration() {
    std::ifstream in(std::string(ZORVI_BINARY_DIR) + "/server-content" + AppConfig::kPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every result a request callback was told.
struct ResultRecorder : AppConfigResultCallBack {
    std::vector<int> results;
    void callback(_e_AppConfigResult_ result) override { results.push_back(result); }
};

class ConfigTest : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("config", false);
        ASSERT_TRUE(install_->ok());
        director()->setWinSize(zorvi::Size(640, 1136));
        director()->setContentScaleFactor(1);
        runEmptyScene();
        zorvi::test::ServerFixture& servers = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(servers.prepare());
        const std::string sample = sampleConfiguration();
        ASSERT_FALSE(sample.empty()) << "the build did not copy the sample configuration";
        servers.writeFile(std::string(AppConfig::kPath).substr(1), sample);
        forgetConfiguration();
        AppConfigUtils::setRandomSource(nullptr);
        if (audio()) audio()->clearRecordedCalls();
    }
    void TearDown() override {
        // Answers still on their way belong to this test only.
        zorvi::HttpClient::destroyInstance();
        forgetConfiguration();
        AppConfigUtils::setRandomSource(nullptr);
        DirectorFixture::TearDown();
        install_.reset();
    }

    static void forgetConfiguration() {
        AppConfig::getInstance()->loadText("");  // refused: an empty document
        AppConfig::getInstance()->removeResultCallBack(AppConfig::getInstance()->getResultCallBack());
    }

    static zorvi::StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }

    // Every request of the configuration file gets this answer (the first `count` only).
    static void answerConfiguration(const zorvi::StandInServers::Answer& answer, int count = -1) {
        zorvi::StandInServers::Override rule;
        rule.path = AppConfig::kPath;
        rule.answer = answer;
        rule.count = count;
        servers().addOverride(rule);
    }

    // Runs frames until done() holds; false after ten wall-clock seconds.
    static bool framesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static zorvi::NullAudioEngine* audio() {
        return dynamic_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

}  // namespace config_test
