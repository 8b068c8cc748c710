#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "support/ServerFixture.h"

using namespace zorvi;
using zorvi::test::ServerFixture;

namespace {

// Generous: a missed response fails the test instead of hanging it.
constexpr auto kPatience = std::chrono::seconds(30);

// A status of -1 means that no callback ran. The client itself reports 0 when no server answered,
// so the two cases stay apart.
struct Outcome {
    bool called = false;
    long status = -1;
    bool succeed = false;
    std::string body;
    std::string tag;
    std::string error;
};

// Counts live instances, so a test can tell when the last reference to a callback target has gone.
struct Target : Ref {
    static int alive;
    Target() { ++alive; }
    ~Target() override { --alive; }
};
int Target::alive = 0;

// The same count for requests; it shows when the client lets go of a request it was sent.
struct TrackedRequest : HttpRequest {
    static int alive;
    TrackedRequest() { ++alive; }
    ~TrackedRequest() override { --alive; }
};
int TrackedRequest::alive = 0;

// The returned callback holds a reference, so the Outcome must outlive the request. Everything is
// copied out of the response, which lets a test check the values after the frame that delivered
// it.
HttpResponseCallback recordInto(Outcome& outcome) {
    return [&outcome](HttpClient*, HttpResponse* response) {
        outcome.called = true;
        outcome.status = response->getResponseCode();
        outcome.succeed = response->isSucceed();
        const std::vector<char>& body = response->getResponseData();
        outcome.body.assign(body.begin(), body.end());
        outcome.tag = response->getTag();
        outcome.error = response->getErrorBuffer();
    };
}

// Drives frames until the condition holds or patience runs out.
bool runFramesUntil(const std::function<bool()>& done, bool dispatch = true) {
    // The steady clock does not jump when the system time is set, so the patience is real waiting
    // time.
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the deadline and before any dispatch: if it already holds,
    // the result is true and no response is handed over.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (dispatch) HttpClient::getInstance()->dispatchResponseForFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool waitForPending(std::size_t count) {
    // Dispatching is off here because a handed-over response leaves the pending queue, and the
    // count might then never be reached.
    return runFramesUntil([count] { return HttpClient::getInstance()->getPendingResponseCount() >= count; },
                          false);
}

// Callers do not release the result; create() leaves that to the autorelease pool, which the
// fixture drains in TearDown.
HttpRequest* makeRequest(HttpRequest::Type type, const std::string& url, Outcome& outcome,
                         const std::string& tag = "") {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback(nullptr, recordInto(outcome));
    return request;
}

// Sends one request and blocks until its callback has run. If none comes in time, the failure is
// recorded and the untouched Outcome is returned, with status -1, so the caller's own checks fail
// too.
Outcome fetch(HttpRequest::Type type, const std::string& url, const std::string& body = "",
              const std::vector<std::string>& headers = {}) {
    Outcome outcome;
    HttpRequest* request = makeRequest(type, url, outcome, "the tag");
    // The size is passed along with the pointer, so bodies with NUL bytes go out whole.
    request->setRequestData(body.data(), body.size());
    request->setHeaders(headers);
    HttpClient::getInstance()->send(request);
    EXPECT_TRUE(runFramesUntil([&] { return outcome.called; })) << "no response from " << url;
    return outcome;
}

Outcome get(const std::string& url) { return fetch(HttpRequest::Type::GET, url); }

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.isRunning());
        // The servers are shared between tests, so faults added by an earlier one have to go
        // before this one starts.
        fixture.reset();
        fixture.writeFile("hello.txt", "hello");
        // TearDown destroys the client, and this setting with it, so it is made anew for each
        // test.
        HttpClient::getInstance()->setCaFile(fixture.caFile());
    }
    void TearDown() override {
        // The order matters: the client drops its requests first, then the pool drops its own
        // references, and after that the counters must be back at zero.
        HttpClient::destroyInstance();
        AutoreleasePool::getInstance()->drain();
        EXPECT_EQ(Target::alive, 0);
        EXPECT_EQ(TrackedRequest::alive, 0);
    }

    ServerFixture& fixture = ServerFixture::shared();
};

TEST_F(HttpClientTest, AnswersCarryTheFinalStatusAndBody) {
    // The fault answers for every path under the prefix, so /broken/hello.txt gives 500 although
    // no such file was written.
    fixture.servers().addFault({StandInServers::FaultKind::Status500, "/broken/"});
    struct Case {
        std::string url;
        long status;
        std::string body;
    } cases[] = {
        {fixture.httpUrl("/hello.txt"), 200, "hello"},
        {fixture.httpsUrl("/hello.txt"), 200, "hello"},
        {fixture.httpUrl("/missing.txt"), 404, ""},
        {fixture.httpsUrl("/missing.txt"), 404, ""},
        {fixture.httpUrl("/broken/hello.txt"), 500, "stand-in fault"},
        {fixture.httpUrl("/test/redirect?to=/hello.txt"), 200, "hello"},
        {fixture.httpsUrl("/test/redirect?to=/missing.txt"), 404, ""},
        {fixture.httpsUrl("/test/redirect?to=" + fixture.httpUrl("/hello.txt")), 200, "hello"},
    };
    // Redirects are followed to the end: a redirect to /hello.txt reports 200 and one to
    // /missing.txt reports 404, never the redirect status itself. One row also crosses from https
    // to http.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome = get(c.url);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.succeed, c.status == 200);
        // The text of a 404 page is not compared, so the empty body in those rows is a mere
        // filler.
        if (c.status != 404) {
            EXPECT_EQ(outcome.body, c.body);
        }
        EXPECT_EQ(outcome.tag, "the tag");
        EXPECT_EQ(outcome.error, "");
    }
}

TEST_F(HttpClientTest, PostCarriesTheBodyUnchangedAndOnlyTheCallersHeaders) {
    std::string binary;
    // Makes 1,049,576 bytes. Because 7 is odd, i * 7 runs through all 256 byte values before it
    // repeats; i = 37, for example, gives 259, which is stored as 3.
    for (int i = 0; i < (1 << 20) + 1000; ++i) binary.push_back(static_cast<char>(i * 7));  // NULs, high bytes
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> headers;
        std::string contentType;  // "" when none may arrive
    } cases[] = {
        {"empty", "", {}, ""},
        {"binary, past the size where libcurl would ask \"Expect\"", binary, {}, ""},
        {"json with the caller's headers", R"({"id":"A1 ","pw":"\u00e9"})",
         {"Content-Type: application/json", "X-Zorvi: yes"}, "application/json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome = fetch(HttpRequest::Type::POST, fixture.httpUrl("/test/echo"), c.body, c.headers);
        EXPECT_EQ(outcome.status, 200);
        // The echoed body checks the way back; the server's own record below checks the way out.
        EXPECT_EQ(outcome.body, c.body);
        test::ReceivedRequest received = fixture.lastEcho();
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.body, c.body);
        EXPECT_EQ(received.headers.count("Expect"), 0u);
        if (c.contentType.empty()) {
            // libcurl adds a form Content-Type to a POST by default, so its absence shows that the
            // client suppresses it.
            EXPECT_EQ(received.headers.count("Content-Type"), 0u);
        } else {
            EXPECT_EQ(received.headers.find("Content-Type")->second, c.contentType);
            EXPECT_EQ(received.headers.find("X-Zorvi")->second, "yes");
        }
    }
}

TEST_F(HttpClientTest, NoAnswerIsStatusZeroWithAnError) {
    HttpClient* client = HttpClient::getInstance();
    // The 1 second limit lies far below the 20 second stall, so the client gives up first, and
    // well within the 30 seconds that fetch() waits.
    client->setTimeoutForRead(1);
    fixture.servers().addFault({StandInServers::FaultKind::Close, "/drop/"});
    // The listener is spelled out because the stall length comes after it in the initializer.
    fixture.servers().addFault({StandInServers::FaultKind::Stall, "/slow/", StandInServers::Listener::Both, 20});
    struct Case {
        const char* name;
        std::string url;
        std::string caFile;
    } cases[] = {
        {"closed port", "http://127.0.0.1:" + std::to_string(ServerFixture::closedPort()) + "/", fixture.caFile()},
        {"closed without answering", fixture.httpUrl("/drop/hello.txt"), fixture.caFile()},
        {"closed without answering, https", fixture.httpsUrl("/drop/hello.txt"), fixture.caFile()},
        {"stalled past the read time-out", fixture.httpUrl("/slow/hello.txt"), fixture.caFile()},
        {"certificate from an unknown authority", fixture.httpsUrl("/hello.txt"), ""},
        {"not a URL", "none", fixture.caFile()},
        {"empty URL", "", fixture.caFile()},
        {"another scheme", "file:///etc/hostname", fixture.caFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on every pass, since the unknown-authority row clears it and the rows after it need
        // the real file again.
        client->setCaFile(c.caFile);
        Outcome outcome = get(c.url);
        // Zero rather than the initial -1 proves that the callback ran, even for a URL that could
        // never be sent.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_FALSE(outcome.succeed);
        EXPECT_EQ(outcome.body, "");
        EXPECT_NE(outcome.error, "");
        EXPECT_EQ(outcome.tag, "the tag");
    }
}

TEST_F(HttpClientTest, ConnectToSendsHostNamesToTheLocalServers) {
    HttpClient* client = HttpClient::getInstance();
    // Names under .invalid never resolve in DNS, so an answer for game.zorvi.invalid can come only
    // through this mapping.
    client->setConnectTo(fixture.servers().connectToEntries({"localhost", "game.zorvi.invalid"}));
    struct Case {
        std::string url;
        long status;
    } cases[] = {
        {"http://game.zorvi.invalid/hello.txt", 200},
        {"https://localhost/hello.txt", 200},
        // The certificate does not name this host: the check stays on behind the mapping.
        {"https://game.zorvi.invalid/hello.txt", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(get(c.url).status, c.status);
    }
}

TEST_F(HttpClientTest, HandsOverOneResponsePerFrameInOrder) {
    HttpClient* client = HttpClient::getInstance();
    std::vector<std::string> order;
    // Stores tag and status together, so one comparison checks order and result at once.
    auto record = [&order](HttpClient*, HttpResponse* response) {
        order.push_back(response->getTag() + ":" + std::to_string(response->getResponseCode()));
    };
    struct Send {
        std::string tag;
        std::string url;
    } sends[] = {
        {"a", fixture.httpUrl("/hello.txt")},
        {"b", "none"},
        {"c", fixture.httpsUrl("/missing.txt")},
    };
    for (const Send& s : sends) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(s.url);
        request->setTag(s.tag);
        request->setResponseCallback(nullptr, record);
        client->send(request);
    }
    // Drops the pool's references while the requests may still be under way; from here on the
    // client has to keep them alive.
    AutoreleasePool::getInstance()->drain();

    // Finished responses wait for frames, however long none comes.
    ASSERT_TRUE(waitForPending(3));
    EXPECT_TRUE(order.empty());
    // The request "b" has no usable URL and can fail at once, yet it must wait its turn behind
    // "a". The fourth frame finds nothing pending and must change nothing.
    const std::vector<std::vector<std::string>> afterEachFrame = {
        {"a:200"}, {"a:200", "b:0"}, {"a:200", "b:0", "c:404"}, {"a:200", "b:0", "c:404"}};
    for (const auto& expected : afterEachFrame) {
        client->dispatchResponseForFrame();
        EXPECT_EQ(order, expected);
    }
    EXPECT_EQ(client->getPendingResponseCount(), 0u);
}

TEST_F(HttpClientTest, RequestKeepsItsTargetAliveUntilHandled) {
    // Both objects are made with new, outside the pool, so the releases below give up the test's
    // only references.
    auto* target = new Target;
    auto* request = new TrackedRequest;
    request->setUrl(fixture.httpUrl("/hello.txt"));
    int targetAliveInCallback = 0;
    request->setResponseCallback(target, [&](HttpClient*, HttpResponse* response) {
        // The count is taken inside the callback because the target is expected to be gone once
        // the dispatch returns.
        targetAliveInCallback = Target::alive;
        EXPECT_EQ(response->getHttpRequest(), request);
    });
    HttpClient::getInstance()->send(request);
    request->release();
    target->release();  // the owner lets go before the answer

    // Waiting without dispatching stops at the moment when the answer is there but unhandled; both
    // objects must then still live.
    ASSERT_TRUE(waitForPending(1));
    EXPECT_EQ(Target::alive, 1);
    EXPECT_EQ(TrackedRequest::alive, 1);
    HttpClient::getInstance()->dispatchResponseForFrame();
    EXPECT_EQ(targetAliveInCallback, 1);
    EXPECT_EQ(Target::alive, 0);
    EXPECT_EQ(TrackedRequest::alive, 0);
}

TEST_F(HttpClientTest, DestroyDropsPendingRequestsWithoutCallbacks) {
    // The stall is shorter than the default read time-out of 60 seconds, so the slow request
    // cannot fail by timing out before the client is destroyed.
    fixture.servers().addFault({StandInServers::FaultKind::Stall, "/slow/", StandInServers::Listener::Both, 20});
    HttpClient* client = HttpClient::getInstance();
    bool called = false;
    auto send = [&](const std::string& url) {
        auto* target = new Target;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setResponseCallback(target, [&called](HttpClient*, HttpResponse*) { called = true; });
        client->send(request);
        target->release();
    };
    send(fixture.httpUrl("/hello.txt"));
    // The first answer must be finished but undelivered before the others are sent, so that
    // destruction meets requests at different stages.
    ASSERT_TRUE(waitForPending(1));
    send(fixture.httpUrl("/slow/hello.txt"));  // in progress when destroyed
    send(fixture.httpUrl("/hello.txt"));       // still queued
    AutoreleasePool::getInstance()->drain();
    // Test and pool have let go by now, so the three targets live only through requests the client
    // holds.
    EXPECT_EQ(Target::alive, 3);

    HttpClient::destroyInstance();
    EXPECT_FALSE(called);
    EXPECT_EQ(Target::alive, 0);
    // getInstance() makes a new client here; it must not deliver anything left from the destroyed
    // one.
    HttpClient::getInstance()->dispatchResponseForFrame();
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, TimeOutsDefaultAndRefuseNegativeValues) {
    HttpClient* client = HttpClient::getInstance();
    EXPECT_EQ(client->getTimeoutForConnect(), 30);
    EXPECT_EQ(client->getTimeoutForRead(), 60);
    client->setTimeoutForConnect(5);
    client->setTimeoutForRead(300);
    // Capturing starts after the valid calls, so the messages checked below come from the refused
    // ones.
    LogCapture log;
    client->setTimeoutForConnect(-1);
    client->setTimeoutForRead(-1);
    // A refused value leaves the earlier setting in place instead of falling back to the default
    // of 30.
    EXPECT_EQ(client->getTimeoutForConnect(), 5);
    EXPECT_EQ(client->getTimeoutForRead(), 300);
    EXPECT_TRUE(log.contains("connect time-out -1 refused"));
    EXPECT_TRUE(log.contains("read time-out -1 refused"));
}

}  // namespace

// The director's frame loop hands responses over by itself, and not while it is stopped.
TEST(HttpClientFrames, DirectorHandsOverOnePerAnimatedFrame) {
    Director* director = Director::getInstance();
    director->reset();
    Outcome a, b;
    HttpClient::getInstance()->send(
        makeRequest(HttpRequest::Type::GET, ServerFixture::shared().httpUrl("/cgi-bin/time"), a));
    HttpClient::getInstance()->send(
        makeRequest(HttpRequest::Type::GET, ServerFixture::shared().httpUrl("/cgi-bin/time"), b));
    // Both answers must be waiting before the first frame. Otherwise the checks that a callback
    // has not run could pass merely because its answer was late.
    ASSERT_TRUE(waitForPending(2));

    director->stopAnimation();
    // A frame of a stopped director must leave the queue alone, so "a" is still there for the next
    // frame.
    director->mainLoop(1.0f / 60);
    EXPECT_FALSE(a.called);
    director->startAnimation();
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(a.called);
    EXPECT_FALSE(b.called);
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(b.called);
    EXPECT_EQ(b.status, 200);
    director->reset();
}
