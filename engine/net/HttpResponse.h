#pragma once
// The outcome of one HttpRequest, handed to its callback on the render thread.
//
// The status is the final HTTP status after redirects, or 0 when no answer came (connection
// refused, time-out, TLS failure, a transfer cut short, a URL that is not http or https).
// isSucceed() is true for status 200 only. The body is the bytes received, not
// NUL-terminated; it is empty when no answer came. The error text says why no answer came
// and is empty otherwise.
//
// The client releases the response after the callback returns: retain it to keep it.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"

namespace zorvi {

class HttpResponse : public Ref {
public:
    HttpResponse(HttpRequest* request, long status, std::vector<char> body, std::string error);

    HttpRequest* getHttpRequest() const { return request_.get(); }
    const std::string& getTag() const { return request_->getTag(); }

    bool isSucceed() const { return status_ == 200; }
    long getResponseCode() const { return status_; }
    const std::vector<char>& getResponseData() const { return body_; }
    const std::string& getErrorBuffer() const { return error_; }

private:
    RefPtr<HttpRequest> request_;
    long status_;
    std::vector<char> body_;
    std::string error_;
};

}  // namespace zorvi
