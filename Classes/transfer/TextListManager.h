#pragma once
// The shape of the four downloaded-list managers (new apps, review texts, side-story pickups,
// start-page lines): one GET of the list's address through TextListDownload, its line walk
// handing each data line to the subclass's readLine, and the answer handed to the receiver.
//
// Each manager is a process-wide node, made and retained by its first getInstance() and never
// placed in a scene nor released. Records are appended in file order by every download that
// answers 200 and never cleared, except when readLine refuses a line: then dropRecords()
// empties them and the answer is false. The request-now flag is up from request to the end of
// the answer's handling; the exists-data flag goes up with the first answer of status 200.
//
// Rendering thread (answers come back there through the HTTP client).
#include <string>
#include <vector>

#include "Classes/transfer/TextListDownload.h"
#include "engine/scene/Node.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

class TextListManager : public zorvi::Node {
public:
    bool isRequestNow() const { return m_download.isRequestNow(); }
    bool isExistData() const { return m_download.isExistData(); }

    // The handler of a list answer (the rules above).
    void onDownloadCallBack(zorvi::HttpClient* client, zorvi::HttpResponse* response);

    // "https://<content storage><content root>" followed by `path`.
    static std::string contentAddress(const char* path);

protected:
    // `logName` heads the log lines ("ReviewMsgManager").
    explicit TextListManager(const char* logName);

    // Raises the request-now flag and sends the GET.
    void download(const std::string& url);
    // One trimmed data line; false refuses it (only the new-app list refuses).
    virtual bool readLine(const std::string& line) = 0;
    // Forgets every record after a refused line.
    virtual void dropRecords() {}
    // After a walk that answered true, before the receiver hears it.
    virtual void listRead() {}
    // The outcome, before the request-now flag falls.
    virtual void answered(bool succeeded) = 0;

private:
    TextListDownload m_download;
};
