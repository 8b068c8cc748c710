/*
 * Turns each transfer request into one HTTP call and each answer into one result code for the
 * callback. A request method builds its body with the JSON helpers, joins the URL and passes both
 * to sendRequest, which binds the matching response handler. The server requests take the base URL
 * from the caller, so the address request has to be answered first. Their handlers start with
 * readServerAnswer, which refills the shared m_document; the path getters describe the current
 * answer only after it returned true. Each handler calls the callback last, with its own copies of
 * the texts.
 */
#include "Classes/transfer/TakeoverNetwork.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Both std::string and rapidjson's String() need a non-null pointer, so optional texts pass
// through here first. The result is borrowed: it lives only as long as the text passed in.
const char* orEmpty(const char* text) { return text ? text : ""; }

// One JSON object whose members `writeMembers` writes.
template <class Members>
std::string jsonObject(Members writeMembers) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    // The writer expects keys and values in turn between StartObject and EndObject, so
    // writeMembers must write complete pairs. The order of its calls is the order of the members
    // in the text.
    writeMembers(writer);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The text is read up to its first NUL. A payload that is itself JSON becomes an escaped string,
// not a nested object: {"a":1} is written as "{\"a\":1}".
void member(JsonWriter& writer, const char* key, const char* text) {
    writer.Key(key);
    writer.String(orEmpty(text));
}

// The opt-out body's members; `adid` written by the caller, since the log line replaces it.
template <class AdidWriter>
std::string optoutBody(const char* appName, AdidWriter writeAdid) {
    return jsonObject([&](JsonWriter& writer) {
        member(writer, "os", "android");
        member(writer, "app_name", appName);
        writer.Key("adid");
        // The callback must write exactly one value here, since the key is already out. The
        // value's type is its own choice: the real body writes a string, the log line a number.
        writeAdid(writer);
    });
}

// "%s/%s/<request>" filled with the base URL and the application id, joined as they are.
std::string serverUrl(const char* baseUrl, const char* appId, const char* request) {
    return std::string(orEmpty(baseUrl)) + "/" + orEmpty(appId) + "/" + request;
}

// The unsigned cast makes bytes from 0x80 up compare as 128 to 255 whatever the signedness of
// char, so non-ASCII text fails the upper bound. A '?' or '#' is refused because serverUrl appends
// path parts, which would otherwise land in the query or fragment.
bool isForbiddenInAddress(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte >= 0x7f || c == '"' || c == '\'' || c == '?' || c == '#';
}

std::string bodyText(const HttpResponse* response) {
    const std::vector<char>& body = response->getResponseData();
    return trim(std::string(body.data(), body.size()), TakeoverNetwork::kTrimSet);
}

}  // namespace

// The instance is a function-local static, not a heap object, so callers must never delete it.
TakeoverNetwork* TakeoverNetwork::getInstance() {
    static TakeoverNetwork instance;
    return &instance;
}

std::string TakeoverNetwork::takeoverUrlAddress() {
    // kAddressPath brings its own leading slash, so none is added between host and path.
    return std::string("https://") + game_hosts::kContentStorage + kAddressPath;
}

bool TakeoverNetwork::isUsableBaseUrl(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    for (char c : url) {
        if (isForbiddenInAddress(c)) return false;
    }
    const std::string authority = url.substr(scheme.size(), url.find('/', scheme.size()) - scheme.size());
    return !authority.empty() && authority.front() != ':' && authority.front() != '@';
}

// --- requests --------------------------------------------------------------------------------

void TakeoverNetwork::requestGetTakeoverUrl() {
    log("TakeoverNetwork::requestGetTakeoverUrl");
    request_get(takeoverUrlAddress(), &TakeoverNetwork::responseGetTakeoverUrl);
}

void TakeoverNetwork::requestRegist(const char* baseUrl, const char* appId, const char* uuid,
                                    const char* transferId, const char* payload) {
    log("TakeoverNetwork::requestRegist");
    const std::string body = createReqDataForRegist(uuid, transferId, payload);
    request_post(serverUrl(baseUrl, appId, "regist"), &TakeoverNetwork::responseRegist, body.data(), body.size());
}

void TakeoverNetwork::requestTransfer(const char* baseUrl, const char* appId, const char* transferId,
                                      const char* uuid, bool differentOsEnable) {
    log("TakeoverNetwork::requestTransfer");
    // The body builder takes the identity before the transfer ID, the reverse of this method's own
    // order. Both are const char*, so the compiler would not notice a swap.
    const std::string body = createReqDataForTransfer(uuid, transferId, differentOsEnable);
    request_post(serverUrl(baseUrl, appId, "transfer"), &TakeoverNetwork::responseTransfer, body.data(),
                 body.size());
}

void TakeoverNetwork::requestTransferResult(const char* baseUrl, const char* appId, const char* transferId,
                                            int result, const char* uuid) {
    log("TakeoverNetwork::requestTransferResult(%d)", result);
    // The order differs here too: this method takes transfer ID, result, identity, while the
    // builder takes result, identity, transfer ID.
    const std::string body = createReqDataForTransferResult(result, uuid, transferId);
    request_post(serverUrl(baseUrl, appId, "transfer_result"), &TakeoverNetwork::responseTransferResult,
                 body.data(), body.size());
}

// --- bodies ----------------------------------------------------------------------------------

std::string TakeoverNetwork::createReqDataForRegist(const char* uuid, const char* transferId, const char* payload) {
    return jsonObject([&](JsonWriter& writer) {
        member(writer, "uuid", uuid);
        member(writer, "transfer_id", transferId);
        member(writer, "market", kMarket);
        member(writer, "data", payload);
    });
}

std::string TakeoverNetwork::createReqDataForTransfer(const char* uuid, const char* transferId,
                                                      bool differentOsEnable) {
    return jsonObject([&](JsonWriter& writer) {
        member(writer, "uuid", uuid);
        member(writer, "transfer_id", transferId);
        member(writer, "market", kMarket);
        writer.Key("different_os_enable");
        writer.Bool(differentOsEnable);
    });
}

std::string TakeoverNetwork::createReqDataForTransferResult(int result, const char* uuid, const char* transferId) {
    return jsonObject([&](JsonWriter& writer) {
        writer.Key("result");
        writer.Int(result);
        member(writer, "uuid", uuid);
        member(writer, "transfer_id", transferId);
        member(writer, "market", kMarket);
    });
}

std::string TakeoverNetwork::createReqDataForOptout(const char* appName, const char* adid) {
    const char* identity = orEmpty(adid);
    // The body is built twice from the same members, once to send and once to log, so both keep
    // the same shape. For an identity of 36 characters the logged text has "adid":36, a number,
    // where the returned body has the string.
    const std::string body = optoutBody(appName, [identity](JsonWriter& writer) { writer.String(identity); });
    const std::string shown = optoutBody(appName, [identity](JsonWriter& writer) {
        writer.Uint64(static_cast<uint64_t>(std::strlen(identity)));
    });
    log("createReqDataForOptout():\n%s", shown.c_str());
    return body;
}

// --- senders ---------------------------------------------------------------------------------

namespace {

// Shared by GET and POST. The handler is a pointer to a member function, so a new kind of request
// needs only its own handler, not another sender.
void sendRequest(TakeoverNetwork* target, HttpRequest::Type type, const std::string& url,
                 TakeoverNetwork::ResponseHandler handler, const char* body, size_t length) {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(type);
    request->setUrl(url);
    // A GET carries no body; its null pointer and zero length are never passed on.
    if (type == HttpRequest::Type::POST) request->setRequestData(body, length);
    request->setResponseCallback(target, [target, handler](HttpClient* client, HttpResponse* response) {
        (target->*handler)(client, response);
    });
    HttpClient::getInstance()->send(request);
}

}  // namespace

void TakeoverNetwork::request_get(const std::string& url, ResponseHandler handler) {
    sendRequest(this, HttpRequest::Type::GET, url, handler, nullptr, 0);
}

void TakeoverNetwork::request_post(const std::string& url, ResponseHandler handler, const char* body,
                                   size_t length) {
    sendRequest(this, HttpRequest::Type::POST, url, handler, body, length);
}

// --- answers ---------------------------------------------------------------------------------

void TakeoverNetwork::responseGetTakeoverUrl(HttpClient*, HttpResponse* response) {
    _e_TakeoverNetworkResult_ result = E_TAKEOVER_RESULT_SUCCESS;
    std::string baseUrl;
    // A missing response counts as status 0, so the first branch catches it and the later ones can
    // use the pointer without another check.
    const long status = response ? response->getResponseCode() : 0;
    if (status == 0) {
        result = E_TAKEOVER_RESULT_CONNECTION_FAILED;
    } else if (!response->isSucceed()) {
        result = E_TAKEOVER_RESULT_UNEXPECTED;
    } else {
        baseUrl = bodyText(response);
        if (!isUsableBaseUrl(baseUrl)) {
            log("TakeoverNetwork::responseGetTakeoverUrl: the address file holds no usable https address");
            // The rejected text is dropped before the callback, which keeps the rule that a
            // failure comes with an empty text.
            baseUrl.clear();
            result = E_TAKEOVER_RESULT_CONNECTION_FAILED;
        }
    }
    log("TakeoverNetwork::responseGetTakeoverUrl status=%ld result=%d", status, result);
    if (m_callback) m_callback->cbGetUrlResult(result, baseUrl);
}

bool TakeoverNetwork::readServerAnswer(const HttpResponse* response, const char* request, int& code,
                                       _e_TakeoverNetworkResult_& result) {
    // On failure this sets result and leaves code alone; on success it sets code and leaves result
    // to the caller's switch. An early return for the status leaves the previous answer in
    // m_document, so callers must not use the getters after false.
    const long status = response ? response->getResponseCode() : 0;
    if (status == 0) {
        result = E_TAKEOVER_RESULT_MAINTENANCE;
        if (std::strcmp(request, "transfer") == 0) log("transfer request maintenance failed: code=%ld", status);
        return false;
    }
    if (!response->isSucceed()) {
        log("TakeoverNetwork %s: status %ld", request, status);
        result = E_TAKEOVER_RESULT_UNEXPECTED;
        return false;
    }
    const std::string text = bodyText(response);
    // When a parse fails, rapidjson leaves the document's old value in place. Clearing it first
    // keeps the getters from reading the previous answer as if it were this one.
    m_document.SetNull();
    m_document.Parse(text.data(), text.size());
    const bool parsed = !m_document.HasParseError();
    // Only an integer code counts: an answer without one must not pass for a success.
    const rapidjson::Value* found = nullptr;
    if (parsed && m_document.IsObject()) {
        const auto member = m_document.FindMember("error_code");
        // getInt is not used here because it gives 0 for a missing or mistyped member, and 0 is
        // the success code. {"error_code":"0"} and {"error_code":0.0} both leave found null and
        // end as unexpected.
        if (member != m_document.MemberEnd() && member->value.IsInt()) found = &member->value;
    }
    if (std::strcmp(request, "transfer") == 0) {
        const std::string summary =
            (found ? "error_code=" + std::to_string(found->GetInt()) : std::string("no error_code")) +
            " length=" + std::to_string(text.size());
        log("Takeover %s", summary.c_str());
    }
    if (!found) {
        log("TakeoverNetwork %s: the answer is %s", request, parsed ? "without an integer error_code" : "not JSON");
        result = E_TAKEOVER_RESULT_UNEXPECTED;
        return false;
    }
    code = found->GetInt();
    return true;
}

void TakeoverNetwork::responseRegist(HttpClient*, HttpResponse* response) {
    _e_TakeoverNetworkResult_ result = E_TAKEOVER_RESULT_UNEXPECTED;
    std::string transferId;
    int code = 0;
    if (readServerAnswer(response, "regist", code, result)) {
        switch (code) {
        case 0:
            result = E_TAKEOVER_RESULT_SUCCESS;
            // The text belongs to m_document, which the next answer replaces, so it is copied into
            // the string. A code 0 without a string "transfer_id" still reports success, with an
            // empty ID.
            transferId = orEmpty(getString("transfer_id", nullptr));
            break;
        case 101: result = E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE; break;
        case 102: result = E_TAKEOVER_RESULT_ALREADY_TRANSFERRED; break;
        case 105: result = E_TAKEOVER_RESULT_BAD_ID_PASSWORD; break;
        default: result = E_TAKEOVER_RESULT_UNEXPECTED; break;
        }
    }
    log("TakeoverNetwork::responseRegist result=%d", result);
    if (m_callback) m_callback->cbRegist(result, transferId);
}

void TakeoverNetwork::responseTransfer(HttpClient*, HttpResponse* response) {
    _e_TakeoverNetworkResult_ result = E_TAKEOVER_RESULT_UNEXPECTED;
    std::string payload;
    bool fromOtherMarket = false;
    int code = 0;
    if (readServerAnswer(response, "transfer", code, result)) {
        switch (code) {
        case 0: {
            result = E_TAKEOVER_RESULT_SUCCESS;
            payload = orEmpty(getString("data", nullptr));
            const char* market = getString("market", nullptr);
            // A missing or non-string "market" counts as the same market; only a text that differs
            // from kMarket sets the flag.
            fromOtherMarket = market && std::strcmp(market, kMarket) != 0;
            break;
        }
        // Codes 1 and 103 share one result, so the callback cannot tell them apart.
        case 1:
        case 103: result = E_TAKEOVER_RESULT_NO_DATA; break;
        case 101: result = E_TAKEOVER_RESULT_IN_PROGRESS_ELSEWHERE; break;
        case 102: result = E_TAKEOVER_RESULT_ALREADY_TRANSFERRED; break;
        case 104: result = E_TAKEOVER_RESULT_SAME_DEVICE; break;
        case 106: result = E_TAKEOVER_RESULT_OTHER_PLATFORM; break;
        default: result = E_TAKEOVER_RESULT_UNEXPECTED; break;
        }
    }
    log("TakeoverNetwork::responseTransfer result=%d", result);
    if (m_callback) m_callback->cbTransfer(result, payload, fromOtherMarket);
}

void TakeoverNetwork::responseTransferResult(HttpClient*, HttpResponse* response) {
    _e_TakeoverNetworkResult_ result = E_TAKEOVER_RESULT_UNEXPECTED;
    int code = 0;
    if (readServerAnswer(response, "transfer_result", code, result)) {
        switch (code) {
        case 102: result = E_TAKEOVER_RESULT_ALREADY_TRANSFERRED; break;
        case 103: result = E_TAKEOVER_RESULT_NO_DATA; break;
        // Unlike the other two handlers, the default here is success: an integer code other than
        // 102 and 103, such as 0 or 5, reports 0 to the callback. Answers without an integer code
        // never reach this switch and stay failures.
        default: result = E_TAKEOVER_RESULT_SUCCESS; break;
        }
    }
    log("TakeoverNetwork::responseTransferResult result=%d", result);
    if (m_callback) m_callback->cbTransferResult(result);
}

// --- path getters ----------------------------------------------------------------------------

const rapidjson::Value* TakeoverNetwork::getValue(const char* name, va_list names) {
    const rapidjson::Value* value = &m_document;
    // The list must end with a null, or va_arg reads past the arguments. For the names "a", "b",
    // null the walk goes from the root to a, then to b inside it. A null first name returns the
    // root itself.
    for (const char* each = name; each; each = va_arg(names, const char*)) {
        if (!value->IsObject()) return nullptr;
        const auto member = value->FindMember(each);
        if (member == value->MemberEnd()) return nullptr;
        value = &member->value;
    }
    return value;
}

int TakeoverNetwork::getInt(const char* name, ...) {
    va_list names;
    va_start(names, name);
    const rapidjson::Value* value = getValue(name, names);
    // getValue has consumed the list, so va_end is the only thing that may still be done with it.
    va_end(names);
    // A value beyond int, such as 3000000000, fails IsInt and gives 0, the same as a missing
    // member. Use getValue where the difference matters.
    return value && value->IsInt() ? value->GetInt() : 0;
}

const char* TakeoverNetwork::getString(const char* name, ...) {
    va_list names;
    va_start(names, name);
    const rapidjson::Value* value = getValue(name, names);
    va_end(names);
    return value && value->IsString() ? value->GetString() : nullptr;
}

bool TakeoverNetwork::getBool(const char* name, ...) {
    va_list names;
    va_start(names, name);
    const rapidjson::Value* value = getValue(name, names);
    va_end(names);
    // The number 1 and the string "true" both give false.
    return value && value->IsTrue();
}

double TakeoverNetwork::getDouble(const char* name, ...) {
    va_list names;
    va_start(names, name);
    const rapidjson::Value* value = getValue(name, names);
    va_end(names);
    // A number written as 2 is stored as an integer and gives 0.0 here, while 2.0 gives 2.0.
    return value && value->IsDouble() ? value->GetDouble() : 0.0;
}
