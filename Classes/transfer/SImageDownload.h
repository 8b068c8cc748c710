#pragma once
// One picture pack: its zip is fetched into the writable folder and extracted there, and
// each step is reported to the delegate (the picture-pack manager).
//
// Start: a usable zip already in the writable folder (left by an interrupted run) is
// extracted without a request. Otherwise the zip is fetched with a GET of the entry's
// "path" (tag: the pack's id), written as received, checked and extracted. Delegate calls:
//   zip present and good           onUnziped
//   zip present, extraction fails  onUnzipError
//   fetched, extracted             onStartDowload, onDownloading, onDownloadFinishedSuccess, onUnziped
//   fetched, extraction fails      onStartDowload, onDownloading, onDownloadFinishedSuccess, onUnzipError
//   fetch failed, zip unusable     onStartDowload, onDownloading, onDownloadFinishedError
// A "path" that is not an https:// address is not requested: the pack fails as with no answer.
//
// Paths: the zip is <writable>filename, the pack folder (made before extraction)
// <writable>filename less its last '.' part, and every archive entry lands at
// <writable>entry name: the archive's own layout decides where its pictures go. A "filename"
// that is empty, absolute, holds "..", or does not end in ".zip" gives no zip path, and the
// pack fails as a saved zip that is unusable.
//
// Entries are confined like every write (FileUtils): an absolute name or one holding ".."
// is not written, and neither is an entry that would replace one of the system's own files
// in the writable folder (systemFileNames()); each counts as a destination that cannot be
// opened (-5). A name longer than 512 bytes or holding a NUL byte is refused the same way.
// An entry whose data fails to inflate or to match its checksum is not kept (-6).
// Extraction results: 0, or -1 the zip does not open, -2 its global information is
// unreadable, -3 an entry's information is unreadable, -4 an entry does not open, -5 its
// destination cannot be written, -6 a read error, -8 the next entry is unreachable. After
// any extraction error the zip is deleted, so a damaged zip is fetched again at the retry;
// files already extracted stay.
//
// Each entry is streamed through one buffer of FileUtils::kStreamChunk (8192) bytes; the
// fetched zip is held whole in memory and written in one piece. Rendering thread; the
// extraction runs synchronously in the response handler.
#include <string>
#include <vector>

#include "Classes/transfer/SImageModel.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class SImageDownloadDelegate;

namespace zorvi {
class HttpClient;
class HttpResponse;
class PlistValue;
}  // namespace zorvi

class SImageDownload : public zorvi::Node {
public:
    enum State {
        kCreated = 0,
        kToDownload = 1,
        kDownloading = 2,
        kDownloaded = 3,
        kDownloadFailed = 4,
        kExtracting = 5,
        kExtracted = 6,
        kExtractFailed = 7,
    };

    // A download in state 0 of the pack entry (a dictionary of the pack list) reporting to
    // `delegate` (not owned); autoreleased. Null without an entry.
    static SImageDownload* create(const zorvi::PlistValue& entry, SImageDownloadDelegate* delegate);
    using Node::init;
    bool init(const zorvi::PlistValue& entry, SImageDownloadDelegate* delegate);
    ~SImageDownload() override;

    // Begins the pack; does nothing while it is downloading or extracting.
    void startDowload();

    void update(float dt) override;

    int getState() const { return m_state; }
    // The pack's record; null once the pack has ended.
    SImageModel* getModel() const { return m_model.get(); }

    // The zip's full path, or "" when the entry's "filename" gives none.
    std::string zipPath() const;
    // The same for a pack entry's "filename".
    static std::string zipPathOf(const std::string& filename);
    // Extracts the zip (the rules above); 0 or a negative code.
    int unCompress();
    // True when the zip exists in the writable folder, opens and its global information reads.
    bool isImagesDownloaded() const;

    // Names in the writable folder that belong to the system (settings database and its
    // journals, the protected store's key, the pack lists, the text lists): no entry may
    // write them.
    static const std::vector<std::string>& systemFileNames();
    // Text before the last '.' (the whole text when it has none).
    static std::string extractPathWithoutExt(const std::string& name);

    // The pack's owner stops listening (a new run began): later reports of this pack are
    // logged and dropped.
    void detachDelegate();

    // Kept for the pack's owner; nothing here calls them. reset() goes back to state 0;
    // setup() replaces the record (held, like the one made at creation).
    void reset();
    void setup(SImageModel* model);
    void removeZipFile() {}
    void onFinish(bool succeeded);
    // Logs each line of "__used.txt" (looked up like any file) as "imageInfoFromText::'%s'",
    // trimmed of "; \t\v\r\n\"'".
    void imageInfoFromText() const;
    // The bytes of the entry `name` of the zip; empty when the zip or the entry cannot be read.
    std::vector<char> loadImage(const std::string& name) const;

private:
    void onDownloading();
    void dlCallBackResponse(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    void onDownloadFinishedSuccess();
    void onDownloadFinishedError(const std::string& text);
    // Extraction and its report: onUnziped or onUnzipError, then the pack ends.
    void extractAndReport();
    // The delegate, or null (logged, with the report's name) once it was detached.
    SImageDownloadDelegate* listener(const char* report) const;
    // Why an entry name may not be written ("" when it may).
    static std::string refusalOf(const std::string& name);

    SImageDownloadDelegate* m_delegate = nullptr;
    zorvi::RefPtr<SImageModel> m_model;
    // The record's fields the pack needs after the record is released (a second start).
    std::string m_id;
    std::string m_filename;
    std::string m_path;
    int m_state = kCreated;
};
