#pragma once
// Stand-in network services on loopback: one plain HTTP and one HTTPS listener serving the
// same routes, static files from a folder, and services added as routes.
//
// Routes are added before start(); both listeners get every route. Faults can be switched on
// and off while running, for paths under a prefix on one or both listeners: answer 500,
// stall (hold the request without answering for a number of seconds, then answer normally;
// stop() ends a stall at once), or close the connection without answering (IPv4 listeners;
// elsewhere the request is answered 500 with a log line).
//
// Overrides give one exact path a set answer (a status with a body, a stall, a close), for
// every request or for the first N; they are checked before the faults. Under a prefix given
// to overrideAfterHandling() they replace the answer of the path's handler instead, so that a
// service keeps its state in step with the requests it was sent.
//
// A request with a body (a POST, PUT, PATCH or DELETE with a length or in chunks) meets its
// override or fault only once its body has been read, whether or not a handler serves its
// path, so that the connection it came on stays usable for the next request.
//
// Thread-safe except for addHandler(), which belongs before start().
#include <httplib.h>

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zorvi {

class StandInServers {
public:
    enum class Listener { Http, Https, Both };

    struct Options {
        std::string host = "127.0.0.1";
        int httpPort = 0;  // 0 picks a free port
        int httpsPort = 0;
        std::string root;  // folder of static files; empty serves none
        std::string certFile = defaultCertFile();
        std::string keyFile = defaultKeyFile();
        bool logRequests = false;
        // Where diagnostics go; stderr when empty.
        std::function<void(const std::string& line)> log;
    };

    enum class FaultKind { Status500, Stall, Close };
    struct Fault {
        FaultKind kind = FaultKind::Status500;
        std::string pathPrefix = "/";
        Listener on = Listener::Both;
        int stallSeconds = 10;
    };

    // A set answer. Body and Status answer with that status and body (Body: 200); Stall holds
    // the request, then it is answered normally; Close drops the connection; Now answers
    // normally (time answers: the current time shiftDays days on).
    struct Answer {
        enum class Kind { Now, Body, Status, Stall, Close };
        Kind kind = Kind::Now;
        int status = 200;
        std::string body;
        int shiftDays = 0;
        double stallSeconds = 0;
    };
    struct Override {
        std::string path;  // compared with the whole request path
        Answer answer;
        int count = -1;  // the first N requests; -1: all
    };

    using Handler = httplib::Server::Handler;

    StandInServers();
    explicit StandInServers(Options options);
    ~StandInServers();
    StandInServers(const StandInServers&) = delete;
    StandInServers& operator=(const StandInServers&) = delete;

    // method is "GET", "POST", "PUT", "PATCH" or "DELETE"; pattern is a regular expression matched
    // against the whole path.
    void addHandler(const std::string& method, const std::string& pattern, Handler handler);

    // Binds both listeners and starts serving; false (with a log line) when either fails.
    // An object serves once: after stop(), make a new one to serve again.
    bool start();
    // Ends stalls, stops both listeners and waits for their threads. Safe to repeat.
    void stop();

    const std::string& host() const { return options_.host; }
    int httpPort() const { return httpPort_; }
    int httpsPort() const { return httpsPort_; }
    // "http://127.0.0.1:PORT" and "https://127.0.0.1:PORT".
    std::string httpOrigin() const;
    std::string httpsOrigin() const;

    // The first fault whose listener and prefix match a request applies to it.
    void addFault(const Fault& fault);
    void clearFaults();

    void addOverride(const Override& override);
    void clearOverrides();
    // Paths under `pathPrefix` are handled first and their override applied after (by the
    // handler's call of replaceAnswer). Before start().
    void overrideAfterHandling(const std::string& pathPrefix);
    // Replaces a handled answer by the override left for the request's path (a stall holds
    // it, then lets it go out; a close drops the connection); false when none applies.
    bool replaceAnswer(const httplib::Request& request, httplib::Response& response);

    // The time service's answers, one per time address (TimeService); addresses past the
    // list answer the current time.
    void setTimeAnswers(std::vector<Answer> answers);
    Answer timeAnswer(std::size_t address) const;

    // Gives a set answer to a request; true when the response is complete, false when the
    // request is to be answered normally (Now, and Stall once it has waited).
    bool giveAnswer(const Answer& answer, const httplib::Request& request, httplib::Response& response);
    // The listener a request came in on.
    Listener listenerOf(const httplib::Request& request) const;

    // Connect-to entries ("HOST:PORT:ADDRESS:PORT", libcurl's form) that send plain HTTP on
    // port 80 and HTTPS on port 443 of each named host to these listeners.
    std::vector<std::string> connectToEntries(const std::vector<std::string>& hostNames) const;

    // A diagnostic line to the log function of the options (stderr without one).
    void say(const std::string& line) const;

    // The test certificate made by the build, and the authority that signed it.
    static std::string defaultCertFile();
    static std::string defaultKeyFile();
    static std::string testCaFile();
    // A service's file: an empty `file` becomes `fileName` in a fresh folder "FOLDER-XXXXXX"
    // under the system's temporary folder, and a line "WHAT: PATH" is logged; false with a
    // message in `error` when the folder cannot be made.
    bool serviceFile(std::string& file, const std::string& folder, const std::string& fileName,
                     const std::string& what, std::string& error) const;

private:
    std::array<httplib::Server*, 2> listeners() const { return {http_.get(), https_.get()}; }
    // The listener a server object stands for.
    Listener listenerOf(const httplib::Server* server) const {
        return server == http_.get() ? Listener::Http : Listener::Https;
    }
    httplib::Server::HandlerResponse applyFault(Listener listener, const httplib::Request& request,
                                                httplib::Response& response);
    void stall(double seconds);
    // The first override left for the path, counted as used.
    bool takeOverride(const std::string& path, Answer& answer);

    Options options_;
    std::unique_ptr<httplib::Server> http_;
    std::unique_ptr<httplib::SSLServer> https_;
    std::thread httpThread_;
    std::thread httpsThread_;
    int httpPort_ = 0;
    int httpsPort_ = 0;
    bool running_ = false;
    bool answersUnrouted_ = false;

    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::vector<Fault> faults_;
    struct OverrideState {
        Override rule;
        int used = 0;
    };
    std::vector<OverrideState> overrides_;
    std::vector<std::string> handledFirst_;
    std::vector<Answer> timeAnswers_;
};

}  // namespace zorvi
