/*
 * Moves the body and error text in, and holds the request so getTag() works.
 */
#include "engine/net/HttpResponse.h"

namespace zorvi {

HttpResponse::HttpResponse(HttpRequest* request, long status, std::vector<char> body,
                           std::string error)
    : request_(request), status_(status), body_(std::move(body)), error_(std::move(error)) {}

}  // namespace zorvi
