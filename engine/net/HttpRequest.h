#pragma once
// One HTTP request for HttpClient: method, URL, body bytes, extra header lines, a tag and
// the response callback with its target.
//
// The request retains its target from setResponseCallback() for as long as the request
// lives, and the client keeps the request from send() until its response has been handled,
// so a target that its owner releases in the meantime stays alive for the callback. (A
// target that itself keeps its request alive keeps both: release the request when done.)
//
// Render thread only. The client copies the request's fields, target and callback at
// send(), so changing a request after sending it affects only later sends.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace zorvi {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    HttpRequest() = default;
    ZORVI_CREATE_FUNC(HttpRequest)
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // POST body, carried byte for byte; no content type is added for it.
    void setRequestData(const char* data, std::size_t length);
    const std::vector<char>& getRequestData() const { return data_; }

    // Whole header lines such as "Content-Type: application/json".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // target may be null; it is retained until the response has been handled.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);
    Ref* getTarget() const { return target_.get(); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

private:
    friend class HttpClient;

    Type type_ = Type::GET;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    RefPtr<Ref> target_;
    HttpResponseCallback callback_;
};

}  // namespace zorvi
