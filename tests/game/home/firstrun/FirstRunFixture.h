#pragma once
// Shared set-up of the first-run screen tests: the home fixture (director, own install, the
// build's assets, English) with the stand-in servers answering the game's host names, and a
// few readers of what the picture-pack manager and its popups show.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Classes/transfer/DownloadErrorPopup.h"
#include "Classes/transfer/SImageDLManager.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/ServerFixture.h"

namespace firstrun_test {

// The pack list's path on the content storage for a language folder.
inline std::string packListPath(const std::string& folder) {
    return "/kelpnest/app/zorviforeign/" + folder + "/dlfiles/resourcedata.plist";
}

inline const char* const kEmptyPackList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>version</key>"
    "<string>1</string><key>data</key><dict/></dict></plist>\n";

class FirstRunFixture : public home_test::HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        zorvi::test::ServerFixture& fixture = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(fixture.prepare());
        for (const char* folder : {"en", "fr", "de"}) fixture.writeFile(packListPath(folder).substr(1), kEmptyPackList);
    }
    void TearDown() override {
        // Answers still on their way belong to this test only.
        zorvi::HttpClient::destroyInstance();
        HomeFixture::TearDown();
    }

    // Runs `scene` as the running scene, its enter transition over.
    static void runScene(zorvi::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        director()->replaceScene(scene);
        frames(2);
    }
    // The layer under the running scene.
    static zorvi::Node* runningLayer() {
        zorvi::Scene* running = director()->getRunningScene();
        return running && !running->getChildren().empty() ? running->getChildren().front() : nullptr;
    }

    static SImageDLManager* packs() { return SImageDLManager::getInstance(); }
    static zorvi::StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }

    // Every request of `path` gets this answer.
    static void answer(const std::string& path, const zorvi::StandInServers::Answer& answer) {
        zorvi::StandInServers::Override rule;
        rule.path = path;
        rule.answer = answer;
        servers().addOverride(rule);
    }
    static zorvi::StandInServers::Answer status(int code) {
        zorvi::StandInServers::Answer a;
        a.kind = zorvi::StandInServers::Answer::Kind::Status;
        a.status = code;
        return a;
    }
    static zorvi::StandInServers::Answer stalled(double seconds) {
        zorvi::StandInServers::Answer a;
        a.kind = zorvi::StandInServers::Answer::Kind::Stall;
        a.stallSeconds = seconds;
        return a;
    }
    static zorvi::StandInServers::Answer closed() {
        zorvi::StandInServers::Answer a;
        a.kind = zorvi::StandInServers::Answer::Kind::Close;
        return a;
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
    // Until the running list request has been answered.
    static bool untilListAnswered() {
        return framesUntil([] { return packs()->getDLStatus() != E_DL_STATUS_CHECK; });
    }

    // The texts of the labels below `root`, in draw order.
    static std::vector<std::string> textsIn(zorvi::Node* root) {
        std::vector<std::string> out;
        root->visitInDrawOrder([&](zorvi::Node* node) {
            if (auto* label = dynamic_cast<zorvi::Label*>(node)) out.push_back(label->getString());
        });
        return out;
    }
};

}  // namespace firstrun_test
