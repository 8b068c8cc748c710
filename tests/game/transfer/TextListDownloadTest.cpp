// The walk and download that the four downloaded text lists share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/transfer/TextListDownload.h"
#include "engine/base/Log.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Node.h"
#include "game/transfer/PackFixture.h"

namespace pack_test {
namespace {

using Lines = std::vector<std::string>;

Lines walk(const std::string& body, bool* completed = nullptr) {
    Lines lines;
    const bool done = TextListDownload::walkLines(body, [&](const std::string& line) {
        lines.push_back(line);
        return line != "REFUSE";
    });
    if (completed) *completed = done;
    return lines;
}

TEST(TextListGrammar, LinesAreCutTrimmedAndEndedAsTheListsExpect) {
    struct Case {
        const char* name;
        std::string body;
        Lines lines;
    };
    const std::vector<Case> cases = {
        {"an empty body", "", {}},
        {"last line without a feed", "a\tb\nc\td", {"a\tb", "c\td"}},
        {"a feed at the end adds no line", "a\n", {"a"}},
        {"an empty line ends the list", "a\n\nb\n", {"a"}},
        {"an empty first line ends it at once", "\na\n", {}},
        {"spaces only are skipped", "a\n   \nb", {"a", "b"}},
        {"a comment", "#x\ta\nb", {"b"}},
        {"a # after a space is data", " #x\nb", {"#x", "b"}},
        {"only spaces are trimmed", "  a b \t \n", {"a b \t"}},
        {"tabs at the ends stay", "\ta\t\n", {"\ta\t"}},
        {"empty fields stay", "a\t\t\tb", {"a\t\t\tb"}},
        {"CR LF ends read as LF", "a\tb\r\nc\r\n", {"a\tb", "c"}},
        {"a CR ending the body", "a\nb\r", {"a", "b"}},
        {"a blank CR LF line ends the list", "a\r\n\r\nb\r\n", {"a"}},
        {"a CR inside a line is data", "a\rb\n", {"a\rb"}},
        {"a lone CR line before a feed is empty", "a\n\r\nb", {"a"}},
        {"two CRs keep one", "a\r\r\nb", {"a\r", "b"}},
        {"a NUL byte is data", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool completed = false;
        EXPECT_EQ(walk(c.body, &completed), c.lines);
        EXPECT_TRUE(completed);
    }
    bool completed = true;
    EXPECT_EQ(walk("a\nREFUSE\nb\n", &completed), (Lines{"a", "REFUSE"}));
    EXPECT_FALSE(completed);
}

// A list as a manager keeps it: records appended by each download.
class TextListTest : public PackTest {
protected:
    struct Outcome {
        bool answered = false;
        bool answer = false;
        bool requestNowDuringAnswer = false;
    };

    Outcome download(const std::string& path) {
        Outcome outcome;
        zorvi::RefPtr<zorvi::Node> target(zorvi::Node::create());
        list.send(target.get(), storageUrl(path), [&](zorvi::HttpClient*, zorvi::HttpResponse* response) {
            const bool answer = list.read(
                response,
                [&](const std::string& line) {
                    if (line.find(',') == std::string::npos) return false;
                    records.push_back(line);
                    return true;
                },
                [&] { records.clear(); });
            list.finish(answer, [&](bool value) {
                outcome.answered = true;
                outcome.answer = value;
                outcome.requestNowDuringAnswer = list.isRequestNow();
            });
        });
        EXPECT_TRUE(list.isRequestNow());
        EXPECT_TRUE(framesUntil([&] { return outcome.answered; }));
        EXPECT_FALSE(list.isRequestNow());
        return outcome;
    }

    TextListDownload list{"TestListManager"};
    Lines records;
};

TEST_F(TextListTest, DownloadsAppendAndFailuresKeepTheRecords) {
    serve("lists/two.txt", "a,1\r\nb,2\r\n");
    EXPECT_FALSE(list.isExistData());
    zorvi::LogCapture log;
    Outcome first = download("lists/two.txt");
    EXPECT_TRUE(first.answer);
    EXPECT_TRUE(first.requestNowDuringAnswer);  // lowered only after the hand-off
    EXPECT_TRUE(list.isExistData());
    EXPECT_TRUE(log.contains("TestListManager::request " + storageUrl("lists/two.txt")));
    EXPECT_TRUE(log.contains("TestListManager::onDownloadCallBack 200"));
    EXPECT_TRUE(download("lists/two.txt").answer);
    EXPECT_EQ(records, (Lines{"a,1", "b,2", "a,1", "b,2"}));

    // 404: false, the records and the exists-data flag as they were.
    EXPECT_FALSE(download("lists/missing.txt").answer);
    EXPECT_EQ(records.size(), 4u);
    EXPECT_TRUE(list.isExistData());

    // A refused line empties the whole list.
    serve("lists/bad.txt", "c,3\nno comma\nd,4\n");
    EXPECT_FALSE(download("lists/bad.txt").answer);
    EXPECT_TRUE(records.empty());
}

TEST_F(TextListTest, AListWithoutAnAnswerLeavesExistsDataDown) {
    zorvi::StandInServers::Answer closed;
    closed.kind = zorvi::StandInServers::Answer::Kind::Close;
    overrideWith("lists/closed.txt", closed);
    EXPECT_FALSE(download("lists/closed.txt").answer);
    EXPECT_FALSE(list.isExistData());
    EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace pack_test
