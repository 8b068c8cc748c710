#pragma once
// The process-wide HTTP client on libcurl.
//
// send() queues a request; one worker thread runs the requests one after another in the
// order they were sent. Every request gets exactly one response. Finished responses wait in
// a queue until the render thread collects them: the director calls
// dispatchResponseForFrame() once per animated frame, which hands over at most one response
// and runs its callback there. While the frame loop is stopped the responses keep waiting.
//
// Transfers:
// - GET, or POST with the request's bytes as the body. Nothing is added to the caller's
//   headers except that libcurl's own form content type and "Expect: 100-continue" are
//   suppressed, unless the caller sets those headers itself.
// - Redirects are followed (http and https only, at most 10); the status is the final one.
// - Certificates and host names are always checked, against the CA file when one is set and
//   the system's store otherwise.
// - A URL that is not http:// or https:// (such as "none" or "") is not attempted: its turn
//   on the worker yields status 0 at once, with an error text.
// - The connect time-out bounds connecting, including the TLS handshake. The read time-out
//   is a stall limit, not a limit on the whole transfer: the transfer is given up when less
//   than one byte per second arrived over that many seconds, so a long download that keeps
//   moving is never cut. Both are in seconds. A read time-out of 0 turns the stall limit
//   off; a connect time-out of 0 leaves connecting to libcurl's own limit (300 s).
//
// Settings are client-wide and apply to requests that start after the change.
//
// Threads: everything here is for the render thread. The worker never touches Ref counts:
// requests are retained by send() and released by the render thread once handled.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace zorvi {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker (a transfer in progress is aborted), drops every queued and finished
    // request without calling its callback, and releases them with their targets.
    static void destroyInstance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Retains the request until its response has been handled.
    void send(HttpRequest* request);

    // Hands over the oldest finished response, if any: runs its callback on the calling
    // thread with the target alive, then releases the response, the request and its hold on
    // the target.
    void dispatchResponseForFrame();

    // Finished responses waiting for dispatchResponseForFrame().
    std::size_t getPendingResponseCount() const;

    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const;
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const;

    // PEM file of the certificate authorities to trust; empty means the system's store.
    void setCaFile(const std::string& path);
    std::string getCaFile() const;

    // Sends connections for some host and port elsewhere while the URL (and so the Host
    // header, TLS name and certificate check) stays as it is. Entries in libcurl's
    // connect-to form "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT"; an empty HOST or PORT
    // matches any, e.g. ":443:127.0.0.1:8443" sends every https connection on the default
    // port to a local server.
    void setConnectTo(std::vector<std::string> entries);
    std::vector<std::string> getConnectTo() const;

private:
    struct Job;
    struct ExitGuard;
    struct Settings {
        int connectTimeout = 30;
        int readTimeout = 60;
        std::string caFile;
        std::vector<std::string> connectTo;
    };

    HttpClient();
    ~HttpClient();

    void setTimeout(int Settings::*field, const char* name, int seconds);
    void startWorker();
    void stopWorker();
    void workerLoop();
    void perform(Job& job, const Settings& settings);
    void dropAll();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<Job>> queued_;
    std::deque<std::unique_ptr<Job>> finished_;
    Settings settings_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
    void* multi_ = nullptr;  // CURLM*, owned by the worker while it runs
};

}  // namespace zorvi
