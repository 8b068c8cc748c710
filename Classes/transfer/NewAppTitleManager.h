#pragma once
// The list of the maker's new applications ("new_app_title.txt" on the content storage).
//
// A process-wide node, made and retained by the first getInstance(), which also sends the
// one download of the process; it is never placed in a scene and never released. The
// address is looked up in the strings file under the list's default address, so each
// language can name its own (a language without the entry asks for "none", which fails).
// Reading the records out of the answer belongs to the downloaded-lists work; here the
// manager downloads and reports the outcome to the kept result function.
//
// Rendering thread.
#include <string>

#include "engine/scene/Node.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

class NewAppTitleManager : public zorvi::Node {
public:
    using ResultFunction = void (*)(bool succeeded);

    static NewAppTitleManager* getInstance();
    // The list's default address: the strings file's key for it.
    static std::string defaultAddress();

    // Downloads from the strings file's address; the function, when given, hears the outcome.
    void request();
    void request(ResultFunction result);
    void request(const char* url, ResultFunction result);

    void onDownloadCallBack(zorvi::HttpClient* client, zorvi::HttpResponse* response);

private:
    NewAppTitleManager() = default;

    static NewAppTitleManager* m_instance;
    ResultFunction m_result = nullptr;
};
