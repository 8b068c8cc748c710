// Overrides and faults that answer a request before its handler does, on a connection the
// client keeps alive: the request's body is still read off the connection, so the next
// request on it is read from its own start and reaches its handler.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ServersFixture.h"
#include "servers/OptoutService.h"
#include "servers/TransferService.h"

using namespace zorvi;

namespace {

using Answer = StandInServers::Answer;
using Fault = StandInServers::Fault;

const char* const kAccepted = R"({"os":"android","app_name":"a","adid":"id-9"})";
// Larger than a request line may be, as a transfer payload can be.
const std::string kLargeBody(200 * 1024, 'x');

class EarlyAnswers : public test::SettingsServers {
protected:
    // A client that keeps its connection open between requests.
    std::unique_ptr<httplib::Client> client(bool https) {
        auto made = std::make_unique<httplib::Client>(https ? servers_->httpsOrigin() : servers_->httpOrigin());
        made->set_ca_cert_path(StandInServers::testCaFile().c_str());
        made->enable_server_certificate_verification(true);
        made->set_keep_alive(true);
        made->set_read_timeout(5);
        return made;
    }

    // What the plain listener sends back for one request written as it stands, read up to the
    // connection's end.
    std::string exchange(const std::string& request) {
        const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(servers_->httpPort()));
        timeval patience {10, 0};
        setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        std::string answer;
        if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::send(sock, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
            char buffer[4096];
            for (ssize_t n; (n = ::recv(sock, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
        }
        ::close(sock);
        return answer;
    }

    std::vector<std::string> accepted() const {
        std::ifstream in(dir_ + "optout.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(EarlyAnswers, TheBodyOfAnEarlyAnswerIsReadSoTheNextRequestOnTheConnectionIsServed) {
    start("{}");
    const std::string regist = TransferService::requestPath("regist");
    using Override = StandInServers::Override;
    struct Case {
        const char* name;
        std::vector<Override> overrides;
        std::vector<Fault> faults;
        const char* method;
        std::string path;
        bool chunked;
        int status;  // -1: no answer
        std::string body;
    };
    const Override held{OptoutService::kPath, Answer{Answer::Kind::Body, 200, "held", 0, 0}, 1};
    const Override busy{"/nowhere", Answer{Answer::Kind::Status, 503, "busy", 0, 0}, -1};
    const Override stall{OptoutService::kPath, Answer{Answer::Kind::Stall, 200, "", 0, 0.1}, 1};
    const Override cut{"/nowhere", Answer{Answer::Kind::Close, 200, "", 0, 0}, -1};
    const Fault fault{StandInServers::FaultKind::Status500, "/takeover/"};
    const Case cases[] = {
        {"an override's body for the opt-out service", {held}, {}, "POST", OptoutService::kPath, false, 200, "held"},
        {"an override's status on a path with no handler", {busy}, {}, "POST", "/nowhere", false, 503, "busy"},
        {"the same with the body sent in chunks", {busy}, {}, "POST", "/nowhere", true, 503, "busy"},
        {"the same for a PUT", {busy}, {}, "PUT", "/nowhere", false, 503, "busy"},
        {"a 500 fault before the transfer service", {}, {fault}, "POST", regist, false, 500, "stand-in fault"},
        {"a stall, then the opt-out service's own answer", {stall}, {}, "POST", OptoutService::kPath, false, 400,
         "{\"result\":1}"},
        {"a close: the client connects anew", {cut}, {}, "POST", "/nowhere", false, -1, ""},
    };
    const auto inChunks = [](std::size_t offset, httplib::DataSink& sink) {
        if (offset < kLargeBody.size()) {
            sink.write(kLargeBody.data() + offset, std::min<std::size_t>(kLargeBody.size() - offset, 16384));
        } else {
            sink.done();
        }
        return true;
    };
    for (bool https : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (https ? " (https)" : " (http)"));
            servers_->clearOverrides();
            servers_->clearFaults();
            for (const auto& o : c.overrides) servers_->addOverride(o);
            for (const Fault& f : c.faults) servers_->addFault(f);

            const std::size_t accepts = accepted().size();
            // A connection of its own, so that one case's leftovers cannot fail another.
            const std::unique_ptr<httplib::Client> kept = client(https);
            httplib::Client& http = *kept;
            httplib::Result first = [&] {
                const char* type = "application/octet-stream";
                if (c.chunked) return http.Post(c.path.c_str(), inChunks, type);
                return std::string(c.method) == "PUT" ? http.Put(c.path.c_str(), kLargeBody, type)
                                                      : http.Post(c.path.c_str(), kLargeBody, type);
            }();
            if (c.status < 0) {
                EXPECT_FALSE(first);
            } else if (first) {
                EXPECT_EQ(first->status, c.status);
                EXPECT_EQ(first->body, c.body);
            } else {
                ADD_FAILURE() << "no answer: " << httplib::to_string(first.error());
            }
            httplib::Result next = http.Post(OptoutService::kPath, kAccepted, "application/json");
            ASSERT_TRUE(next) << httplib::to_string(next.error());
            EXPECT_EQ(next->status, 200);
            EXPECT_EQ(next->body, "{\"result\":0}");
            const std::vector<std::string> lines = accepted();
            EXPECT_EQ(lines.size(), accepts + 1);
            if (!lines.empty()) {
                EXPECT_EQ(lines.back(), kAccepted);
            }
        }
    }
}

// A POST with neither a length nor chunks has no body: its override answers it before the
// library would wait for the connection's end to read one (and then answer 400).
TEST_F(EarlyAnswers, ARequestThatAnnouncesNoBodyIsAnsweredByItsOverride) {
    start(R"({"overrides": [{"path": "/nowhere", "status": 503, "body": "busy"}]})");
    const std::string answer = exchange("POST /nowhere HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(answer.rfind("HTTP/1.1 503 ", 0), 0u) << answer;
    ASSERT_GE(answer.size(), 6u);
    EXPECT_EQ(answer.substr(answer.size() - 6), "\r\nbusy") << answer;
}

}  // namespace
