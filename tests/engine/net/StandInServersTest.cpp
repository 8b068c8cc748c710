/*
 * Checks the local servers that other tests rely on: the Japan time line, injected faults,
 * stopping, failed starts and the command line. Most server tests send a real request through
 * statusOf() to the shared fixture, whose faults persist until reset() and so must be cleared
 * between cases. The tests for stopping and failed starts build servers of their own, since they
 * must not disturb the shared ones. The command line tests only parse arguments and start nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "servers/ServersCommandLine.h"
#include "servers/StandInServers.h"
#include "servers/TimeService.h"
#include "support/ServerFixture.h"

using namespace zorvi;
using zorvi::test::ServerFixture;

namespace {

using Listener = StandInServers::Listener;
using FaultKind = StandInServers::FaultKind;

// 'A' an upper-case letter, 'a' lower-case, 'd' a digit, '_' a digit or space, else itself.
bool hasShape(const std::string& text, const std::string& shape) {
    // Equal length is required first, so the loop can index both strings with i.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A placeholder cannot stand for itself, but the letters of "JST" are none of the
        // placeholders and so must match exactly.
        bool ok = shape[i] == 'A'   ? (c >= 'A' && c <= 'Z')
                  : shape[i] == 'a' ? (c >= 'a' && c <= 'z')
                  : shape[i] == 'd' ? (c >= '0' && c <= '9')
                  : shape[i] == '_' ? (c == ' ' || (c >= '0' && c <= '9'))
                                    : c == shape[i];
        if (!ok) return false;
    }
    return true;
}

// Status of a GET, or -1 when no answer came.
int statusOf(Listener listener, const std::string& path, std::string* body = nullptr) {
    ServerFixture& fixture = ServerFixture::shared();
    // The lambda is called on the spot; it lets each branch build its own client type and still
    // yield one result.
    httplib::Result result = [&] {
        if (listener == Listener::Https) {
            httplib::SSLClient client("127.0.0.1", fixture.httpsPort());
            client.set_ca_cert_path(fixture.caFile().c_str());
            // The certificate is checked against the fixture's authority, so a failed check also
            // ends as -1.
            client.enable_server_certificate_verification(true);
            return client.Get(path.c_str());
        }
        httplib::Client client("127.0.0.1", fixture.httpPort());
        return client.Get(path.c_str());
    }();
    if (!result) return -1;
    // Written only when an answer came; otherwise the caller's string keeps its old content.
    if (body) *body = result->body;
    return result->status;
}

TEST(TimeService, LineIsJapanTime) {
    // Japan is nine hours ahead of UTC all year. For example, 1709152200 is 20:30 UTC on 28
    // February 2024, so the line must show 05:30 on the leap day.
    struct Case {
        std::time_t utc;
        const char* line;
    } cases[] = {
        {1797811503, "Mon Dec 21 09:05:03 2026 JST"},
        {1796050800, "Tue Dec  1 00:00:00 2026 JST"},  // day padded with a space
        {1798729199, "Thu Dec 31 23:59:59 2026 JST"},
        {1798729200, "Fri Jan  1 00:00:00 2027 JST"},  // 15:00 UTC is already next year in Japan
        {1709152200, "Thu Feb 29 05:30:00 2024 JST"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeService::japanTimeLine(c.utc), c.line) << c.utc;
}

TEST(TimeService, AnswersTheCurrentTimeOnBothListeners) {
    ASSERT_TRUE(ServerFixture::shared().isRunning());
    ServerFixture::shared().reset();
    for (Listener listener : {Listener::Http, Listener::Https}) {
        std::time_t before = std::time(nullptr);
        std::string body;
        ASSERT_EQ(statusOf(listener, TimeService::kPath, &body), 200);
        std::time_t after = std::time(nullptr);
        std::vector<std::string> possible;
        // The clock may tick during the request, so the line for every second from before to after
        // is accepted.
        for (std::time_t t = before; t <= after; ++t) possible.push_back(TimeService::japanTimeLine(t));
        EXPECT_NE(std::find(possible.begin(), possible.end(), body), possible.end()) << body;
        // The list above comes from the same function as the answer; this check of the layout does
        // not depend on it.
        EXPECT_TRUE(hasShape(body, "Aaa Aaa _d dd:dd:dd dddd JST")) << body;
    }
}

TEST(StandInServers, FaultsApplyByListenerAndPathPrefix) {
    ServerFixture& fixture = ServerFixture::shared();
    ASSERT_TRUE(fixture.isRunning());
    // Written once, ahead of the loop, so the file has to outlast the reset() in each case.
    fixture.writeFile("hello.txt", "hello");
    struct Probe {
        Listener listener;
        std::string path;
        int status;  // -1: no answer
    };
    // Probes pair paths the fault must hit with ones it must spare. Under the fault on "/", even
    // /missing gives 500, so a fault is applied before the file is looked up.
    struct Case {
        const char* name;
        StandInServers::Fault fault;
        std::vector<Probe> probes;
    } cases[] = {
        {"https time service closes; plain http and other paths answer",
         {FaultKind::Close, TimeService::kPath, Listener::Https},
         {{Listener::Https, TimeService::kPath, -1},
          {Listener::Http, TimeService::kPath, 200},
          {Listener::Https, "/hello.txt", 200}}},
        {"500 under a prefix on both",
         {FaultKind::Status500, "/cgi-bin/", Listener::Both},
         {{Listener::Http, TimeService::kPath, 500},
          {Listener::Https, TimeService::kPath, 500},
          {Listener::Http, "/hello.txt", 200}}},
        {"500 on every path of plain http",
         {FaultKind::Status500, "/", Listener::Http},
         {{Listener::Http, "/hello.txt", 500},
          {Listener::Http, "/missing", 500},
          {Listener::Https, "/hello.txt", 200}}},
        {"a stall of 0 s answers normally",
         {FaultKind::Stall, "/", Listener::Both, 0},
         {{Listener::Http, "/hello.txt", 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.reset();
        fixture.servers().addFault(c.fault);
        for (const Probe& p : c.probes) EXPECT_EQ(statusOf(p.listener, p.path), p.status) << p.path;
    }
    // Shows that reset() really removes faults, and leaves none behind for the next user of the
    // shared servers.
    fixture.reset();
    EXPECT_EQ(statusOf(Listener::Https, TimeService::kPath), 200);
}

TEST(StandInServers, StopEndsAStallAtOnce) {
    // A separate instance, because stop() on the shared one would take the servers away from other
    // tests.
    StandInServers servers;
    TimeService::install(servers);
    servers.addFault({FaultKind::Stall, "/", Listener::Both, 3600});
    // This fatal check comes before the thread is made: returning past a joinable std::thread
    // would end the whole program.
    ASSERT_TRUE(servers.start());
    // The port is read on this thread and captured by value, so the client thread never touches
    // the server object.
    std::thread client([port = servers.httpPort()] {
        httplib::Client c("127.0.0.1", port);
        // As long as the stall itself. With a shorter limit the client could give up on its own
        // and hide a stop() that does not end the stall.
        c.set_read_timeout(3600);
        c.Get(TimeService::kPath);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the request arrive
    auto started = std::chrono::steady_clock::now();
    servers.stop();
    // The join belongs to the measured time: it returns only once the client's request has ended.
    client.join();
    // Not a speed check: an hour-long stall that stop() failed to end would show as minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(120));
}

TEST(StandInServers, StartFailsCleanly) {
    ServerFixture& fixture = ServerFixture::shared();
    ASSERT_TRUE(fixture.isRunning());
    struct Case {
        const char* name;
        StandInServers::Options options;
        const char* logged;
    } cases[] = {
        {"missing certificate", {}, "cannot load the certificate"},
        {"missing static folder", {}, "does not exist"},
        {"port in use", {}, "cannot listen for http"},
    };
    // Each case spoils a single option and keeps the defaults for the rest, so the start fails for
    // the reason under test. The third takes a port the running fixture already holds.
    cases[0].options.certFile = "/nonexistent/server.pem";
    cases[1].options.root = "/nonexistent/root/";
    cases[2].options.httpPort = fixture.httpPort();
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        // The callback refers to lines, which is declared before the servers and therefore
        // outlives them.
        c.options.log = [&lines](const std::string& line) { lines.push_back(line); };
        StandInServers servers(c.options);
        EXPECT_FALSE(servers.start());
        // A failed start reports exactly one line. The check is fatal because lines[0] is read
        // next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
}

TEST(ServersCommandLine, ReadsOptionsAndRefusesBadOnes) {
    ServersCommandLine good;
    std::string error;
    // The four fault options together describe one fault, not four, as the count checked below
    // shows.
    ASSERT_TRUE(good.parse({"--http-port", "8080", "--https-port", "0", "--root", "/srv/content",
                            "--fault", "stall", "--fault-path", "/cgi-bin/time", "--fault-on", "https",
                            "--stall-seconds", "5", "--log-requests"},
                           error))
        << error;
    EXPECT_EQ(good.options.httpPort, 8080);
    EXPECT_EQ(good.options.httpsPort, 0);
    EXPECT_EQ(good.options.root, "/srv/content");
    EXPECT_TRUE(good.options.logRequests);
    ASSERT_EQ(good.faults.size(), 1u);
    EXPECT_EQ(good.faults[0].kind, FaultKind::Stall);
    EXPECT_EQ(good.faults[0].pathPrefix, "/cgi-bin/time");
    EXPECT_EQ(good.faults[0].on, Listener::Https);
    EXPECT_EQ(good.faults[0].stallSeconds, 5);

    // Refused values include a port above 65535, a number with trailing text and a path without
    // its leading slash.
    struct Bad {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--http-port", "70000"}, "bad value for --http-port"},
        {{"--http-port", "80x"}, "bad value for --http-port"},
        {{"--https-port"}, "--https-port needs a value"},
        {{"--fault", "slow"}, "bad value for --fault"},
        {{"--fault-on", "ftp"}, "bad value for --fault-on"},
        {{"--fault-path", "cgi-bin"}, "bad value for --fault-path"},
        {{"--verbose"}, "unknown option --verbose"},
        {{"--colour", "red"}, "unknown option --colour"},
    };
    for (const Bad& b : bad) {
        ServersCommandLine commandLine;
        std::string message;
        EXPECT_FALSE(commandLine.parse(b.args, message));
        // rfind() with position 0 can match only at the start, so this tests for a prefix and lets
        // the message go on after it.
        EXPECT_EQ(message.rfind(b.error, 0), 0u) << message;
    }
}

}  // namespace
