#pragma once
// What the review, side-story pickup and start-page list managers share: one HTTP GET of the
// list's address, the request-now flag (up from request to the end of the answer's handling)
// and the exists-data flag (up once an answer with status 200 has been handled, for the rest
// of the process).
//
// Each manager is a process-wide node, made and retained by its first getInstance() and never
// placed in a scene nor released; it downloads nothing by itself. The subclass tells its
// receiver the outcome in answered(). Reading the records out of an answer belongs to the
// downloaded-lists work; the subclasses hold the records it adds and answer from them.
//
// Rendering thread (answers come back there through the HTTP client).
#include <string>

#include "engine/scene/Node.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

class TextListManager : public zorvi::Node {
public:
    bool isRequestNow() const { return m_requestNow; }
    bool isExistData() const { return m_existData; }

    // The handler of a list answer: status 200 marks the data present and answers true;
    // anything else answers false and leaves the records as they were.
    void onDownloadCallBack(zorvi::HttpClient* client, zorvi::HttpResponse* response);

    // "https://<content storage><content root>" followed by `path`.
    static std::string contentAddress(const char* path);

protected:
    TextListManager() = default;

    // Raises the request-now flag and sends the GET; `logName` heads the log lines.
    void download(const std::string& url, const char* logName);
    // The outcome, before the request-now flag falls.
    virtual void answered(bool succeeded) = 0;

private:
    const char* m_logName = "TextListManager";
    bool m_requestNow = false;
    bool m_existData = false;
};
