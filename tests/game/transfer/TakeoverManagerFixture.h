#pragma once
// The transfer manager's tests: the home fixture with the stand-in servers taking the game's
// host names (the content storage serves the address file), a scripted transfer server of
// the tests' own that the address names, a manager of the test's own in place, and an install
// with both identities and entered credentials. Answers still on their way when a test ends
// are dropped with the HTTP client.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/net/HttpClient.h"
#include "support/ServerFixture.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/game/home/WallClockFrames.h"

namespace takeover_test {

// Answers each transfer request ("regist", "transfer", "transfer_result") with the status
// and body set for it (404 until set) after reading the whole request, and keeps what came.
// Started once per test program; its own listeners, so that a set answer never leaves a
// request body unread on a kept-alive connection.
class ScriptedTransferServer {
public:
    struct Received {
        std::string request;
        std::string body;
    };

    static ScriptedTransferServer& shared() {
        static ScriptedTransferServer server;
        return server;
    }
    bool isRunning() const { return running_; }
    zorvi::StandInServers& servers() { return servers_; }
    // The base address the address file gives.
    std::string baseUrl() const { return servers_.httpsOrigin() + "/takeover"; }

    void answer(const std::string& request, int status, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[request] = {status, std::move(body)};
    }
    std::vector<Received> received() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.clear();
        received_.clear();
        servers_.clearOverrides();
        servers_.clearFaults();
    }

private:
    ScriptedTransferServer() {
        servers_.addHandler("POST", "/takeover/zorviforeign_quorvel_co_jp/(regist|transfer|transfer_result)",
                            [this](const httplib::Request& request, httplib::Response& response) {
                                const std::string name = request.matches[1];
                                std::lock_guard<std::mutex> lock(mutex_);
                                received_.push_back({name, request.body});
                                const auto found = answers_.find(name);
                                if (found == answers_.end()) {
                                    response.status = 404;
                                    return;
                                }
                                response.status = found->second.first;
                                response.set_content(found->second.second, "application/json");
                            });
        running_ = servers_.start();
    }
    ~ScriptedTransferServer() { servers_.stop(); }

    zorvi::StandInServers servers_;
    bool running_ = false;
    mutable std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::vector<Received> received_;
};

// A manager of the test's own, dropped with the test.
class FreshManager : public TakeoverManager {
public:
    FreshManager() = default;
};

class ManagerFixture : public home_test::HomeFixture {
protected:
    static constexpr const char* kServerPath = "/takeover/zorviforeign_quorvel_co_jp/";

    void SetUp() override {
        HomeFixture::SetUp();
        zorvi::test::ServerFixture& fixture = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(fixture.prepare());
        ASSERT_TRUE(transferServer().isRunning());
        transferServer().reset();
        writeAddress(transferServer().baseUrl() + "\n");
        TakeoverManager::setInstance(&manager_);
        settings()->setStringForKey("uuid_id", "uuid-install");
        settings()->setStringForKey("temp_uuid_id", "uuid-temp");
        TakeoverUtils::setUserInputId("player_01");
        TakeoverUtils::setUserInputPassword("secret_42");
    }
    void TearDown() override {
        zorvi::HttpClient::destroyInstance();
        TakeoverManager::setInstance(nullptr);
        HomeFixture::TearDown();
    }

    static zorvi::StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }
    static ScriptedTransferServer& transferServer() { return ScriptedTransferServer::shared(); }
    static void writeAddress(const std::string& body) {
        zorvi::test::ServerFixture::shared().writeFile(std::string(TakeoverNetwork::kAddressPath).substr(1), body);
    }

    // The transfer server answers `request` ("regist", "transfer", "transfer_result") with
    // `status` and `body`.
    static void serverAnswers(const std::string& request, const std::string& body, int status = 200) {
        transferServer().answer(request, status, body);
    }
    // The transfer server drops `request` without an answer.
    static void serverCloses(const std::string& request) {
        zorvi::StandInServers::Override rule;
        rule.path = kServerPath + request;
        rule.answer.kind = zorvi::StandInServers::Answer::Kind::Close;
        transferServer().servers().addOverride(rule);
    }
    // The content storage drops the address file's request.
    static void addressCloses() {
        zorvi::StandInServers::Override rule;
        rule.path = TakeoverNetwork::kAddressPath;
        rule.answer.kind = zorvi::StandInServers::Answer::Kind::Close;
        servers().addOverride(rule);
    }
    // What the transfer server received, as "request body" lines.
    static std::vector<std::string> received() {
        std::vector<std::string> out;
        for (const ScriptedTransferServer::Received& each : transferServer().received())
            out.push_back(each.request + " " + each.body);
        return out;
    }

    // The result popup on the running scene, once it is there and has popped in; null when
    // none came.
    static TakeoverPopup* resultPopup() {
        if (!home_test::framesUntil([] { return !onScene<TakeoverPopup>().empty(); })) return nullptr;
        frames(20);
        return onScene<TakeoverPopup>().empty() ? nullptr : onScene<TakeoverPopup>()[0];
    }
    static int shownCode() {
        TakeoverPopup* popup = resultPopup();
        return popup ? popup->getErrorType() : -1;
    }
    static bool progressShown() {
        zorvi::Scene* running = director()->getRunningScene();
        return running && running->getChildByTag(TakeoverPopup::PROGRESS_TAG);
    }
    // Taps the popup's OK (or, for code 8, its cancel); waits until it is gone or the
    // application ends.
    static void closePopup() {
        TakeoverPopup* popup = resultPopup();
        if (!popup) return;
        const bool registDone = popup->getErrorType() == E_TAKEOVER_RESULT_REGIST_DONE;
        CustomMenuItem* button = buttonShowing(popup, registDone ? "Common/btn_cancel.png" : "Common/btn_ok_simple.png");
        if (button) tapNode(button);
        home_test::framesUntil([] { return onScene<TakeoverPopup>().empty() || director()->isEnded(); });
    }

    // Closes the popup of `code` without exit flag: the request ends, or, where OK ends the
    // application, stays. Then the next start (a new screen, the manager as made).
    void closeAndStartAgain(int code) {
        closePopup();
        EXPECT_EQ(TakeoverManager::getState() != 0, TakeoverPopup::endsApplication(code, false)) << code;
        restartScreen();
        manager_.initialize();
    }

    FreshManager manager_;
};

}  // namespace takeover_test
