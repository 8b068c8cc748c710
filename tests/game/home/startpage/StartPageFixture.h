#pragma once
// Shared set-up of the start-page tests: the page popups' fixture (the home screens' fixture
// with the stand-in servers; no web view or delegate slot left over) with a folder of the
// test's own: a configuration whose
// latest version this build meets, a privacy page of version 1 and 30 days, a notice page of
// version 1, the three lists (each with one comment line), no transfer-enable page (404).
// A transfer manager of the test's own stands in for the transfer service: it records the
// requests and reports a running request for as long as the test says.
#include <string>
#include <vector>

#include "Classes/home/StartPageScene.h"
#include "Classes/transfer/TakeoverManager.h"
#include "Classes/transfer/TakeoverPopup.h"
#include "engine/net/HttpClient.h"
#include "game/home/consent/ConsentFixture.h"

namespace startpage_test {

// Records the requests; a request runs until `finish()`.
class RecordingTakeover : public TakeoverManager {
public:
    std::vector<std::string> calls;
    int running = 0;
    void finish() { running = 0; }

protected:
    int state() const override { return running; }
    void startTransferResult() override { start("transfer_result", E_TAKEOVER_REQ_STATE_TRANSFER_RESULT); }
    void startTransfer(const std::string& id) override { start("transfer " + id, E_TAKEOVER_REQ_STATE_TRANSFER); }
    void startCheckRegistStatus() override { start("check_regist", E_TAKEOVER_REQ_STATE_CHECK_REGIST); }

private:
    void start(const std::string& call, int kind) {
        if (running != 0) return;
        calls.push_back(call);
        running = kind;
    }
};

class StartPageTest : public consent_test::ConsentFixture {
protected:
    static constexpr const char* kConfigPath = "kelpnest/app/zorviforeign/conf/app_android.conf";
    static constexpr const char* kPrivacyPath = "kelpnest/pages/en/privacy_policy.html";
    static constexpr const char* kNoticePath = "kelpnest/pages/en/important_notice.html";
    static constexpr const char* kTransferPath = "kelpnest/pages/en/takeover_enable.html";
    static constexpr const char* kLinesPath = "kelpnest/app/zorviforeign/conf/en/startpage_serif.txt";
    static constexpr const char* kPickupPath = "kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt";
    static constexpr const char* kReviewPath = "kelpnest/app/zorviforeign/conf/en/review_msg.txt";

    void SetUp() override {
        ConsentFixture::SetUp();
        zorvi::test::ServerFixture& fixture = servers();
        writeConfiguration(0);
        fixture.writeFile(kPrivacyPath, "<html>\n<!--\nversion=1\ndays=30\n-->\n</html>\n");
        fixture.writeFile(kNoticePath, "<html><!-- version=1 --></html>\n");
        for (const char* list : {kLinesPath, kPickupPath, kReviewPath}) fixture.writeFile(list, "# list\n");
        // As the version check of a fresh install leaves it: no old transfer records to clean.
        settings()->setIntegerForKey("already_reset_old_transfer_id", 1);
        TakeoverManager::setInstance(&takeover_);
        StartPageScene::isFront = true;
        StartPageScene::isFirstLoad = true;
        StartPageScene::this_ = nullptr;
    }
    void TearDown() override {
        // Answers still on their way belong to this test only.
        zorvi::HttpClient::destroyInstance();
        TakeoverManager::setInstance(nullptr);
        ConsentFixture::TearDown();
    }

    static void writeConfiguration(int latestVersion) {
        zorvi::test::ServerFixture::shared().writeFile(
            kConfigPath, "{\"latest_version\": " + std::to_string(latestVersion) + "}");
    }
    // Every request of `path` answers `status` (the first `count` only).
    static void answerStatus(const std::string& path, int status, int count = -1) {
        zorvi::StandInServers::Override rule;
        rule.path = "/" + path;
        rule.answer.kind = zorvi::StandInServers::Answer::Kind::Status;
        rule.answer.status = status;
        rule.count = count;
        servers().servers().addOverride(rule);
    }
    // Consent given today for version `version` of the English page, for 30 days.
    static void consentGiven(int version) {
        TermsOfServicePopup::setLastPrivacyPolicyVersion(version);
        TermsOfServicePopup::setConsentTime(getLocalTime());
        TermsOfServicePopup::setConsentRetensionDays(30);
    }

    // A start page made the running scene through StartPageScene::scene(), its enter
    // transition finished.
    StartPageScene* enterStartPage() {
        zorvi::Scene* scene = StartPageScene::scene();
        director()->replaceScene(scene);
        frame();
        return dynamic_cast<StartPageScene*>(scene->getChildByTag(StartPageScene::TAG));
    }
    // The page's buttons are built (the overlay has gone).
    static bool buttonsBuilt(StartPageScene* page) { return page->getChildByTag(StartPageScene::OVERLAY_TAG) == nullptr; }
    // The start button's menu inside the background picture; null before the buttons.
    static zorvi::Node* startButton(StartPageScene* page) {
        return page->getChildByTag(StartPageScene::BG_TAG)->getChildByTag(StartPageScene::START_BTN_TAG);
    }
    // The transfer popups on the running scene.
    static std::vector<TakeoverPopup*> takeoverPopups() { return onScene<TakeoverPopup>(); }

    RecordingTakeover takeover_;
};

}  // namespace startpage_test
