// The transfer client: request bodies, the answers' trim, codes and texts, the address check,
// the path getters, what the log may show, and one real round of each sender.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Classes/transfer/TakeoverNetwork.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "support/ServerFixture.h"

namespace {

using zorvi::HttpClient;
using zorvi::HttpRequest;
using zorvi::HttpResponse;
using zorvi::LogCapture;
using zorvi::RefPtr;

// Every callback as one line: "url R TEXT", "regist R TEXT", "transfer R TEXT OTHER", "result R".
class Record : public TakeoverNetworkResultCallBack {
public:
    // Storing each callback as one text line lets a single comparison check which callback came,
    // its code and its texts, and the vector's size shows how many came.
    std::vector<std::string> calls;
    void cbGetUrlResult(_e_TakeoverNetworkResult_ r, std::string url) override {
        calls.push_back("url " + std::to_string(r) + " " + url);
    }
    void cbRegist(_e_TakeoverNetworkResult_ r, std::string id) override {
        calls.push_back("regist " + std::to_string(r) + " " + id);
    }
    void cbTransfer(_e_TakeoverNetworkResult_ r, std::string payload, bool other) override {
        calls.push_back("transfer " + std::to_string(r) + " " + payload + " " + (other ? "other" : "same"));
    }
    void cbTransferResult(_e_TakeoverNetworkResult_ r) override { calls.push_back("result " + std::to_string(r)); }
};

// Selects which response handler answer() feeds, so that tables can name a handler and one answer
// can be run through several.
enum class Handler { Url, Regist, Transfer, TransferResult };

class TakeoverNetworkTest : public ::testing::Test {
protected:
    // The client keeps a pointer to record_, a member of the test, while the client itself is a
    // singleton that lives on. TearDown therefore has to unset it before the record is destroyed.
    void SetUp() override { net()->setCallBack(&record_); }
    void TearDown() override {
        net()->setCallBack(nullptr);
        // Dropping the HTTP client after each test keeps an answer still on its way from reaching
        // the next test's record.
        HttpClient::destroyInstance();
        // No frame loop here: the pool holds the sent requests' first reference.
        zorvi::AutoreleasePool::getInstance()->drain();
    }

    static TakeoverNetwork* net() { return TakeoverNetwork::getInstance(); }

    // An answer of `status` with `body`, as the HTTP client would hand it over.
    static RefPtr<HttpResponse> made(long status, const std::string& body) {
        // The new object starts with one reference and RefPtr takes another; release() gives the
        // first back, so the RefPtr alone keeps the object alive. The response below is handled
        // the same way.
        RefPtr<HttpRequest> request(new HttpRequest());
        request->release();
        // Status 0 stands for "no answer at all" and gets an error text; any other status has
        // none. The body is copied as bytes.
        RefPtr<HttpResponse> response(new HttpResponse(request.get(), status, std::vector<char>(body.begin(), body.end()),
                                                       status == 0 ? "no answer" : ""));
        response->release();
        return response;
    }

    // Feeds `handler` a made answer; returns the one callback line it gave.
    std::string answer(Handler handler, long status, const std::string& body) {
        const RefPtr<HttpResponse> response = made(status, body);
        record_.calls.clear();
        switch (handler) {
        // The handlers are called directly with no sender, so these tests need neither a
        // connection nor a frame loop.
        case Handler::Url: net()->responseGetTakeoverUrl(nullptr, response.get()); break;
        case Handler::Regist: net()->responseRegist(nullptr, response.get()); break;
        case Handler::Transfer: net()->responseTransfer(nullptr, response.get()); break;
        case Handler::TransferResult: net()->responseTransferResult(nullptr, response.get()); break;
        }
        EXPECT_EQ(record_.calls.size(), 1u);
        // EXPECT lets the test run on after a failure, so an empty list has to be caught before
        // back() is called on it.
        return record_.calls.empty() ? "" : record_.calls.back();
    }
    // The result code a server answer gives.
    std::string resultOf(Handler handler, long status, const std::string& body) {
        // Cuts the second word out of the line. For "regist 13 " the code starts at 7 and the next
        // space is at 9, giving "13". "result 0" has no second space: find() returns npos, the
        // length becomes huge, and substr() stops at the end of the line with "0".
        const std::string line = answer(handler, status, body);
        const std::size_t from = line.find(' ') + 1;
        return line.substr(from, line.find(' ', from) - from);
    }

    // Hands over answers until one callback came (ten seconds at most).
    bool waitForCall() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Returns at once if a call is already recorded, so a test that sends several requests
        // must clear the record before each further wait.
        while (record_.calls.empty()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Does the work of the frame loop: finished answers are handed to their handlers here.
            // The short sleep keeps the loop from spinning while the request is under way.
            HttpClient::getInstance()->dispatchResponseForFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    Record record_;
};

// The bodies are compared as whole texts, so a changed member order, an added space or another way
// of escaping fails.
TEST_F(TakeoverNetworkTest, BodiesHoldTheirMembersInOrderWithoutSpacesAndEscaped) {
    struct Case {
        std::string made;
        std::string expected;
    };
    const Case cases[] = {
        {net()->createReqDataForRegist("u-1", "player_01:pa\"ss", "7\tname\t\t\x01\\"),
         R"({"uuid":"u-1","transfer_id":"player_01:pa\"ss","market":"google","data":"7\tname\t\t\u0001\\"})"},
        {net()->createReqDataForRegist(nullptr, nullptr, nullptr),
         R"({"uuid":"","transfer_id":"","market":"google","data":""})"},
        {net()->createReqDataForTransfer("temp", "id:pw", false),
         R"({"uuid":"temp","transfer_id":"id:pw","market":"google","different_os_enable":false})"},
        {net()->createReqDataForTransfer("temp", "id:pw", true),
         R"({"uuid":"temp","transfer_id":"id:pw","market":"google","different_os_enable":true})"},
        {net()->createReqDataForTransferResult(0, "temp", "id:pw"),
         R"({"result":0,"uuid":"temp","transfer_id":"id:pw","market":"google"})"},
        {net()->createReqDataForTransferResult(1, "t\n", "i/d"),
         R"({"result":1,"uuid":"t\n","transfer_id":"i/d","market":"google"})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

// Quotes, semicolons and white space are removed from the two ends until another character is met.
// Inside the text the same characters stay.
TEST_F(TakeoverNetworkTest, AnswersLoseTheTrimSetAtBothEndsOnly) {
    EXPECT_EQ(answer(Handler::Url, 200, " \t\v'https://h.example/a;b\"c'\r\n;"), "url 1 ")
        << "the quote inside stays, and makes the address unusable";
    // The semicolon between a and b survives, while the quote, semicolon and line break at the end
    // are dropped.
    EXPECT_EQ(answer(Handler::Url, 200, "\"https://h.example/a;b\";\r\n"), "url 0 https://h.example/a;b");
    EXPECT_EQ(answer(Handler::Url, 200, "'https://h.example/takeover\n"), "url 0 https://h.example/takeover");
    // The trim stops at the braces, so the spaces within "data" are kept. That explains the double
    // spaces in the expected line: one is the separator, the other belongs to the payload " a\tb
    // ".
    EXPECT_EQ(answer(Handler::Transfer, 200, "\"{\"error_code\":0,\"data\":\" a\\tb \"}\";\n\r "),
              "transfer 0  a\tb  same");
    EXPECT_EQ(answer(Handler::Regist, 200, ";'{\"error_code\":0,\"transfer_id\":\"p\"}'\v"), "regist 0 p");
}

// The check is strict because credentials go to this address. The scheme must be lower-case
// "https", a host must follow directly, and spaces, quotes, control characters, non-ASCII bytes,
// queries and fragments are refused.
TEST_F(TakeoverNetworkTest, TheAddressIsUsedOnlyAsAnHttpsUrlWithAHost) {
    struct Case {
        const char* body;
        bool usable;
    };
    const Case cases[] = {
        {"https://takeover.quorvel.invalid/takeover", true},
        {"https://127.0.0.1:8443/takeover", true},
        {"https://h", true},
        {"", false},
        {"http://h/takeover", false},
        {"HTTPS://h/takeover", false},
        {"ftp://h/x", false},
        {"https://", false},
        {"https:///takeover", false},
        {"https://:443/takeover", false},
        {"https://@h/takeover", false},
        {"//h/takeover", false},
        {"https://h/take over", false},
        {"https://h/takeover?x=1", false},
        {"https://h/takeover#x", false},
        {"https://h/\"x", false},
        {"https://h/'x", false},
        {"https://h/\tx", false},
        {"https://h\x7f/x", false},
        {"https://h\xc3\xa9.example/x", false},
    };
    for (const Case& c : cases) {
        // Each text is tested on the check itself and again as a downloaded address file. A
        // refused address arrives as code 1 with an empty text, so the caller never gets to see
        // the bad one.
        EXPECT_EQ(TakeoverNetwork::isUsableBaseUrl(c.body), c.usable) << c.body;
        EXPECT_EQ(answer(Handler::Url, 200, c.body), c.usable ? std::string("url 0 ") + c.body : "url 1 ") << c.body;
    }
}

// No answer gives 1, the same code as an unusable address, while a wrong status gives 3. The rows
// with 500 and 404 carry a perfectly usable address, which shows that the status is judged before
// the body.
TEST_F(TakeoverNetworkTest, TheAddressFileFailsAsNoAnswerOrAnUnexpectedStatus) {
    EXPECT_EQ(answer(Handler::Url, 0, ""), "url 1 ");
    EXPECT_EQ(answer(Handler::Url, 500, "https://h/takeover"), "url 3 ");
    EXPECT_EQ(answer(Handler::Url, 404, "https://h/takeover"), "url 3 ");
    EXPECT_EQ(answer(Handler::Url, 204, ""), "url 3 ");
}

// One answer goes through all three handlers. Without a connection they report 7, unlike the
// address fetch with its 1; an answer that did arrive but holds no readable integer code gives 3.
TEST_F(TakeoverNetworkTest, AnswersThatCarryNoIntegerCodeAreUnexpected) {
    struct Case {
        long status;
        const char* body;
        const char* regist;
        const char* transfer;
        const char* result;
    };
    // The code has to be a JSON integer that fits an int, at the top level of an object. So 0.0,
    // "0" and 5000000000 all fail, as does a code nested in "result", and text after the closing
    // brace spoils the whole answer.
    const Case cases[] = {
        {0, "", "7", "7", "7"},
        {500, R"({"error_code":0})", "3", "3", "3"},
        {302, R"({"error_code":0})", "3", "3", "3"},
        {200, "not json", "3", "3", "3"},
        {200, "", "3", "3", "3"},
        {200, R"({"error_code":0} trailing)", "3", "3", "3"},
        {200, "{}", "3", "3", "3"},
        {200, R"({"error_code":"0"})", "3", "3", "3"},
        {200, R"({"error_code":null})", "3", "3", "3"},
        {200, R"({"error_code":0.0})", "3", "3", "3"},
        {200, R"({"error_code":5000000000})", "3", "3", "3"},
        {200, R"({"result":{"error_code":0}})", "3", "3", "3"},
        {200, "[0]", "3", "3", "3"},
        {200, "0", "3", "3", "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resultOf(Handler::Regist, c.status, c.body), c.regist) << c.status << " " << c.body;
        EXPECT_EQ(resultOf(Handler::Transfer, c.status, c.body), c.transfer) << c.status << " " << c.body;
        EXPECT_EQ(resultOf(Handler::TransferResult, c.status, c.body), c.result) << c.status << " " << c.body;
    }
}

// The same server code means different things to different requests. Code 1, for instance, is
// unexpected (3) for a registration, gives 2 for a transfer, and counts as accepted (0) for a
// report.
TEST_F(TakeoverNetworkTest, ServerCodesMapByEachRequestsTable) {
    struct Case {
        int code;
        const char* regist;
        const char* transfer;
        const char* result;
    };
    // In the report column only 102 and 103 are failures; every other integer, even 999 or -1,
    // passes as accepted. The other two columns work the opposite way and turn codes they do not
    // know into 3.
    const Case cases[] = {
        {0, "0", "0", "0"},     {1, "3", "2", "0"},   {101, "5", "5", "0"}, {102, "4", "4", "4"},
        {103, "3", "2", "2"},   {104, "3", "6", "0"}, {105, "13", "3", "0"}, {106, "3", "14", "0"},
        {999, "3", "3", "0"},   {-1, "3", "3", "0"},  {2, "3", "3", "0"},
    };
    for (const Case& c : cases) {
        const std::string body = "{\"error_code\":" + std::to_string(c.code) + "}";
        EXPECT_EQ(resultOf(Handler::Regist, 200, body), c.regist) << c.code;
        EXPECT_EQ(resultOf(Handler::Transfer, 200, body), c.transfer) << c.code;
        EXPECT_EQ(resultOf(Handler::TransferResult, 200, body), c.result) << c.code;
    }
}

// A success without its text is still a success with an empty text; it is up to the receiver to
// deal with that. A failure drops what the server sent along.
TEST_F(TakeoverNetworkTest, ASuccessCarriesItsTextsAndAFailureNone) {
    struct Case {
        Handler handler;
        const char* body;
        const char* call;
    };
    // The market is compared exactly, so "Google" and the empty text count as other. A market that
    // is missing or not a text counts as the same one. In the last row the failure hides "apple"
    // too: the text is empty and the flag says same.
    const Case cases[] = {
        {Handler::Regist, R"({"error_code":0,"transfer_id":"player_01"})", "regist 0 player_01"},
        {Handler::Regist, R"({"error_code":0})", "regist 0 "},
        {Handler::Regist, R"({"error_code":0,"transfer_id":7})", "regist 0 "},
        {Handler::Regist, R"({"error_code":101,"transfer_id":"player_01"})", "regist 5 "},
        {Handler::Transfer, R"({"error_code":0,"data":"1\t2","market":"google"})", "transfer 0 1\t2 same"},
        {Handler::Transfer, R"({"error_code":0,"data":"1\t2"})", "transfer 0 1\t2 same"},
        {Handler::Transfer, R"({"error_code":0,"data":"1","market":"Google"})", "transfer 0 1 other"},
        {Handler::Transfer, R"({"error_code":0,"data":"1","market":"apple"})", "transfer 0 1 other"},
        {Handler::Transfer, R"({"error_code":0,"data":"1","market":""})", "transfer 0 1 other"},
        {Handler::Transfer, R"({"error_code":0,"data":"1","market":3})", "transfer 0 1 same"},
        {Handler::Transfer, R"({"error_code":0,"data":["1"],"market":"apple"})", "transfer 0  other"},
        {Handler::Transfer, R"({"error_code":104,"data":"1","market":"apple"})", "transfer 6  same"},
    };
    for (const Case& c : cases) EXPECT_EQ(answer(c.handler, 200, c.body), c.call) << c.body;
}

TEST_F(TakeoverNetworkTest, WithoutACallbackAnAnswerIsDropped) {
    // With no receiver set, the handlers must return without calling through the null pointer. The
    // record stays empty because it is no longer connected.
    net()->setCallBack(nullptr);
    const RefPtr<HttpResponse> response = made(200, "{}");
    net()->responseRegist(nullptr, response.get());
    net()->responseGetTakeoverUrl(nullptr, response.get());
    EXPECT_TRUE(record_.calls.empty());
}

// The getters read the client's last parsed answer, following a list of names that must end with
// nullptr. A missing step or a value of another type gives 0, false, 0.0 or a null text, with no
// conversion between types.
TEST_F(TakeoverNetworkTest, PathGettersReadOnlyTheirOwnTypes) {
    answer(Handler::TransferResult, 200,
           R"({"error_code":0,"a":{"b":3,"c":{"d":"deep"}},"s":"t","f":1.5,"e":2e0,"big":5000000000,)"
           R"("neg":-2147483648,"yes":true,"one":1,"no":false,"list":[1]})");
    EXPECT_EQ(net()->getInt("error_code", nullptr), 0);
    EXPECT_EQ(net()->getInt("a", "b", nullptr), 3);
    // -2147483648 is the smallest 32-bit integer and is still read. "big" lies outside the range
    // and gives 0, just like a missing member, so a 0 alone does not prove that the value was
    // there.
    EXPECT_EQ(net()->getInt("neg", nullptr), -2147483648);
    EXPECT_EQ(net()->getInt("big", nullptr), 0);
    EXPECT_EQ(net()->getInt("f", nullptr), 0);
    EXPECT_EQ(net()->getInt("s", nullptr), 0);
    EXPECT_EQ(net()->getInt("missing", nullptr), 0);
    EXPECT_STREQ(net()->getString("a", "c", "d", nullptr), "deep");
    EXPECT_STREQ(net()->getString("s", nullptr), "t");
    // A number is not turned into text, and the result is a null pointer, not an empty text.
    // Callers have to check it before use.
    EXPECT_EQ(net()->getString("one", nullptr), nullptr);
    EXPECT_EQ(net()->getString("s", "x", nullptr), nullptr) << "a step into a text";
    EXPECT_EQ(net()->getString("list", "0", nullptr), nullptr) << "a step into an array";
    EXPECT_EQ(net()->getString("a", "missing", "d", nullptr), nullptr);
    EXPECT_TRUE(net()->getBool("yes", nullptr));
    EXPECT_FALSE(net()->getBool("one", nullptr));
    EXPECT_FALSE(net()->getBool("no", nullptr));
    EXPECT_FALSE(net()->getBool("missing", nullptr));
    EXPECT_DOUBLE_EQ(net()->getDouble("f", nullptr), 1.5);
    EXPECT_DOUBLE_EQ(net()->getDouble("e", nullptr), 2.0);
    EXPECT_DOUBLE_EQ(net()->getDouble("one", nullptr), 0.0) << "written without fraction or exponent";

    // These two answers replace the one above. After the first the root is an array, so a name
    // finds nothing; after the second the parse has failed, and the earlier "a" and "b" must not
    // be readable any more.
    answer(Handler::TransferResult, 200, "[\"s\"]");
    EXPECT_EQ(net()->getString("s", nullptr), nullptr) << "the last answer is not an object";
    answer(Handler::TransferResult, 200, "{broken");
    EXPECT_EQ(net()->getInt("a", "b", nullptr), 0) << "a failed parse leaves nothing of the answer before";
}

// The capture covers everything logged from here on, for made answers as well as for real sending
// attempts. The search at the end looks for each private text in all of it.
TEST_F(TakeoverNetworkTest, TheLogShowsNoBodyCredentialOrIdentity) {
    LogCapture log;
    answer(Handler::Transfer, 200, R"({"error_code":0,"data":"secret_payload","market":"google"})");
    // The log gives the code and the size of the body in place of its content. This body is 58
    // characters long, "nonsense" is 8.
    EXPECT_TRUE(log.contains("Takeover error_code=0 length=58"));
    answer(Handler::Transfer, 200, "nonsense");
    EXPECT_TRUE(log.contains("Takeover no error_code length=8"));
    answer(Handler::Transfer, 0, "");
    EXPECT_TRUE(log.contains("transfer request maintenance failed: code=0"));
    answer(Handler::Regist, 200, R"({"error_code":0,"transfer_id":"player_01"})");

    // Sent to a port nothing listens on: only the attempt and its failure are logged.
    const std::string base = "https://127.0.0.1:" + std::to_string(zorvi::test::ServerFixture::closedPort());
    // All three senders are tried in turn, since each one builds its own body with the ID, the
    // password and an identity.
    net()->requestRegist(base.c_str(), "app", "uuid-install", "player_01:secret_42", "secret_payload");
    ASSERT_TRUE(waitForCall());
    // Without this, the next waitForCall() would see the old entry and return before its own
    // request has finished.
    record_.calls.clear();
    net()->requestTransfer(base.c_str(), "app", "player_01:secret_42", "uuid-temp", false);
    ASSERT_TRUE(waitForCall());
    record_.calls.clear();
    net()->requestTransferResult(base.c_str(), "app", "player_01:secret_42", 0, "uuid-temp");
    ASSERT_TRUE(waitForCall());
    // The list holds the payload, the password, the ID and both identities, the values passed to
    // the calls above. Password and ID are searched for separately, so logging just one half is
    // noticed too.
    for (const char* hidden : {"secret_payload", "secret_42", "player_01", "uuid-install", "uuid-temp"}) {
        EXPECT_EQ(log.count(hidden), 0) << hidden;
    }
}

TEST_F(TakeoverNetworkTest, SendersCarryTheBodyUnchangedAndNoHeaderOfTheirOwn) {
    zorvi::test::ServerFixture& fixture = zorvi::test::ServerFixture::shared();
    ASSERT_TRUE(fixture.prepare());

    // The echo answers with the body it got, which the handler then reads as the answer.
    const std::string body = R"({"error_code":102,"x":"a\tb"})";
    // request_post takes the handler as a member function pointer and the body with its length.
    // The echoed code 102 comes back through the report's table as 4, which proves the way there
    // and back.
    net()->request_post(fixture.httpsUrl("/test/echo"), &TakeoverNetwork::responseTransferResult, body.data(),
                        body.size());
    ASSERT_TRUE(waitForCall());
    EXPECT_EQ(record_.calls, std::vector<std::string>{"result 4"});
    const zorvi::test::ReceivedRequest received = fixture.lastEcho();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.body, body);
    // No Content-Type is sent, neither one set by the client class nor a default added underneath
    // it.
    EXPECT_EQ(received.headers.count("Content-Type"), 0u);

    record_.calls.clear();
    // substr(1) drops the leading slash of the request path, which leaves a path relative to the
    // fixture's folder. The line break in the file must be gone from the address that the callback
    // gets.
    fixture.writeFile(std::string(TakeoverNetwork::kAddressPath).substr(1), "https://h.example/takeover\n");
    net()->requestGetTakeoverUrl();
    ASSERT_TRUE(waitForCall());
    EXPECT_EQ(record_.calls, std::vector<std::string>{"url 0 https://h.example/takeover"});
}

}  // namespace
