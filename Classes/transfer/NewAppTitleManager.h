#pragma once
// The list of the maker's new applications ("new_app_title.txt" on the content storage).
//
// A process-wide node, made and retained by the first getInstance(), which also sends the
// one download of the process; it is never placed in a scene and never released. The
// address is looked up in the strings file under the list's default address, so each
// language can name its own (a language without the entry asks for "none", which fails).
// Reading the records out of the answer belongs to the downloaded-lists work, which adds them
// with addEntry; here the manager downloads, reports the outcome to the kept result function
// and answers from the entries it holds.
//
// Rendering thread.
#include <string>
#include <vector>

#include "Classes/foundation/TimeServiceText.h"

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

    // One announced application: the store platform, its package name and the last moment
    // (device-local date and time) at which it counts as new.
    struct Entry {
        std::string platform;
        std::string appId;
        __time_st end;
    };
    // Appended after the entries read so far.
    void addEntry(const Entry& entry);
    const std::vector<Entry>& getEntries() const { return m_entries; }

    // An entry is for "android", names another package than this application's
    // (CommonBridge::getPackageName) and its end is not past by the synchronised clock (the end
    // second still counts). False while no entry has been read.
    bool isExistNewAppTitle() const;
    // One entry's part of that answer, for this application's package and the time now.
    static bool isNewAppTarget(const Entry& entry, const std::string& package, const __time_st& now);

private:
    NewAppTitleManager() = default;

    static NewAppTitleManager* m_instance;
    ResultFunction m_result = nullptr;
    std::vector<Entry> m_entries;
};
