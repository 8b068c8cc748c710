#pragma once
// What the screens and popups that show the maker's web pages share: the page address, the
// page probe and the two conventions of page-script messages.
//
// Page addresses are strings-file entries ("url_..._android") of the current language; a
// missing entry reads "none", which the HTTP client never attempts, so its probe fails.
//
// The probe is one GET of the page's address before its view is shown. It succeeds when the
// transfer completed with status 200 (redirects followed). The request keeps the requester
// alive until the completion has run on the rendering thread; a requester that closed in the
// meantime must check that itself and do nothing.
//
// Page messages (WebView's receiver slot). The notice convention: a message that holds
// "http" is a link and opens the external browser, but only when it begins with "http://" or
// "https://" (content must not launch other schemes); any other message holding "http" is
// logged and dropped. Otherwise the first 9 characters are dropped (all of a shorter
// message) and the rest is tested for a command ("show_container_popup"). The contact
// convention drops the first 9 characters with no "http" test. Every test is a substring
// test.
#include <functional>
#include <string>
#include <string_view>

namespace zorvi {
class Node;
class Ref;
}  // namespace zorvi

namespace web_page {

// The strings-file entry `key` of the current language; "none" when it is missing.
std::string pageUrl(const char* key);

using ProbeCompletion = std::function<void(bool succeeded, std::string_view body)>;
// Sends the probe of `url`; `completion` runs once on the rendering thread with the body
// taken as text of exactly its length. `requester` (may be null) is kept alive until then.
void sendProbe(zorvi::Ref* requester, const std::string& url, ProbeCompletion completion);

// Begins with "http://" or "https://".
bool isBrowserLink(std::string_view text);
// The rest of a message once its first 9 characters are dropped holds `command`.
bool hasCommand(std::string_view message, std::string_view command);

// What a notice-convention message asks for.
enum class NoticeMessage {
    OpenBrowser,            // a web address: open it in the external browser
    DroppedLink,            // holds "http" but is no web address: log and drop
    ShowContainerGuidance,  // opens the guidance popup over the receiver
    Ignored,                // nothing
};
NoticeMessage readNoticeMessage(std::string_view message);

// Acts on a notice-convention message for the popup `receiver`: opens the browser, or shows
// a ContainerGuidancePopup with `receiver` as its parent, or logs "<owner>::callbackFromJS"
// for a dropped link. Rendering thread.
void handleNoticeMessage(zorvi::Node* receiver, const char* owner, const std::string& message);

}  // namespace web_page
