/*
 * Runs one plain HTTP and one HTTPS listener, each on its own thread, and decides per request
 * whether a set answer, a fault or the route's handler replies. A request without a body is
 * decided in the pre-routing hook; one with a body is decided in the wrapper addHandler() puts
 * around the handler. Both ways lead to applyFault(), which tries overrides before faults and
 * passes the choice to giveAnswer(). The rule lists, the time answers and the stop flag are
 * guarded by mutex_, which must be free when giveAnswer() is called, because a stall locks it
 * again.
 */
#include "servers/StandInServers.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#ifndef ZORVI_SERVERS_CERT_DIR
#error "the build defines ZORVI_SERVERS_CERT_DIR"
#endif

namespace zorvi {
namespace {

using HandlerResponse = httplib::Server::HandlerResponse;

bool appliesTo(StandInServers::Listener rule, StandInServers::Listener listener) {
    return rule == StandInServers::Listener::Both || rule == listener;
}

// A plain character prefix, not a path segment: "/ab" matches "/abc" as well as "/ab/c". An empty
// prefix matches every path, and a text shorter than the prefix never matches.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The methods whose body the library reads before it calls a handler (and only then).
const char* const kMethodsWithBody[] = {"POST", "PUT", "PATCH", "DELETE"};

// Overrides and faults wait for such a request's body to be read: answered before, the body
// would stay on a kept-alive connection and be taken for the start of the next request. A
// request that announces no body has none; the library would wait for the connection's end
// to read it, so that one is answered at once.
bool hasBody(const httplib::Request& request) {
    const bool readFirst = std::any_of(std::begin(kMethodsWithBody), std::end(kMethodsWithBody),
                                       [&](const char* method) { return request.method == method; });
    // A chunked body announces no length, so Transfer-Encoding alone is enough.
    return readFirst && (request.has_header("Transfer-Encoding") ||
                         (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0"));
}

// The inode of the IPv4 TCP socket with these two ends, from the kernel's table of them.
unsigned long socketInode(const httplib::Request& request) {
    in_addr local {};
    in_addr peer {};
    // IPv6 text fails to parse here, so the result is 0 and dropConnection() reports failure.
    if (inet_pton(AF_INET, request.local_addr.c_str(), &local) != 1 ||
        inet_pton(AF_INET, request.remote_addr.c_str(), &peer) != 1) {
        return 0;
    }
    std::ifstream table("/proc/self/net/tcp");
    std::string line;
    std::getline(table, line);  // column names
    while (std::getline(table, line)) {
        // "  1: 0100007F:8539 0100007F:E5F6 01 00000000:00000000 00:00000000 00000000 0 0 INODE ..."
        unsigned localAddress = 0, localPort = 0, peerAddress = 0, peerPort = 0;
        unsigned long inode = 0;
        if (std::sscanf(line.c_str(), " %*u: %X:%X %X:%X %*X %*X:%*X %*X:%*X %*X %*u %*u %lu",
                        &localAddress, &localPort, &peerAddress, &peerPort, &inode) != 5) {
            continue;
        }
        // Both ends must match: the listening socket has the same local port, and a client on this
        // machine has its own row with the two ends swapped.
        if (localAddress == local.s_addr && peerAddress == peer.s_addr &&
            static_cast<int>(localPort) == request.local_port &&
            static_cast<int>(peerPort) == request.remote_port) {
            return inode;
        }
    }
    return 0;
}

// Closes the connection a request came on without answering. The library gives a handler
// no way to do this, so the connection's descriptor is found by its socket's inode (looked
// up by name only: other threads' descriptors are not touched) and replaced by /dev/null.
// The peer sees the connection end; whatever the library still writes (the response, a TLS
// close) goes nowhere.
bool dropConnection(const httplib::Request& request) {
    unsigned long inode = socketInode(request);
    if (inode == 0) return false;
    // The link of a socket's descriptor reads "socket:[INODE]", which is what the loop below
    // compares with.
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* fds = opendir("/proc/self/fd");
    if (!fds) return false;
    int found = -1;
    while (dirent* entry = readdir(fds)) {
        char target[64] = {};
        std::string path = std::string("/proc/self/fd/") + entry->d_name;
        // readlink() adds no terminator, so the text is cut by the returned length. Entries that
        // are not links, such as "." and "..", give -1 and are passed over.
        ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length > 0 && wanted == std::string(target, static_cast<std::size_t>(length))) {
            found = std::atoi(entry->d_name);
            break;
        }
    }
    closedir(fds);
    if (found < 0) return false;
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) return false;
    // dup2() closes the socket and puts /dev/null under the same number in one step, so the number
    // is never free for another thread to get. The library still owns that number and closes it
    // later; only the extra descriptor is closed here.
    bool dropped = dup2(devNull, found) >= 0;
    close(devNull);
    return dropped;
}

}  // namespace

// The literals are joined without a separator, so the build's folder has to end in '/'.
std::string StandInServers::defaultCertFile() { return ZORVI_SERVERS_CERT_DIR "server.pem"; }
std::string StandInServers::defaultKeyFile() { return ZORVI_SERVERS_CERT_DIR "server.key"; }
std::string StandInServers::testCaFile() { return ZORVI_SERVERS_CERT_DIR "ca.pem"; }

// A name that is already set is kept without looking at the disk. Otherwise only the folder is
// made; creating the file itself is left to the service. On failure `file` stays empty.
bool StandInServers::serviceFile(std::string& file, const std::string& folder, const std::string& fileName,
                                 const std::string& what, std::string& error) const {
    if (!file.empty()) return true;
    // mkdtemp() needs the six X at the very end and overwrites them in this string's buffer, so
    // `made` then holds the real name.
    std::string made = (std::filesystem::temp_directory_path() / (folder + "-XXXXXX")).string();
    if (!mkdtemp(made.data())) {
        error = "cannot make a folder for the " + what;
        return false;
    }
    file = made + "/" + fileName;
    say(what + ": " + file);
    return true;
}

StandInServers::StandInServers() : StandInServers(Options()) {}

// The certificate and key are read here, but a failure shows only when start() asks is_valid().
// The callbacks set below capture this object, so it must stay at its address while the servers
// live.
StandInServers::StandInServers(Options options) : options_(std::move(options)) {
    http_ = std::make_unique<httplib::Server>();
    https_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
    for (httplib::Server* server : listeners()) {
        const Listener listener = listenerOf(server);
        // The library's default also sets SO_REUSEPORT, which would let a second server share
        // a port that is in use instead of failing.
        server->set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        // Runs before static files and routes are looked up; Unhandled lets the library go on to
        // them.
        server->set_pre_routing_handler(
            [this, listener](const httplib::Request& request, httplib::Response& response) {
                return hasBody(request) ? HandlerResponse::Unhandled : applyFault(listener, request, response);
            });
        if (options_.logRequests) {
            const char* scheme = listener == Listener::Http ? "http" : "https";
            // Never the body: it may be a settings or transfer payload.
            server->set_logger(
                [this, scheme](const httplib::Request& request, const httplib::Response& response) {
                    std::string length = std::to_string(response.body.size());
                    // Content that is not held in `body` leaves it empty, so the announced length
                    // is logged instead of 0.
                    if (response.body.empty() && response.has_header("Content-Length")) {
                        length = response.get_header_value("Content-Length");
                    }
                    say(std::string(scheme) + " " + request.method + " " + request.path + " -> " +
                        std::to_string(response.status) + " (" + length + " bytes)");
                });
        }
    }
}

StandInServers::~StandInServers() { stop(); }

void StandInServers::addHandler(const std::string& method, const std::string& pattern,
                                Handler given) {
    for (httplib::Server* server : listeners()) {
        const Listener listener = listenerOf(server);
        Handler handler = [this, listener, given](const httplib::Request& request, httplib::Response& response) {
            // A request without a body has already been through applyFault() in the pre-routing
            // hook. Asking again would hold a 10 second stall for 20 seconds and count a limited
            // override twice.
            if (!hasBody(request) || applyFault(listener, request, response) == HandlerResponse::Unhandled) {
                given(request, response);
            }
        };
        if (method == "GET") {
            server->Get(pattern, handler);
        } else if (method == "POST") {
            server->Post(pattern, handler);
        } else if (method == "PUT") {
            server->Put(pattern, handler);
        } else if (method == "PATCH") {
            server->Patch(pattern, handler);
        } else if (method == "DELETE") {
            server->Delete(pattern, handler);
        } else {
            // The caller learns of this only from the log. Returning on the first listener keeps
            // it to one line, and neither listener gets the route.
            say("stand-in servers: method " + method + " not supported for " + pattern);
            return;
        }
    }
}

bool StandInServers::start() {
    if (running_) return true;
    if (!https_->is_valid()) {
        say("stand-in servers: cannot load the certificate " + options_.certFile + " or key " +
            options_.keyFile);
        return false;
    }
    // Keeps a second start() after a failed one from adding the catch-all routes again.
    if (!answersUnrouted_) {
        answersUnrouted_ = true;
        // Last, so that every handler added comes first: a request with a body and no handler
        // still gets its override or fault, then the library's 404.
        const auto notFound = [](const httplib::Request&, httplib::Response& response) { response.status = 404; };
        for (const char* method : kMethodsWithBody) addHandler(method, ".*", notFound);
    }
    if (!options_.root.empty()) {
        for (httplib::Server* server : listeners()) {
            if (!server->set_mount_point("/", options_.root)) {
                say("stand-in servers: static folder " + options_.root + " does not exist");
                return false;
            }
        }
    }
    // Gives the bound port, or 0 on failure, so that 0 in httpPort_ or httpsPort_ means not
    // listening.
    auto listenOn = [this](httplib::Server& server, int wanted, const char* name) {
        int port = wanted;
        if (wanted == 0) {
            port = server.bind_to_any_port(options_.host);
        } else if (!server.bind_to_port(options_.host, wanted)) {
            port = -1;
        }
        if (port <= 0) {
            say(std::string("stand-in servers: cannot listen for ") + name + " on " + options_.host +
                ":" + std::to_string(wanted));
            return 0;
        }
        return port;
    };
    {
        // A start() that failed halfway went through stop() and left the flag set; stalls would
        // then end at once.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    // Both ports are stored before either thread runs, because request threads read httpsPort_ in
    // listenerOf() without a lock.
    httpPort_ = listenOn(*http_, options_.httpPort, "http");
    httpsPort_ = listenOn(*https_, options_.httpsPort, "https");
    // A bound socket already listens, so connections made from here on wait in the backlog.
    // Each listener is serving before start() returns, so that stop() reaches it.
    auto serve = [](httplib::Server& server, std::thread& thread) {
        // Set when listening returns, so that the wait below also ends if the server stops before
        // it was seen running. It is shared because the thread outlives this call.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        thread = std::thread([&server, ended] {
            server.listen_after_bind();
            *ended = true;
        });
        while (!server.is_running() && !*ended) std::this_thread::yield();
    };
    if (httpPort_) serve(*http_, httpThread_);
    if (httpsPort_) serve(*https_, httpsThread_);
    // Set before the check for failure, because stop() does nothing unless running_ is true and
    // the listener that did bind has to be shut down and joined.
    running_ = true;
    if (!httpPort_ || !httpsPort_) {
        stop();
        httpPort_ = httpsPort_ = 0;
        return false;
    }
    return true;
}

// Stalled requests are woken before the joins, since a listener's thread ends only after its
// running handlers have; otherwise a 10 second stall would delay the return by as much. For the
// same reason a handler must not call this.
void StandInServers::stop() {
    if (!running_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    for (httplib::Server* server : listeners()) server->stop();
    if (httpThread_.joinable()) httpThread_.join();
    if (httpsThread_.joinable()) httpsThread_.join();
    running_ = false;
}

std::string StandInServers::httpOrigin() const {
    return "http://" + options_.host + ":" + std::to_string(httpPort_);
}

std::string StandInServers::httpsOrigin() const {
    return "https://" + options_.host + ":" + std::to_string(httpsPort_);
}

// Order counts: a fault for "/" added first hides a later one for "/a" on the same listener.
void StandInServers::addFault(const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.push_back(fault);
}

void StandInServers::clearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

std::vector<std::string> StandInServers::connectToEntries(
    const std::vector<std::string>& hostNames) const {
    std::vector<std::string> entries;
    for (const std::string& name : hostNames) {
        entries.push_back(name + ":80:" + options_.host + ":" + std::to_string(httpPort_));
        entries.push_back(name + ":443:" + options_.host + ":" + std::to_string(httpsPort_));
    }
    return entries;
}

void StandInServers::addOverride(const Override& override) {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_.push_back(OverrideState{override, 0});
}

void StandInServers::clearOverrides() {
    std::lock_guard<std::mutex> lock(mutex_);
    overrides_.clear();
}

void StandInServers::setTimeAnswers(std::vector<Answer> answers) {
    std::lock_guard<std::mutex> lock(mutex_);
    timeAnswers_ = std::move(answers);
}

// Returns a copy, so the list may be replaced while a request is still using its answer.
StandInServers::Answer StandInServers::timeAnswer(std::size_t address) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return address < timeAnswers_.size() ? timeAnswers_[address] : Answer();
}

// Several overrides for one path run in the order added: with a 503 of count 2 followed by a 404
// of count -1, requests 1 and 2 get 503 and the rest 404. A count of 0 never applies. Checking and
// counting under one lock keeps two requests from both taking the last use.
bool StandInServers::takeOverride(const std::string& path, Answer& answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (OverrideState& o : overrides_) {
        if (o.rule.path != path || (o.rule.count >= 0 && o.used >= o.rule.count)) continue;
        ++o.used;
        answer = o.rule.answer;
        return true;
    }
    return false;
}

StandInServers::Listener StandInServers::listenerOf(const httplib::Request& request) const {
    return request.local_port == httpsPort_ ? Listener::Https : Listener::Http;
}

bool StandInServers::giveAnswer(const Answer& answer, const httplib::Request& request,
                                httplib::Response& response) {
    switch (answer.kind) {
    case Answer::Kind::Now:
        return false;
    case Answer::Kind::Body:
    case Answer::Kind::Status:
        response.status = answer.status;
        response.set_content(answer.body, "text/plain");
        return true;
    case Answer::Kind::Stall:
        stall(answer.stallSeconds);
        return false;
    case Answer::Kind::Close:
        if (!dropConnection(request)) say("stand-in servers: could not drop a connection");
        // The peer sees this status only if the drop failed; after a drop it goes to /dev/null,
        // though the request log still shows it.
        response.status = 500;
        return true;
    }
    return false;
}

void StandInServers::overrideAfterHandling(const std::string& pathPrefix) {
    std::lock_guard<std::mutex> lock(mutex_);
    handledFirst_.push_back(pathPrefix);
}

// The result of giveAnswer() is not needed: after a stall the handler's response is still in place
// and goes out unchanged. True means that an override was used up, not that the response changed.
bool StandInServers::replaceAnswer(const httplib::Request& request, httplib::Response& response) {
    Answer set;
    if (!takeOverride(request.path, set)) return false;
    giveAnswer(set, request, response);
    return true;
}

HandlerResponse StandInServers::applyFault(Listener listener, const httplib::Request& request,
                                           httplib::Response& response) {
    bool handledFirst = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Under these prefixes the override is left uncounted for replaceAnswer(); faults still
        // apply.
        for (const std::string& prefix : handledFirst_) handledFirst = handledFirst || startsWith(request.path, prefix);
    }
    Answer set;
    if (!handledFirst && takeOverride(request.path, set)) {
        // A stalling override returns Unhandled from here, so no fault is added to the same
        // request.
        return giveAnswer(set, request, response) ? HandlerResponse::Handled : HandlerResponse::Unhandled;
    }
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = faults_.begin();
        while (it != faults_.end() &&
               !(appliesTo(it->on, listener) && startsWith(request.path, it->pathPrefix))) {
            ++it;
        }
        if (it == faults_.end()) return HandlerResponse::Unhandled;
        // Copied so that the lock ends with this block: stall() locks mutex_ itself and would
        // deadlock if it were still held.
        fault = *it;
    }
    Answer answer;
    // Turned into an Answer so that faults and overrides are carried out by the same code.
    switch (fault.kind) {
    case FaultKind::Status500:
        answer.kind = Answer::Kind::Status;
        answer.status = 500;
        answer.body = "stand-in fault";
        break;
    case FaultKind::Stall:
        answer.kind = Answer::Kind::Stall;
        answer.stallSeconds = fault.stallSeconds;
        break;
    case FaultKind::Close:
        answer.kind = Answer::Kind::Close;
        break;
    }
    return giveAnswer(answer, request, response) ? HandlerResponse::Handled : HandlerResponse::Unhandled;
}

void StandInServers::stall(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait gives up mutex_, so other requests go on meanwhile. The condition is tested first,
    // so a stall begun after stop() set the flag returns at once.
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// Called from the request threads of both listeners without a lock, so a log function has to cope
// with calls at the same time.
void StandInServers::say(const std::string& line) const {
    if (options_.log) {
        options_.log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace zorvi
