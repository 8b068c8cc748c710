#include "support/ServerFixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Classes/foundation/GameHosts.h"
#include "engine/net/HttpClient.h"
#include "servers/OptoutService.h"
#include "servers/TimeService.h"
#include "servers/TransferService.h"

namespace zorvi::test {
namespace {

std::string makeRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvi-servers-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's own writable buffer. An empty
    // result marks failure, which the constructor and destructor both test for.
    if (!mkdtemp(pattern.data())) {
        std::perror("ServerFixture: mkdtemp");
        return {};
    }
    // The trailing slash lets callers append a relative path directly.
    return pattern + "/";
}

StandInServers::Options optionsFor(const std::string& root) {
    StandInServers::Options options;
    options.root = root;
    return options;
}

}  // namespace

ServerFixture& ServerFixture::shared() {
    static ServerFixture fixture;
    return fixture;
}

// root_ is declared before servers_ and so is initialised first, which optionsFor(root_) relies
// on.
ServerFixture::ServerFixture() : root_(makeRoot()), servers_(optionsFor(root_)) {
    TimeService::install(servers_);
    std::string error;
    // With an empty root_ the log path would be a bare file name in the working directory, so the
    // service is left out then.
    if (!root_.empty() && !OptoutService::install(servers_, optoutLog(), error))
        std::fprintf(stderr, "ServerFixture: %s\n", error.c_str());
    auto echo = [this](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lastEcho_ = ReceivedRequest{request.method, request.body, request.headers};
        }
        response.set_content(request.body, "application/octet-stream");
    };
    servers_.addHandler("GET", "/test/echo", echo);
    servers_.addHandler("POST", "/test/echo", echo);
    servers_.addHandler("GET", "/test/redirect",
                        [](const httplib::Request& request, httplib::Response& response) {
                            response.set_redirect(request.get_param_value("to"));
                        });
    running_ = !root_.empty() && servers_.start();
    if (!running_) std::fprintf(stderr, "ServerFixture: the stand-in servers did not start\n");
}

ServerFixture::~ServerFixture() {
    // Stopping comes first so that the folder is not deleted under running servers.
    servers_.stop();
    if (!root_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

void ServerFixture::writeFile(const std::string& relativePath, const std::string& bytes) {
    std::filesystem::path path = root_ + relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

bool ServerFixture::prepare() {
    if (!isRunning()) return false;
    reset();
    routeGameHosts();
    return true;
}

void ServerFixture::routeGameHosts() {
    HttpClient* http = HttpClient::getInstance();
    http->setCaFile(caFile());
    http->setConnectTo(servers_.connectToEntries(
        {game_hosts::kTimeServicePrimary, game_hosts::kTimeServiceSecondary, game_hosts::kContentStorage,
         game_hosts::kWebPages, game_hosts::kOptoutService, TransferService::kHost}));
}

ReceivedRequest ServerFixture::lastEcho() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastEcho_;
}

void ServerFixture::reset() {
    servers_.clearFaults();
    servers_.clearOverrides();
    servers_.setTimeAnswers({});
    // Taken only now, so mutex_ is not held during the calls into servers_ above.
    std::lock_guard<std::mutex> lock(mutex_);
    lastEcho_ = ReceivedRequest();
}

// Binding to port 0 makes the kernel pick a free port, which getsockname reads back. The socket
// never listens and is closed before the return. The result is 0 when either call fails.
int ServerFixture::closedPort() {
    int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(sock);
    return port;
}

}  // namespace zorvi::test
