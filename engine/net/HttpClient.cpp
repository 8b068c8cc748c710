/*
 * Sends HTTP requests one at a time on a worker thread and hands the answers back on the render
 * thread. send() copies a request into a job and queues it; the worker takes it, runs it through
 * libcurl and moves it to the finished queue, from which the frame service delivers one response
 * per call. The mutex guards both queues and the settings. The worker starts with the first send()
 * and must be joined before the multi handle it uses is freed.
 */
#include "engine/net/HttpClient.h"

#include "engine/director/Director.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

namespace zorvi {

struct HttpClient::Job {
    RefPtr<HttpRequest> request;
    // Held by the job so that the callback's receiver outlives the request's time in the queues.
    RefPtr<Ref> target;
    HttpResponseCallback callback;
    // Copies made at send(): the worker reads only these.
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    // Filled by the worker.
    long status = 0;
    std::vector<char> received;
    std::string error;
};

// Joins the worker when the process exits without destroyInstance(). Ref counts are left
// alone there: targets may be statics that are already gone.
struct HttpClient::ExitGuard {
    ~ExitGuard() {
        if (instance_) instance_->stopWorker();
    }
    static HttpClient* instance_;
};
HttpClient* HttpClient::ExitGuard::instance_ = nullptr;

namespace {

// A longer chain of redirects makes the transfer fail, so the job ends with status 0 and an error
// text.
constexpr long kMaxRedirects = 10;

// Only the text is lowered, so the prefix must be given in lower case: "Content-Type: a" matches
// "content-type:". The cast matters because tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool isHttpUrl(const std::string& url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

bool hasHeader(const std::vector<std::string>& headers, const char* nameWithColon) {
    for (const std::string& line : headers) {
        if (startsWithNoCase(line, nameWithColon)) return true;
    }
    return false;
}

// libcurl calls this once per chunk, so it appends. Returning anything other than the number of
// bytes offered would abort the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// Owns a libcurl string list. libcurl does not copy these lists, so each must outlive the transfer
// that uses it.
struct SList {
    curl_slist* list = nullptr;
    ~SList() { curl_slist_free_all(list); }
    bool add(const std::string& line) {
        // A failed append returns null and leaves the old list intact; keeping it in a separate
        // variable means the destructor can still free it.
        curl_slist* next = curl_slist_append(list, line.c_str());
        if (!next) return false;
        list = next;
        return true;
    }
};

}  // namespace

HttpClient* HttpClient::getInstance() {
    static ExitGuard guard;
    if (!ExitGuard::instance_) {
        ExitGuard::instance_ = new HttpClient();
        // The director hands over one response per animated frame, for whichever client
        // exists then (destroyInstance may replace it).
        static const int frameService = Director::getInstance()->addFrameService([] {
            if (ExitGuard::instance_) ExitGuard::instance_->dispatchResponseForFrame();
        });
        (void)frameService;
    }
    return ExitGuard::instance_;
}

void HttpClient::destroyInstance() {
    // The pointer is cleared before the destructor runs, so code reached while targets are
    // released does not find the client being destroyed.
    delete std::exchange(ExitGuard::instance_, nullptr);
}

HttpClient::HttpClient() {
    // Library-wide setup, needed once per process even when clients are destroyed and made again.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::~HttpClient() {
    // The worker has to be gone before the queues are emptied, since it puts its last job into the
    // finished queue while stopping.
    stopWorker();
    dropAll();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send() without a request");
        return;
    }
    auto job = std::make_unique<Job>();
    job->request.reset(request);
    job->target = request->target_;
    job->callback = request->callback_;
    job->type = request->type_;
    job->url = request->url_;
    job->body = request->data_;
    job->headers = request->headers_;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Queued before the worker starts, so a new worker finds the job at its first check even
        // if the notification comes too early.
        queued_.push_back(std::move(job));
    }
    startWorker();
    wake_.notify_one();
}

void HttpClient::dispatchResponseForFrame() {
    std::unique_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (finished_.empty()) return;
        // Taken out under the lock, but the callback runs without it: a callback that calls send()
        // would otherwise deadlock. The local job also keeps the target until the callback has
        // returned.
        job = std::move(finished_.front());
        finished_.pop_front();
    }
    auto* response = new HttpResponse(job->request.get(), job->status, std::move(job->received),
                                      std::move(job->error));
    // The callback may destroy the client: only locals are used from here on.
    if (job->callback) job->callback(this, response);
    response->release();
}

std::size_t HttpClient::getPendingResponseCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_.size();
}

// Shared by both setters, with the field chosen by member pointer. A negative value leaves the old
// one in place; 0 is accepted. A change counts from the next job the worker takes, because a
// running job uses its own copy.
void HttpClient::setTimeout(int HttpClient::Settings::*field, const char* name, int seconds) {
    if (seconds < 0) {
        log("HttpClient: %s time-out %d refused: must not be negative", name, seconds);
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.*field = seconds;
}

void HttpClient::setTimeoutForConnect(int seconds) {
    setTimeout(&Settings::connectTimeout, "connect", seconds);
}

int HttpClient::getTimeoutForConnect() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.connectTimeout;
}

void HttpClient::setTimeoutForRead(int seconds) { setTimeout(&Settings::readTimeout, "read", seconds); }

int HttpClient::getTimeoutForRead() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.readTimeout;
}

void HttpClient::setCaFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.caFile = path;
}

std::string HttpClient::getCaFile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.caFile;
}

void HttpClient::setConnectTo(std::vector<std::string> entries) {
    std::lock_guard<std::mutex> lock(mutex_);
    settings_.connectTo = std::move(entries);
}

std::vector<std::string> HttpClient::getConnectTo() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_.connectTo;
}

void HttpClient::startWorker() {
    // A joinable thread means the worker is already running, so later sends reuse it.
    if (worker_.joinable()) return;
    multi_ = curl_multi_init();
    // The worker is started all the same: perform() then fails each job with an error text, and
    // the callbacks still get an answer.
    if (!multi_) log("HttpClient: libcurl could not start; every request fails");
    worker_ = std::thread([this] { workerLoop(); });
}

void HttpClient::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot check the flag, miss the notification and
        // then sleep for good.
        stopping_ = true;
    }
    wake_.notify_all();
    // The condition variable does not reach a worker waiting inside curl_multi_poll; this call
    // does, and libcurl allows it from another thread.
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    // With the thread joined and the handle null, a second call has nothing left to do.
    multi_ = nullptr;
}

void HttpClient::dropAll() {
    // The jobs are swapped out under the lock and freed after it is released, because freeing them
    // lets go of requests and targets, whose destructors may run other code. Their callbacks are
    // not called.
    std::deque<std::unique_ptr<Job>> queued;
    std::deque<std::unique_ptr<Job>> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queued.swap(queued_);
        finished.swap(finished_);
    }
}

void HttpClient::workerLoop() {
    for (;;) {
        std::unique_ptr<Job> job;
        Settings settings;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            // Checked before the queue, so jobs still waiting at shutdown are not started.
            if (stopping_) return;
            job = std::move(queued_.front());
            queued_.pop_front();
            settings = settings_;
        }
        perform(*job, settings);
        if (job->status == 0 && !stopping_) {
            log("HttpClient: no answer from %s: %s", job->url.c_str(), job->error.c_str());
        }
        // Handed back even when stopping: jobs are only ever freed on the render thread.
        std::lock_guard<std::mutex> lock(mutex_);
        finished_.push_back(std::move(job));
    }
}

void HttpClient::perform(Job& job, const Settings& settings) {
    job.status = 0;
    if (!isHttpUrl(job.url)) {
        job.error = "not an http or https URL: \"" + job.url + "\"";
        return;
    }
    // The multi handle lives as long as the worker, which lets libcurl reuse connections between
    // jobs; the easy handle is made anew for each job.
    auto* multi = static_cast<CURLM*>(multi_);
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        job.error = "libcurl could not start";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    SList headers;
    SList connectTo;
    for (const std::string& line : job.headers) headers.add(line);
    for (const std::string& entry : settings.connectTo) connectTo.add(entry);

    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    // Both limits are needed: the first covers the URL itself, the second the places a redirect
    // may lead to.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Without this libcurl may use signals for time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job.received);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings.connectTimeout));
    // This limits silence, not total time: with 30, a transfer is given up after 30 seconds below
    // one byte per second, while a long download that keeps flowing goes on. With 0 there is no
    // such limit.
    if (settings.readTimeout > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.readTimeout));
    }
    if (connectTo.list) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo.list);
    if (job.type == HttpRequest::Type::POST) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes, which would otherwise end it.
        // libcurl does not copy the body; the job keeps it alive.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job.body.data());
        // An empty value keeps libcurl from sending its own header of that name.
        if (!hasHeader(job.headers, "content-type:")) headers.add("Content-Type:");
        if (!hasHeader(job.headers, "expect:")) headers.add("Expect:");
    }
    // Set only after the POST additions: when the request brought no headers, the list does not
    // exist until then.
    if (headers.list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);

    CURLcode result = CURLE_FAILED_INIT;
    if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
        // Starts at 1 so that the transfer is driven at least once.
        int running = 1;
        while (running && !stopping_) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            // Waits up to a second for network activity, or less when stopWorker() wakes it.
            if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                result = message->data.result;
            }
        }
        // A transfer cut short by stopping has no result message, so it is marked as aborted here;
        // one that finished just before keeps its real result.
        if (stopping_ && running) result = CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, easy);
    }
    if (result == CURLE_OK) {
        // Any HTTP answer counts as success here: a 404 arrives with status 404 and its body.
        // Status 0 is left for transfers that failed.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &job.status);
    } else {
        // Part of a body may have arrived before the failure; it is dropped so that a failed job
        // carries only its error.
        job.received.clear();
        job.error = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    curl_easy_cleanup(easy);
}

}  // namespace zorvi
