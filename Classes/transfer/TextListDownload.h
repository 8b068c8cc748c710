#pragma once
// What the four downloaded text lists (new apps, review texts, side-story pickups, start-page
// lines) share: one GET of the list's address, the walk over the body's lines, the two flags
// and the hand-off of the answer to whoever waits. Each list manager holds one and gives it
// its own line reader; the records stay the manager's.
//
// Line grammar:
// - The body is cut at each line feed; a line feed at the very end adds no empty line. A
//   carriage return just before a line feed, or ending the body, belongs to the line end and
//   is dropped, so a list saved with CR LF reads as its LF twin. Any other carriage return
//   is data.
// - An empty line ends the list: it and every line after it are ignored.
// - A line whose very first character is '#' is a comment.
// - Other lines lose their leading and trailing spaces (0x20 only); a line left empty is
//   skipped; the rest go to the reader, which splits them into fields.
//
// Response: no answer or a status other than 200 gives false and leaves the records alone.
// Otherwise the exists-data flag goes up (and stays) and the lines are read; a line the
// reader refuses drops every record (the manager's `dropAll`) and gives false. The
// request-now flag is up from send() until the answer has been handed off.
//
// Rendering thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi {
class HttpClient;
class HttpResponse;
class Ref;
}  // namespace zorvi

class TextListDownload {
public:
    // Takes one trimmed data line; false refuses it.
    using LineReader = std::function<bool(const std::string& line)>;
    using ResponseHandler = std::function<void(zorvi::HttpClient* client, zorvi::HttpResponse* response)>;

    // `owner` names the manager in log lines ("ReviewMsgManager").
    explicit TextListDownload(std::string owner);

    // Raises request-now and sends a GET of `url` (no body, no extra headers); `onResponse`
    // runs on the rendering thread, with `target` kept alive until then.
    void send(zorvi::Ref* target, const std::string& url, ResponseHandler onResponse);

    // The answer of one response (rules above); `read` gets the data lines in file order.
    bool read(const zorvi::HttpResponse* response, const LineReader& read, const std::function<void()>& dropAll);

    // Hands the answer to `receiver` (when it has one), then lowers request-now.
    void finish(bool answer, const std::function<void(bool)>& receiver);

    bool isRequestNow() const { return m_requestNow; }
    bool isExistData() const { return m_existData; }

    // Walks a body under the grammar. False when `read` refused a line (the walk stops there).
    static bool walkLines(std::string_view body, const LineReader& read);
    // A data line's fields at each `separator`; empty fields are kept, also a last one after
    // a trailing separator ("4\t\t" has three). A line of no separator is one field.
    static std::vector<std::string> fields(const std::string& line, char separator);

private:
    std::string m_owner;
    bool m_requestNow = false;
    bool m_existData = false;
};
