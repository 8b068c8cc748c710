/*
 * Fetches a text list with one GET and turns the response body into trimmed data lines for a
 * reader supplied by the caller. A manager calls send(), passes the response to read(), then
 * passes the outcome to finish(), which lowers the flag that send() raised. The records stay with
 * the caller, so a refused line is answered through its dropAll callback.
 */
#include "Classes/transfer/TextListDownload.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

TextListDownload::TextListDownload(std::string owner) : m_owner(std::move(owner)) {}

void TextListDownload::send(Ref* target, const std::string& url, ResponseHandler onResponse) {
    m_requestNow = true;
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setResponseCallback(target, std::move(onResponse));
    log("%s::request %s", m_owner.c_str(), url.c_str());
    HttpClient::getInstance()->send(request);
}

bool TextListDownload::read(const HttpResponse* response, const LineReader& read,
                            const std::function<void()>& dropAll) {
    // 0 in the log stands for no response at all.
    const long status = response ? response->getResponseCode() : 0;
    log("%s::onDownloadCallBack %ld", m_owner.c_str(), status);
    if (!response || !response->isSucceed()) return false;
    // Raised before the walk, so it stays up even when a line is then refused.
    m_existData = true;
    const std::vector<char>& body = response->getResponseData();
    if (walkLines(std::string_view(body.data(), body.size()), read)) return true;
    log("%s::onDownloadCallBack a line was refused: the list is emptied", m_owner.c_str());
    if (dropAll) dropAll();
    return false;
}

void TextListDownload::finish(bool answer, const std::function<void(bool)>& receiver) {
    // The receiver runs while isRequestNow() still answers true.
    if (receiver) receiver(answer);
    m_requestNow = false;
}

bool TextListDownload::walkLines(std::string_view body, const LineReader& read) {
    while (!body.empty()) {
        const std::size_t feed = body.find('\n');
        std::string_view line = body.substr(0, feed);
        // Without a further line feed the rest becomes empty and the loop ends after this line.
        // For "a\n" the rest is empty too, so no empty line follows.
        body = feed == std::string_view::npos ? std::string_view() : body.substr(feed + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) break;
        // Tested before trimming, so a '#' after leading spaces is data.
        if (line.front() == '#') continue;
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        // For "  ab " first is 2 and the last non-space 3, so 3 - 2 + 1 = 2 characters remain.
        line = line.substr(first, line.find_last_not_of(' ') - first + 1);
        if (!read(std::string(line))) return false;
    }
    return true;
}

std::vector<std::string> TextListDownload::fields(const std::string& line, char separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(separator, from);
        out.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        // After a trailing separator this equals the line's length, where substr() validly gives
        // the empty last field.
        from = at + 1;
    }
}
