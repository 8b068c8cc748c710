#pragma once
// The client side of the account transfer: fetches the transfer server's address from the
// content storage, sends the server's three requests ("regist", "transfer",
// "transfer_result") and turns every answer into one _e_TakeoverNetworkResult_ for the one
// registered callback (the transfer manager). It also builds the opt-out request's body. One
// instance per process, made by the first getInstance() and kept to the end of the process.
//
// The client keeps no transfer state: which request runs, the IDs and the payload come from
// the caller. It keeps only the parsed JSON of the last server answer, which the path getters
// read.
//
// Bodies are written with rapidjson's writer: one JSON object without spaces, members in a
// fixed order, texts escaped as JSON strings (a TAB becomes \t). Null texts count as "".
//
// Answers, in this order: no answer (status 0) is 1 for the address file and 7 for the server
// requests; any status but 200 is 3; the body is trimmed at both ends of every character of
// kTrimSet. The address must be an absolute "https://" URL with a host, in printable ASCII
// without spaces, quotes, '?' or '#'; anything else (the empty text too) is 1, so nothing
// holding the player's credentials goes to a URL the game did not mean. A server answer that
// is not JSON, or has no integer "error_code" (absent, a string, not an object), is 3; codes
// map by the request's table.
//
// The logs never hold a body that carries the ID and password, nor the install or temporary
// identity: the transfer answer's line "Takeover %s" gives the code and the body's length;
// the opt-out body's debug line shows the identity's length in its place.
//
// Rendering thread only; requests go through the shared HTTP client, whose time-outs apply.
#include <cstdarg>
#include <string>

#include <rapidjson/document.h>

#include "Classes/transfer/TakeoverTypes.h"
#include "engine/base/Ref.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

// Told the outcome of each request; the texts are empty unless the result is 0.
class TakeoverNetworkResultCallBack {
public:
    virtual ~TakeoverNetworkResultCallBack() = default;
    virtual void cbGetUrlResult(_e_TakeoverNetworkResult_ result, std::string baseUrl) = 0;
    virtual void cbRegist(_e_TakeoverNetworkResult_ result, std::string transferId) = 0;
    virtual void cbTransfer(_e_TakeoverNetworkResult_ result, std::string payload, bool fromOtherMarket) = 0;
    virtual void cbTransferResult(_e_TakeoverNetworkResult_ result) = 0;
};

class TakeoverNetwork : public zorvi::Ref {
public:
    // The address file's path on the content storage.
    static constexpr const char* kAddressPath = "/kelpnest/app/zorviforeign/conf/takeover_server.conf";
    // Stripped from both ends of every answer body.
    static constexpr const char* kTrimSet = "; \t\v\r\n\"'";
    // The store this build comes from, sent as "market".
    static constexpr const char* kMarket = "google";

    using ResponseHandler = void (TakeoverNetwork::*)(zorvi::HttpClient*, zorvi::HttpResponse*);

    static TakeoverNetwork* getInstance();

    // Replaces the callback (not owned); null detaches, and answers are then dropped.
    void setCallBack(TakeoverNetworkResultCallBack* callback) { m_callback = callback; }
    TakeoverNetworkResultCallBack* getCallBack() const { return m_callback; }

    // The address file's URL on the content storage.
    static std::string takeoverUrlAddress();
    // Whether a trimmed address-file body may be used as the transfer server's base URL.
    static bool isUsableBaseUrl(const std::string& url);

    void requestGetTakeoverUrl();
    void requestRegist(const char* baseUrl, const char* appId, const char* uuid, const char* transferId,
                       const char* payload);
    // Note the order: the transfer ID before the identity.
    void requestTransfer(const char* baseUrl, const char* appId, const char* transferId, const char* uuid,
                         bool differentOsEnable);
    void requestTransferResult(const char* baseUrl, const char* appId, const char* transferId, int result,
                               const char* uuid);

    // {"uuid","transfer_id","market","data"}
    std::string createReqDataForRegist(const char* uuid, const char* transferId, const char* payload);
    // {"uuid","transfer_id","market","different_os_enable"}
    std::string createReqDataForTransfer(const char* uuid, const char* transferId, bool differentOsEnable);
    // {"result","uuid","transfer_id","market"}
    std::string createReqDataForTransferResult(int result, const char* uuid, const char* transferId);
    // {"os":"android","app_name":<appName>,"adid":<adid>}. Touches no state; cannot fail.
    std::string createReqDataForOptout(const char* appName, const char* adid);

    // One request of the shared HTTP client, answered to `handler` on this object (kept alive
    // until then). No header, tag or time-out of its own; POST carries the bytes unchanged.
    void request_get(const std::string& url, ResponseHandler handler);
    void request_post(const std::string& url, ResponseHandler handler, const char* body, size_t length);

    // The answer handlers, on the rendering thread; public so that made answers can be fed.
    void responseGetTakeoverUrl(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    void responseRegist(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    void responseTransfer(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    void responseTransferResult(zorvi::HttpClient* client, zorvi::HttpResponse* response);

    // Walks the last answer by member names, a list ended by a null. A step into a value that
    // is not an object, or a missing member, gives the absent value.
    // getInt: the value when an integer within int range, else 0. getString: the text when a
    // string (owned by the document, valid until the next answer), else null. getBool: true
    // only for the literal true. getDouble: the number only when stored as a floating value.
    int getInt(const char* name, ...);
    const char* getString(const char* name, ...);
    bool getBool(const char* name, ...);
    double getDouble(const char* name, ...);
    // The value the names lead to, or null.
    const rapidjson::Value* getValue(const char* name, va_list names);

private:
    TakeoverNetwork() = default;

    // Steps 1-3 of every server answer, then the parse. True with the document set and
    // `code` the integer "error_code"; false with `result` the failure's code.
    bool readServerAnswer(const zorvi::HttpResponse* response, const char* request, int& code,
                          _e_TakeoverNetworkResult_& result);

    rapidjson::Document m_document;
    TakeoverNetworkResultCallBack* m_callback = nullptr;
};
