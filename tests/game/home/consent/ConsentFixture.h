#pragma once
// Shared set-up of the consent and page-popup tests: the home fixture (English, the build's
// assets and strings, a screen layer) with the stand-in servers standing in for the maker's
// web host, whose pages each test writes itself; no web view live and the delegate slot
// empty at the start and the end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "Classes/foundation/GameHosts.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/WebView.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/ServerFixture.h"

namespace consent_test {

// Where the strings files put the English pages on the web host.
inline std::string pagePath(const std::string& name) { return "kelpnest/pages/en/" + name + ".html"; }

// Runs frames until done() holds; false after ten wall-clock seconds (page answers come in
// wall-clock time).
inline bool framesUntil(const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        zorvi::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class ConsentFixture : public home_test::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        ASSERT_TRUE(servers().prepare());
        ASSERT_TRUE(zorvi::WebView::getLiveViews().empty());
        ASSERT_EQ(zorvi::WebView::getReceiver(), nullptr);
    }

    void TearDown() override {
        restartScreen();  // every popup leaves the scene graph
        frames(2);
        EXPECT_TRUE(zorvi::WebView::getLiveViews().empty()) << "a web view was left over";
        EXPECT_EQ(zorvi::WebView::getReceiver(), nullptr) << "the delegate slot was left claimed";
        HomeFixture::TearDown();
    }

    static zorvi::test::ServerFixture& servers() { return zorvi::test::ServerFixture::shared(); }
    static void writePage(const std::string& name, const std::string& text) { servers().writeFile(pagePath(name), text); }
    // The page answers `status` with an empty body.
    static void answerPage(const std::string& name, int status) {
        zorvi::StandInServers::Override rule;
        rule.path = "/" + pagePath(name);
        rule.answer.kind = zorvi::StandInServers::Answer::Kind::Status;
        rule.answer.status = status;
        servers().servers().addOverride(rule);
    }
    // The page's answer is held back for `seconds`.
    static void stallPage(const std::string& name, double seconds) {
        zorvi::StandInServers::Override rule;
        rule.path = "/" + pagePath(name);
        rule.answer.kind = zorvi::StandInServers::Answer::Kind::Stall;
        rule.answer.stallSeconds = seconds;
        servers().servers().addOverride(rule);
    }

    static bool framesUntil(const std::function<bool()>& done) { return consent_test::framesUntil(done); }
    // Runs frames until the requests sent so far have been answered and handed over: `held`
    // (which a test keeps alive) is then held by nobody but the test.
    static bool untilAnswered(zorvi::Ref* held) {
        return framesUntil([held] { return held->getReferenceCount() == 1; });
    }

    // Browser launches asked for (the Java side is absent, so each one is a failed lookup).
    int browserLaunches() const { return countLines("BrowserLauncher: Failed to get the environment using GetEnv()"); }
};

}  // namespace consent_test
