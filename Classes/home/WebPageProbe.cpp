/*
 * Looks up a page's address in the current language, fetches that page once ahead of its display,
 * and turns the text a page script sends into an action. A message goes through
 * handleNoticeMessage to readNoticeMessage, which sorts it by substring tests alone; the value
 * that comes back picks the browser, a log line or the popup. No state is kept between calls.
 */
#include "Classes/home/WebPageProbe.h"

#include "Classes/foundation/BrowserLauncher.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/home/ContainerGuidancePopup.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

using namespace zorvi;

namespace web_page {

namespace {

constexpr std::size_t kMessagePrefixLength = 9;
constexpr std::string_view kShowContainerPopup = "show_container_popup";

// substr cuts the count to what the text holds, so a text shorter than the prefix, even an empty
// one, compares unequal and nothing is read past its end.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::string pageUrl(const char* key) { return LanguageManager::LocalizedString(key, "none"); }

void sendProbe(Ref* requester, const std::string& url, ProbeCompletion completion) {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    // The completion is moved into the callback because sendProbe returns before the answer
    // arrives. The view it receives points at the response's bytes, so a completion that needs the
    // text later must copy it.
    request->setResponseCallback(requester, [completion = std::move(completion)](HttpClient*, HttpResponse* response) {
        const std::vector<char>& body = response->getResponseData();
        completion(response->isSucceed(), std::string_view(body.data(), body.size()));
    });
    HttpClient::getInstance()->send(request);
}

bool isBrowserLink(std::string_view text) { return startsWith(text, "http://") || startsWith(text, "https://"); }

bool hasCommand(std::string_view message, std::string_view command) {
    // The size test comes first because substr throws when the start lies past the end.
    // "123456789show_container_popup" leaves exactly the command; a message of 9 characters or
    // fewer leaves an empty rest.
    const std::string_view rest = message.size() > kMessagePrefixLength ? message.substr(kMessagePrefixLength) : "";
    return rest.find(command) != std::string_view::npos;
}

NoticeMessage readNoticeMessage(std::string_view message) {
    // The link test wins: a message holding both "http" and the command is handled as a link or
    // dropped, and its command is not looked at.
    if (message.find("http") != std::string_view::npos)
        return isBrowserLink(message) ? NoticeMessage::OpenBrowser : NoticeMessage::DroppedLink;
    return hasCommand(message, kShowContainerPopup) ? NoticeMessage::ShowContainerGuidance : NoticeMessage::Ignored;
}

void handleNoticeMessage(Node* receiver, const char* owner, const std::string& message) {
    switch (readNoticeMessage(message)) {
    case NoticeMessage::OpenBrowser:
        BrowserLauncher::launchUrl(message.c_str());
        break;
    case NoticeMessage::DroppedLink:
        log("%s::callbackFromJS: not a web address, dropped: %s", owner, message.c_str());
        break;
    case NoticeMessage::ShowContainerGuidance:
        if (ContainerGuidancePopup* guidance = ContainerGuidancePopup::create(800)) {
            // The parent is set before show(), so it is in place when the popup opens.
            guidance->parentNode = receiver;
            guidance->show();
        }
        break;
    case NoticeMessage::Ignored:
        break;
    }
}

}  // namespace web_page
