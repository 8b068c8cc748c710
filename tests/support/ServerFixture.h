#pragma once
// The stand-in servers for tests: started once per test program on free loopback ports, with
// the time service, a fresh folder of static files and two routes of their own:
//   /test/echo      GET or POST: answers 200 with the request's body and remembers the
//                   request (lastEcho()), so a test can see what reached the server;
//   /test/redirect  answers 302 to the path in its "to" parameter;
// and the opt-out service, whose accepted bodies go to optoutLog().
// Stopped at the end of the program.
#include <mutex>
#include <string>

#include "servers/StandInServers.h"

namespace zorvi::test {

struct ReceivedRequest {
    std::string method;
    std::string body;
    httplib::Headers headers;  // names compared without case
};

class ServerFixture {
public:
    // Starts the servers on first use. Check isRunning() before relying on them.
    static ServerFixture& shared();

    bool isRunning() const { return running_; }
    StandInServers& servers() { return servers_; }
    int httpPort() const { return servers_.httpPort(); }
    int httpsPort() const { return servers_.httpsPort(); }
    std::string httpUrl(const std::string& path) const { return servers_.httpOrigin() + path; }
    std::string httpsUrl(const std::string& path) const { return servers_.httpsOrigin() + path; }
    // The authority that signed the servers' certificate.
    std::string caFile() const { return StandInServers::testCaFile(); }

    // The static folder, ending in '/'; writeFile puts a file there (folders made as needed).
    const std::string& root() const { return root_; }
    void writeFile(const std::string& relativePath, const std::string& bytes);

    ReceivedRequest lastEcho() const;
    // The file of the bodies the opt-out service accepted, one a line (absent before any).
    std::string optoutLog() const { return root_ + "optout-accepted.log"; }
    // Clears faults, overrides, time answers and the remembered request; call it at the start
    // of each test.
    void reset();

    // Sends the engine's HTTP client for the game's built-in host names here and has it
    // trust the test authority, as the host's --servers does.
    void routeGameHosts();
    // A test's start against the servers: false when they are not running, else reset() and
    // routeGameHosts(), then true.
    bool prepare();

    // A loopback port nothing listens on.
    static int closedPort();

    ~ServerFixture();

private:
    ServerFixture();

    std::string root_;
    StandInServers servers_;
    bool running_ = false;
    mutable std::mutex mutex_;
    ReceivedRequest lastEcho_;
};

}  // namespace zorvi::test
