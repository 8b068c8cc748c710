// The review, side-story pickup and start-page list managers: one GET of the list's address
// per request, the receiver told once (true only for status 200, which marks the data
// present for good), the request-now flag up until the answer has been handled; and their
// answers while they hold no records.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/NewAppTitleManager.h"
#include "Classes/transfer/ReviewMsgManager.h"
#include "Classes/transfer/SideStoryPickupManager.h"
#include "Classes/transfer/StartPageSerifManager.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/SettingsStore.h"
#include "support/DirectorFixture.h"
#include "support/ServerFixture.h"
#include "support/TempInstall.h"

namespace {

using zorvi::StandInServers;

// Every answer any of the three managers gave.
struct Receiver : StartPageSerifResponseCallback, SideStoryPickupResponseCallback, ReviewMsgResponseCallback {
    std::vector<bool> answers;
    void onStartPageSerifGetResult(bool ok) override { answers.push_back(ok); }
    void onSideStoryPickupGetResult(bool ok) override { answers.push_back(ok); }
    void onReviewMsgGetResult(bool ok) override { answers.push_back(ok); }
};

// One manager as the tests drive it: its request with a receiver, its flags, the path its
// stand-in list lies at for English and its log name.
struct List {
    const char* name;
    const char* path;
    std::function<void(Receiver*)> request;
    std::function<TextListManager*()> manager;
};

std::vector<List> lists() {
    return {
        {"StartPageSerifManager", "kelpnest/app/zorviforeign/conf/en/startpage_serif.txt",
         [](Receiver* r) { StartPageSerifManager::getInstance()->request(r); },
         [] { return StartPageSerifManager::getInstance(); }},
        {"SideStoryPickupManager", "kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt",
         [](Receiver* r) { SideStoryPickupManager::getInstance()->request(r); },
         [] { return SideStoryPickupManager::getInstance(); }},
        {"ReviewMsgManager", "kelpnest/app/zorviforeign/conf/en/review_msg.txt",
         [](Receiver* r) { ReviewMsgManager::getInstance()->request(r); },
         [] { return ReviewMsgManager::getInstance(); }},
    };
}

class ListManagersTest : public zorvi::testing::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("lists", false);
        ASSERT_TRUE(install_->ok());
        zorvi::SettingsStore::getInstance()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::resetSelectedLanguage();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        runEmptyScene();
        zorvi::test::ServerFixture& servers = zorvi::test::ServerFixture::shared();
        ASSERT_TRUE(servers.isRunning());
        servers.reset();
        servers.routeGameHosts();
    }
    void TearDown() override {
        zorvi::HttpClient::destroyInstance();
        DirectorFixture::TearDown();
        install_.reset();
        LanguageManager::updateSearchPath();
    }
    static StandInServers& servers() { return zorvi::test::ServerFixture::shared().servers(); }
    static void answer(const std::string& path, int status) {
        StandInServers::Override rule;
        rule.path = "/" + path;
        rule.answer.kind = StandInServers::Answer::Kind::Status;
        rule.answer.status = status;
        servers().addOverride(rule);
    }
    // Frames until `receiver` heard something; false after ten wall-clock seconds.
    static bool answered(const Receiver& receiver) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (receiver.answers.empty()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
};

// Run in this order within one process: a failure first, so the data flag is still down.
TEST_F(ListManagersTest, AFailedAnswerTellsFalseAndLeavesTheDataAbsentThenAnOkMarksItPresent) {
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        TextListManager* manager = list.manager();
        ASSERT_FALSE(manager->isExistData());
        answer(list.path, 404);
        Receiver failed;
        zorvi::LogCapture log;
        list.request(&failed);
        EXPECT_TRUE(manager->isRequestNow());
        ASSERT_TRUE(answered(failed));
        EXPECT_EQ(failed.answers, std::vector<bool>{false});
        EXPECT_FALSE(manager->isRequestNow());
        EXPECT_FALSE(manager->isExistData());
        EXPECT_EQ(log.count(std::string(list.name) + "::onDownloadCallBack 404"), 1);

        servers().clearOverrides();
        zorvi::test::ServerFixture::shared().writeFile(list.path, "# a list\n");
        Receiver ok;
        list.request(&ok);
        ASSERT_TRUE(answered(ok));
        EXPECT_EQ(ok.answers, std::vector<bool>{true});
        EXPECT_TRUE(manager->isExistData());
        EXPECT_FALSE(manager->isRequestNow());
        frames(30);
        EXPECT_EQ(ok.answers.size(), 1u) << "one answer per request";
        EXPECT_TRUE(failed.answers.size() == 1u) << "an earlier receiver hears nothing more";

        // A later failure does not take the data away.
        answer(list.path, 500);
        Receiver later;
        list.request(&later);
        ASSERT_TRUE(answered(later));
        EXPECT_EQ(later.answers, std::vector<bool>{false});
        EXPECT_TRUE(manager->isExistData());
        servers().clearOverrides();
    }
}

TEST_F(ListManagersTest, EachRequestSendsOneGetOfTheListsAddress) {
    const std::string content = "https://cdn.quorvel.invalid/kelpnest/app/";
    EXPECT_EQ(StartPageSerifManager::defaultAddress(), content + "zorviforeign/conf/startpage_serif.txt");
    EXPECT_EQ(SideStoryPickupManager::defaultAddress(), content + "zorviforeign/conf/sidestory_pickup_data.txt");
    EXPECT_EQ(ReviewMsgManager::defaultAddress(), content + "zorviforeign/conf/review_msg.txt");
    for (const List& list : lists()) {
        SCOPED_TRACE(list.name);
        zorvi::test::ServerFixture::shared().writeFile(list.path, "");
        zorvi::LogCapture log;
        Receiver receiver;
        list.request(&receiver);
        ASSERT_TRUE(answered(receiver));
        EXPECT_EQ(log.count(std::string(list.name) + "::request "), 1);
        EXPECT_EQ(log.count(std::string(list.name) + "::request https://cdn.quorvel.invalid/" + list.path), 1)
            << "the English address of the list";
    }
}

TEST_F(ListManagersTest, AnUnknownAddressFailsWithoutASecondTry) {
    zorvi::LogCapture log;
    Receiver receiver;
    StartPageSerifManager::getInstance()->request("none", &receiver);
    ASSERT_TRUE(answered(receiver));
    EXPECT_EQ(receiver.answers, std::vector<bool>{false});
    EXPECT_EQ(log.count("StartPageSerifManager::request"), 1);
}

// Every list reads its body under one grammar, appends at each download, and only the
// new-app list refuses a line (which empties it).
TEST_F(ListManagersTest, EachListReadsTheSameGrammarAndAppends) {
    static std::vector<bool> newAppAnswers;
    struct Walked {
        const char* name;
        const char* path;
        char separator;
        std::function<void(Receiver*)> request;
        std::function<std::size_t()> count;
    };
    const std::vector<Walked> walked = {
        {"StartPageSerifManager", "kelpnest/app/zorviforeign/conf/en/startpage_serif.txt", '\t',
         [](Receiver* r) { StartPageSerifManager::getInstance()->request(r); },
         [] { return StartPageSerifManager::getInstance()->recordCount(); }},
        {"SideStoryPickupManager", "kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt", '\t',
         [](Receiver* r) { SideStoryPickupManager::getInstance()->request(r); },
         [] { return SideStoryPickupManager::getInstance()->recordCount(); }},
        {"ReviewMsgManager", "kelpnest/app/zorviforeign/conf/en/review_msg.txt", '\t',
         [](Receiver* r) { ReviewMsgManager::getInstance()->request(r); },
         [] { return ReviewMsgManager::getInstance()->recordCount(); }},
        {"NewAppTitleManager", "kelpnest/app/common/en/new_app_title.txt", ',',
         // Its answer goes to a plain function, which fills newAppAnswers.
         [](Receiver*) { NewAppTitleManager::getInstance()->request([](bool ok) { newAppAnswers.push_back(ok); }); },
         [] { return NewAppTitleManager::getInstance()->recordCount(); }},
    };
    // The first use of the new-app list downloads by itself: let that answer come first.
    NewAppTitleManager* newApps = NewAppTitleManager::getInstance();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (newApps->isRequestNow() && std::chrono::steady_clock::now() < limit) frame();
    ASSERT_FALSE(newApps->isRequestNow());

    auto download = [&](const Walked& list) {
        newAppAnswers.clear();
        Receiver receiver;
        list.request(&receiver);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (receiver.answers.empty() && newAppAnswers.empty() && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::vector<bool> answers = receiver.answers.empty() ? newAppAnswers : receiver.answers;
        EXPECT_EQ(answers.size(), 1u);
        return !answers.empty() && answers.front();
    };
    for (const Walked& list : walked) {
        SCOPED_TRACE(list.name);
        const std::string sep(1, list.separator);
        // Comment, blank line of spaces, three data lines (one a '#' after a space), CR LF
        // ends, then an empty line that ends the list before its last line.
        const std::string body = "#comment" + sep + "x\r\n   \r\nandroid" + sep + "a" + sep + "\r\n #x" + sep +
                                 "y\r\nios" + sep + "b\r\n\r\nandroid" + sep + "late\r\n";
        zorvi::test::ServerFixture::shared().writeFile(list.path, body);
        const std::size_t before = list.count();
        EXPECT_TRUE(download(list));
        EXPECT_EQ(list.count(), before + 3);
        EXPECT_TRUE(download(list));
        EXPECT_EQ(list.count(), before + 6) << "a second download appends";
        answer(list.path, 404);
        EXPECT_FALSE(download(list));
        EXPECT_EQ(list.count(), before + 6) << "404 keeps the records";
        servers().clearOverrides();
    }
    // A line without a comma empties the new-app list and answers false.
    zorvi::test::ServerFixture::shared().writeFile(walked[3].path, "android,a,\nno comma\nandroid,b,\n");
    EXPECT_FALSE(download(walked[3]));
    EXPECT_EQ(newApps->recordCount(), 0u);
    EXPECT_FALSE(newApps->isExistNewAppTitle());
    // The other lists take a line of one field as a record.
    zorvi::test::ServerFixture::shared().writeFile(walked[1].path, "4\n");
    const std::size_t pickups = walked[1].count();
    EXPECT_TRUE(download(walked[1]));
    EXPECT_EQ(walked[1].count(), pickups + 1);
    SideStoryPickupManager::getInstance()->clearRecords();
    StartPageSerifManager::getInstance()->clearRecords();
    ReviewMsgManager::getInstance()->clearRecords();
}

TEST(ListRecordsTest, NoRecordsAnswerNothing) {
    StartPageSerifData line;
    line.text = "kept";
    EXPECT_FALSE(StartPageSerifManager::getInstance()->getStartPageSerif(line));
    EXPECT_EQ(line.text, "kept");
    for (int chara = -1; chara <= 4; ++chara)
        EXPECT_EQ(ReviewMsgManager::getInstance()->getReviewSampleText(static_cast<_e_chara_id>(chara)), "");
}

}  // namespace
