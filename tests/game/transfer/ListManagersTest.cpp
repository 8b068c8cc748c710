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
        ASSERT_TRUE(servers.prepare());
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

// Each list as the grammar tests drive it: where its English list lies, its separator, a
// request (the new-app answer goes to a plain function, which fills newAppAnswers), its record
// count, a data line carrying a token (1-3) where its records keep a text, and those texts
// read back through the manager's own answers.
std::vector<bool> newAppAnswers;

struct Walked {
    const char* name;
    const char* path;
    char separator;
    std::function<void(Receiver*)> request;
    std::function<std::size_t()> count;
    std::function<std::string(const std::string& token)> line;
    std::function<std::vector<std::string>()> readBack;
    std::function<void()> clear;
    // What readBack gives for the record of a line too short for the list (the new-app list
    // refuses such a line instead).
    const char* shortRecord;
};

std::vector<Walked> walkedLists() {
    return {
        {"StartPageSerifManager", "kelpnest/app/zorviforeign/conf/en/startpage_serif.txt", '\t',
         [](Receiver* r) { StartPageSerifManager::getInstance()->request(r); },
         [] { return StartPageSerifManager::getInstance()->recordCount(); },
         // An ordinary line valid at all times; the token is its link, the last field.
         [](const std::string& token) { return "0\t0\t0\t0\t0\t1\t\t\ttext\t" + token; },
         [] {
             std::vector<const StartPageSerifData*> lines;
             StartPageSerifManager::getInstance()->getStartPageSerifList(lines);
             std::vector<std::string> links;
             for (const StartPageSerifData* line : lines) links.push_back(line->link);
             return links;
         },
         [] { StartPageSerifManager::getInstance()->clearRecords(); }, ""},
        {"SideStoryPickupManager", "kelpnest/app/zorviforeign/conf/sidestory_pickup_data.txt", '\t',
         [](Receiver* r) { SideStoryPickupManager::getInstance()->request(r); },
         [] { return SideStoryPickupManager::getInstance()->recordCount(); },
         // A window without dates; the token is the side story's id (its number less one).
         [](const std::string& token) { return std::to_string(std::stoi(token) + 1) + "\t\t"; },
         [] {
             std::vector<SideStoryPickupData*> featured;
             SideStoryPickupManager::getInstance()->getSideStoryPickupList(featured);
             std::vector<std::string> ids;
             for (const SideStoryPickupData* record : featured) ids.push_back(std::to_string(record->sideStory));
             return ids;
         },
         [] { SideStoryPickupManager::getInstance()->clearRecords(); }, "0"},
        {"ReviewMsgManager", "kelpnest/app/zorviforeign/conf/en/review_msg.txt", '\t',
         [](Receiver* r) { ReviewMsgManager::getInstance()->request(r); },
         [] { return ReviewMsgManager::getInstance()->recordCount(); },
         // A text for every hero; the token is the text.
         [](const std::string& token) { return token + "\t0"; },
         [] {
             // From a fresh turn, one hero's turns over the whole list give every text in order.
             ReviewMsgManager* texts = ReviewMsgManager::getInstance();
             std::vector<std::string> got;
             for (std::size_t i = 0; i < texts->recordCount(); ++i) got.push_back(texts->getReviewSampleText(E_CHARA_TEPPEI));
             return got;
         },
         [] { ReviewMsgManager::getInstance()->clearRecords(); }, ""},
        {"NewAppTitleManager", "kelpnest/app/common/en/new_app_title.txt", ',',
         [](Receiver*) { NewAppTitleManager::getInstance()->request([](bool ok) { newAppAnswers.push_back(ok); }); },
         [] { return NewAppTitleManager::getInstance()->recordCount(); },
         // The token is the app id, the last field.
         [](const std::string& token) { return "android," + token; },
         [] {
             std::vector<std::string> ids;
             for (const auto& record : NewAppTitleManager::getInstance()->records()) ids.push_back(record->appId);
             return ids;
         },
         [] { NewAppTitleManager::getInstance()->clearRecords(); }, nullptr},
    };
}

class ListGrammarTest : public ListManagersTest {
protected:
    void SetUp() override {
        ListManagersTest::SetUp();
        // The first use of the new-app list downloads by itself: let that answer come first.
        NewAppTitleManager* newApps = NewAppTitleManager::getInstance();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (newApps->isRequestNow() && std::chrono::steady_clock::now() < limit) frame();
        ASSERT_FALSE(newApps->isRequestNow());
    }
    void TearDown() override {
        for (const Walked& list : walkedLists()) list.clear();
        ListManagersTest::TearDown();
    }
    // One request of `list`; its one answer.
    static bool download(const Walked& list) {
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
    }
};

// Every list reads its body under one grammar, appends at each download, and only the
// new-app list refuses a line (which empties it).
TEST_F(ListGrammarTest, EachListReadsTheSameGrammarAndAppends) {
    const std::vector<Walked> walked = walkedLists();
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
    EXPECT_EQ(NewAppTitleManager::getInstance()->recordCount(), 0u);
    EXPECT_FALSE(NewAppTitleManager::getInstance()->isExistNewAppTitle());
    // The other lists take a line of one field as a record.
    zorvi::test::ServerFixture::shared().writeFile(walked[1].path, "4\n");
    const std::size_t pickups = walked[1].count();
    EXPECT_TRUE(download(walked[1]));
    EXPECT_EQ(walked[1].count(), pickups + 1);
}

// The grammar's cases, each downloaded by every list into an empty manager and read back
// through that list's own records. In a body, "@N" is the list's data line for token N, '%'
// its separator; in the records, "~" is the record of a line too short for the list, which
// the new-app list refuses (no record at all, answer false).
TEST_F(ListGrammarTest, EveryListReadsEachCaseOfTheGrammarThroughItsOwnRecords) {
    using Texts = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string body;
        Texts records;
    };
    const std::vector<Case> cases = {
        {"an empty body", "", {}},
        {"last line without a feed", "@1\n@2", {"1", "2"}},
        {"a feed at the end adds no line", "@1\n", {"1"}},
        {"an empty line ends the list", "@1\n\n@2\n", {"1"}},
        {"an empty first line ends it at once", "\n@1\n", {}},
        {"spaces only are skipped", "@1\n   \n@2", {"1", "2"}},
        {"a comment", "#@1\n@2", {"2"}},
        {"a # after a space is data", " #x\n@2", {"~", "2"}},
        {"spaces around a line are trimmed", "  @1  \n@2", {"1", "2"}},
        {"a separator at the end adds a field that is ignored", "@1%\n", {"1"}},
        {"CR LF ends read as LF", "@1\r\n@2\r\n", {"1", "2"}},
        {"a CR ending the body", "@1\n@2\r", {"1", "2"}},
        {"a blank CR LF line ends the list", "@1\r\n\r\n@2\r\n", {"1"}},
        {"a line of one field", "7\n@3", {"~", "3"}},
    };
    for (const Walked& list : walkedLists()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(list.name) + ": " + c.name);
            std::string body;
            for (std::size_t i = 0; i < c.body.size(); ++i) {
                if (c.body[i] == '@') {
                    body += list.line(std::string(1, c.body[++i]));
                } else {
                    body += c.body[i] == '%' ? list.separator : c.body[i];
                }
            }
            Texts records;
            bool refused = false;
            for (const std::string& record : c.records) {
                refused = refused || (record == "~" && !list.shortRecord);
                records.push_back(record == "~" && list.shortRecord ? list.shortRecord : record);
            }
            if (refused) records.clear();
            list.clear();
            zorvi::test::ServerFixture::shared().writeFile(list.path, body);
            EXPECT_EQ(download(list), !refused);
            EXPECT_EQ(list.count(), records.size());
            EXPECT_EQ(list.readBack(), records);
        }
    }
}

// The review list fetched twice (start page, then opening) holds its texts twice, dealt in turn.
TEST_F(ListGrammarTest, AReviewListDownloadedTwiceDealsEveryTextTwice) {
    const Walked review = walkedLists()[2];
    zorvi::test::ServerFixture::shared().writeFile(review.path, "A\t0\nB\t1\nC\t2\n");
    ASSERT_TRUE(download(review));
    ASSERT_TRUE(download(review));
    std::vector<std::string> teppei;
    for (int i = 0; i < 5; ++i) teppei.push_back(ReviewMsgManager::getInstance()->getReviewSampleText(E_CHARA_TEPPEI));
    EXPECT_EQ(teppei, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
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
