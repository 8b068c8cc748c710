// The stand-in services' settings file: what it rejects, and the answers it sets up; and the
// opt-out service: the bodies it accepts, its log of them, and its diagnostic lines.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/GameHosts.h"
#include "servers/OptoutService.h"
#include "servers/ServersCommandLine.h"
#include "servers/ServersSettings.h"
#include "servers/StandInServers.h"
#include "servers/TimeService.h"
#include "ServersFixture.h"

using namespace zorvi;
using zorvi::test::SettingsFolder;
using zorvi::test::SettingsServers;

namespace {

// Gives settings text to the parser, directly or through the command line, and checks either the
// refusal message or how servers started from that text answer. Tests on running servers go
// through a fixture that writes the settings into its own folder, starts the servers and sends
// them HTTP or HTTPS requests, so files named in the settings are looked up in that folder. The
// opt-out tests build on the same fixture and compare the answers with the lines of the log file
// the settings name. The last test runs without a fixture, because it is about settings that name
// no files.
TEST_F(SettingsFolder, MalformedSettingsAreRefusedWithTheirReasonAndChangeNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each error is only a fragment that must occur in the message, so the wording around it may
    // change. Entry numbers in messages count from 1: in the list with a good first and a bad
    // second entry, the message has to say entry 2.
    const Case cases[] = {
        {"{\"time\": [", "not JSON"},
        {"[]", "must be a JSON object"},
        {"{\"time_answers\": []}", "unknown key \"time_answers\""},
        {"{\"time\": {}}", "\"time\" must be a list of at most 4"},
        {"{\"time\": [{}, {}, {}, {}, {}]}", "at most 4"},
        {"{\"time\": [{\"now\": true, \"text\": \"x\"}]}", "\"time\" entry 1: must be an object with one of"},
        {"{\"time\": [{\"now\": true}, {\"now\": false}]}", "\"time\" entry 2: \"now\" is not a time answer or has a bad value"},
        {"{\"time\": [{\"status\": 99}]}", "\"status\" is not a time answer"},
        {"{\"time\": [{\"shift_days\": 1.5}]}", "\"shift_days\" is not a time answer"},
        {"{\"time\": [{\"stall\": -1}]}", "\"stall\" is not a time answer"},
        {"{\"time\": [{\"sleep\": 1}]}", "\"sleep\" is not a time answer"},
        {"{\"overrides\": {}}", "\"overrides\" must be a list"},
        {"{\"overrides\": [{\"status\": 404}]}", "\"overrides\" entry 1: needs a \"path\""},
        {"{\"overrides\": [{\"path\": \"conf\", \"status\": 404}]}", "bad value for \"path\""},
        {"{\"overrides\": [{\"path\": \"/a\"}]}", "needs exactly one answer"},
        {"{\"overrides\": [{\"path\": \"/a\", \"status\": 404, \"stall\": 1}]}", "needs exactly one answer"},
        {"{\"overrides\": [{\"path\": \"/a\", \"close\": true, \"body\": \"x\"}]}", "needs exactly one answer"},
        {"{\"overrides\": [{\"path\": \"/a\", \"body\": \"x\", \"body_file\": \"f\"}]}", "bad value for \"body_file\""},
        {"{\"overrides\": [{\"path\": \"/a\", \"body_file\": \"missing.txt\"}]}", "\"body_file\": cannot read"},
        {"{\"overrides\": [{\"path\": \"/a\", \"status\": 404, \"count\": 0}]}", "bad value for \"count\""},
        {"{\"overrides\": [{\"path\": \"/a\", \"status\": 404, \"colour\": 1}]}", "unknown key \"colour\""},
        {"{\"overrides\": [{\"path\": \"/a\", \"close\": false}]}", "bad value for \"close\""},
        {"{\"log_requests\": \"yes\"}", "\"log_requests\" must be true or false"},
        {"{\"transfer_store\": 7}", "\"transfer_store\" must be a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ServersSettings settings;
        // Both fields start with values a default object would not be expected to hold. A parse
        // that resets the object before it fails, or that stores the good entries ahead of a bad
        // one, can then show up in the checks below.
        settings.logRequests = true;
        settings.time.resize(1);
        std::string error;
        EXPECT_FALSE(settings.parse(c.json, dir_, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(settings.logRequests);
        // For the list whose first entry is good and second is bad, appending the good one before
        // the refusal would make this 2.
        EXPECT_EQ(settings.time.size(), 1u);
        EXPECT_TRUE(settings.overrides.empty());
    }
}

// One file feeds two places: log_requests ends up in the options of the servers, while the time
// answers stay in the settings object.
TEST_F(SettingsFolder, TheCommandLineReadsTheFileAndNamesItWhenItIsBad) {
    const std::string good = write("good.json", "{\"log_requests\": true, \"time\": [{\"now\": true}]}");
    ServersCommandLine line;
    std::string error;
    ASSERT_TRUE(line.parse({"--config", good}, error)) << error;
    EXPECT_TRUE(line.options.logRequests);
    EXPECT_EQ(line.settings.time.size(), 1u);

    const std::string bad = write("bad.json", "{\"tiem\": []}");
    // A fresh object is used for each further parse, but the error string is shared, so every
    // failed parse whose text is compared must overwrite what the one before left there.
    ServersCommandLine other;
    EXPECT_FALSE(other.parse({"--config", bad}, error));
    // The whole message is compared here, not a fragment: the file's path as given, a colon, then
    // the parser's own reason.
    EXPECT_EQ(error, bad + ": unknown key \"tiem\"");
    EXPECT_FALSE(ServersCommandLine().parse({"--config", dir_ + "none.json"}, error));
    EXPECT_EQ(error, "cannot read the settings file " + dir_ + "none.json");
    EXPECT_FALSE(ServersCommandLine().parse({"--config"}, error));
}

// List positions map to addresses in a fixed order: HTTPS primary, HTTPS secondary, HTTP primary,
// HTTP secondary. That is why the parser allows at most 4 entries. Three are given here, so the
// fourth address falls back to the current time.
TEST_F(SettingsServers, EachTimeAddressGivesItsOwnAnswer) {
    start(R"({"time": [{"text": "Mon Dec 21 09:05:03 2026 JST"}, {"status": 503}, {"shift_days": -1}]})");
    const std::string primary = game_hosts::kTimeServicePrimary;
    const std::string secondary = game_hosts::kTimeServiceSecondary;
    std::string body;
    EXPECT_EQ(get(true, primary, "/cgi-bin/time", &body), 200);
    EXPECT_EQ(body, "Mon Dec 21 09:05:03 2026 JST");
    // The host carries a port here, and the answer must still be the secondary's 503, so the port
    // may not take part in matching the host.
    EXPECT_EQ(get(true, secondary + ":443", "/cgi-bin/time"), 503);
    // Yesterday in Japan, and the current time where nothing is set.
    const std::time_t now = std::time(nullptr);
    EXPECT_EQ(get(false, primary, "/cgi-bin/time", &body), 200);
    // 86400 seconds are one day, which is what a shift of -1 takes off. The clock was read before
    // the request, so the server may already be one second further on; both seconds are accepted.
    EXPECT_TRUE(body == TimeService::japanTimeLine(now - 86400) || body == TimeService::japanTimeLine(now + 1 - 86400))
        << body;
    EXPECT_EQ(get(false, secondary, "/cgi-bin/time", &body), 200);
    EXPECT_TRUE(body == TimeService::japanTimeLine(now) || body == TimeService::japanTimeLine(now + 1)) << body;
    // Any other host is the primary.
    EXPECT_EQ(get(true, "127.0.0.1", "/cgi-bin/time", &body), 200);
    EXPECT_EQ(body, "Mon Dec 21 09:05:03 2026 JST");
}

// A closed connection shows up as -1, since no status arrives. A stall only delays: the address
// then gives its ordinary time line with 200. A body replaces the time line with any text.
TEST_F(SettingsServers, TimeAddressesCanStallAndClose) {
    start(R"({"time": [{"close": true}, {"stall": 0.3}, {"body": "hello"}]})");
    EXPECT_EQ(get(true, game_hosts::kTimeServicePrimary, "/cgi-bin/time"), -1);
    const auto before = std::chrono::steady_clock::now();
    std::string body;
    EXPECT_EQ(get(true, game_hosts::kTimeServiceSecondary, "/cgi-bin/time", &body), 200);
    // The stall is 0.3 s, and the check asks for 250 ms, which leaves 50 ms for timer inaccuracy.
    // Only a lower bound is checked, so a slow machine cannot fail it.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(250));
    EXPECT_NE(body.find(" JST"), std::string::npos) << body;
    EXPECT_EQ(get(false, game_hosts::kTimeServicePrimary, "/cgi-bin/time", &body), 200);
    EXPECT_EQ(body, "hello");
}

TEST_F(SettingsServers, OverridesAnswerForTheirPathAndCount) {
    // The file has to exist before the start, because settings whose body_file cannot be read are
    // refused as a whole.
    write("page.txt", "from a file");
    // Two entries share a path with a count of 1 each. They are used up in list order, so three
    // requests give 404, then the replaced body, then the ordinary answer. Entries without a count
    // go on answering.
    start(R"({"log_requests": true, "overrides": [
        {"path": "/kelpnest/app.conf", "status": 404, "count": 1},
        {"path": "/kelpnest/app.conf", "body": "not json", "count": 1},
        {"path": "/list.txt", "body_file": "page.txt"},
        {"path": "/gone", "status": 500, "body": "secret body"},
        {"path": "/cut", "close": true}]})");
    const std::string host = game_hosts::kContentStorage;
    std::string body;
    EXPECT_EQ(get(true, host, "/kelpnest/app.conf", &body), 404);
    EXPECT_EQ(get(true, host, "/kelpnest/app.conf", &body), 200);
    EXPECT_EQ(body, "not json");
    EXPECT_EQ(get(true, host, "/kelpnest/app.conf", &body), 200);
    EXPECT_EQ(body, "{\"latest_version\": 100}");
    // Exact paths only.
    EXPECT_EQ(get(false, host, "/kelpnest/app.conf2"), 404);
    // Asking twice shows that an override without a count is not used up by its first request.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(get(false, host, "/list.txt", &body), 200);
        EXPECT_EQ(body, "from a file");
    }
    // A status and a body may stand together as one answer; a status with a stall, or a close with
    // a body, is refused by the parser.
    EXPECT_EQ(get(false, host, "/gone", &body), 500);
    EXPECT_EQ(body, "secret body");
    EXPECT_EQ(get(false, host, "/cut"), -1);

    // One line per request, with the body's length and never the body. The library logs a
    // request after its answer has gone out, so the last lines may come a little later.
    const std::string gone = "http GET /gone -> 500 (11 bytes)";
    std::vector<std::string> lines = log();
    // Waits at most 500 times 10 ms, about 5 s, for the last line that is compared. When it does
    // not come, the loop ends and the checks below report it instead of hanging.
    for (int i = 0; i < 500 && std::find(lines.begin(), lines.end(), gone) == lines.end(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        lines = log();
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(), "https GET /kelpnest/app.conf -> 404 (0 bytes)"), lines.end());
    // The 8 bytes are the length of "not json", so the length logged is that of the override's
    // body and not of the ordinary answer.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "https GET /kelpnest/app.conf -> 200 (8 bytes)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), gone), lines.end());
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}


// The opt-out service of servers whose settings name its log file.
class OptoutServers : public SettingsServers {
protected:
    // The base set-up must come first, as the start relies on what it prepares. The log name is
    // relative and resolves to the fixture's folder, where accepted() reads it.
    void SetUp() override {
        SettingsServers::SetUp();
        start(R"({"optout_log": "accepted.log"})");
    }

    // This hides the base class's post, so the call has to be qualified to reach the version that
    // takes a path.
    int post(const std::string& body) { return SettingsServers::post(OptoutService::kPath, body); }
    // Reads the file anew at each call. A file that does not exist gives an empty list, the same
    // as a file without lines.
    std::vector<std::string> accepted() const {
        std::ifstream in(dir_ + "accepted.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

const char* const kGood = R"({"os":"android","app_name":"jp.co.quorvel.vedad.games.zorviforeign","adid":"id-7"})";

TEST_F(OptoutServers, OnlyTheThreeStringMembersInOrderWithAnIdentityAreAccepted) {
    struct Case {
        const char* name;
        const char* body;
        int status;
    };
    // Only the identity must be non-empty: the second case passes with an empty app_name.
    // Whitespace between tokens is allowed, but a different order, a missing or an extra member is
    // not.
    const Case cases[] = {
        {"the game's body", kGood, 200},
        {"spaces between tokens", R"({ "os": "ios", "app_name": "", "adid": "x" })", 200},
        {"members out of order", R"({"app_name":"a","os":"android","adid":"x"})", 400},
        {"a member missing", R"({"os":"android","adid":"x"})", 400},
        {"a member more", R"({"os":"android","app_name":"a","adid":"x","more":"y"})", 400},
        {"a number for a text", R"({"os":"android","app_name":1,"adid":"x"})", 400},
        {"an empty identity", R"({"os":"android","app_name":"a","adid":""})", 400},
        {"a list", R"(["android","a","x"])", 400},
        {"not JSON", "os=android", 400},
        {"nothing", "", 400},
    };
    int accepts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(post(c.body), c.status);
        // Adds 1 for each case expected to pass, 2 in this table, so the log must hold exactly
        // that many lines and none for a refused body.
        accepts += c.status == 200;
    }
    const std::vector<std::string> lines = accepted();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(accepts));
    EXPECT_EQ(lines[0], kGood);
}

// The log holds one line per accepted body, so line breaks between tokens must go before writing;
// otherwise this single body would be read back as several entries.
TEST_F(OptoutServers, ABodySpreadOverLinesIsLoggedAsOneLine) {
    EXPECT_EQ(post("{\"os\":\"android\",\n\"app_name\":\"a\",\r\n\"adid\":\"x\"}\n"), 200);
    EXPECT_EQ(accepted(), std::vector<std::string>{R"({"os":"android","app_name":"a","adid":"x"})"});
}

TEST_F(OptoutServers, EachRequestLogsItsStatusAndLengthButNeverTheBody) {
    post(kGood);
    post(R"({"os":"android","app_name":"a","adid":""})");
    std::vector<std::string> lines;
    for (const std::string& line : log()) {
        EXPECT_EQ(line.find("id-7"), std::string::npos) << line;
        // A search from the end limited to position 0 is a prefix test. Other log lines are left
        // out of the comparison, but the identity check above covers them too.
        if (line.rfind("optout: ", 0) == 0) lines.push_back(line);
    }
    const std::string goodLength = std::to_string(std::string(kGood).size());
    // The refused body is 41 characters long and is logged with its length just like the accepted
    // one.
    EXPECT_EQ(lines, (std::vector<std::string>{"optout: 200 (" + goodLength + " bytes)", "optout: 400 (41 bytes)"}));
}

TEST_F(OptoutServers, FaultsAnswerBeforeTheServiceAndLogNothing) {
    // An added fault answers in place of the service, so even a valid body leaves no line in the
    // accepted log.
    servers_->addFault({StandInServers::FaultKind::Status500, OptoutService::kPath});
    EXPECT_EQ(post(kGood), 500);
    EXPECT_TRUE(accepted().empty());
}

TEST(ServiceFilesSettings, WithoutTheirFilesTheServicesMakeNewOnesAndNameThem) {
    ServersSettings settings;
    std::string error;
    ASSERT_TRUE(settings.parse("{}", "", error)) << error;
    std::vector<std::string> log;
    StandInServers::Options options;
    // The callback keeps a reference to the vector, which is declared before the servers and
    // therefore destroyed after them.
    options.log = [&log](const std::string& line) { log.push_back(line); };
    StandInServers servers(options);
    settings.applyTo(servers);
    // Stops the test on a wrong count, since the loop below indexes both lines and expects the
    // opt-out line first.
    ASSERT_EQ(log.size(), 2u);
    const std::string prefixes[] = {"optout log: ", "transfer store: "};
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(log[i].rfind(prefixes[i], 0), 0u) << log[i];
        const std::filesystem::path file = log[i].substr(prefixes[i].size());
        EXPECT_TRUE(std::filesystem::is_directory(file.parent_path())) << file;
        // Removes the new folder with all it holds. As the second pass again requires its folder
        // to exist, the two files may not share one.
        std::filesystem::remove_all(file.parent_path());
    }

    // An empty name is refused, unlike a missing key, which makes a new file as above.
    for (const char* key : {"optout_log", "transfer_store"}) {
        EXPECT_FALSE(settings.parse("{\"" + std::string(key) + "\": \"\"}", "", error));
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
}

}  // namespace
