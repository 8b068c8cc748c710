/*
 * Copies the body bytes and retains the callback's target.
 */
#include "engine/net/HttpRequest.h"

namespace zorvi {

void HttpRequest::setRequestData(const char* data, std::size_t length) {
    // Null data empties the body whatever the length.
    if (data == nullptr) length = 0;
    data_.assign(data, data + length);
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback) {
    target_.reset(target);
    callback_ = std::move(callback);
}

}  // namespace zorvi
