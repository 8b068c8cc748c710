/*
 * Fetches one picture pack as a zip over HTTPS and unpacks it into the writable folder.
 * startDowload goes straight to extractAndReport when a readable zip is already on disk; otherwise
 * it sends a GET whose answer comes back through dlCallBackResponse, is saved and then goes
 * through the same extraction. Each reported step sets m_state before it calls the delegate, and a
 * pack's success or failure ends in onFinish, which releases the record. setup copies the id, file
 * name and address out of that record, so a later start still has them.
 */
#include "Classes/transfer/SImageDownload.h"

#include <unzip.h>

#include <cstring>
#include <string_view>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TextHelpers.h"
#include "Classes/transfer/SImageDownloadDelegate.h"
#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PlistValue.h"

using namespace zorvi;

namespace {

// The name buffer in unCompress is one byte larger, for the terminator. An entry whose recorded
// name is longer than this ends the extraction with -3.
constexpr std::size_t kMaxEntryName = 512;

// What a pack that got no answer reports.
std::string noAnswerText() {
    return LanguageManager::LocalizedString("ダウンロードに失敗しました\nインターネット接続環境を確認して\n再度実行してください", "none") +
           "(2)";
}

// compare clamps its count to the text, so a text shorter than the prefix is unequal rather than
// an error.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix.data(), prefix.size()) == 0;
}

// The size test has to come first: with a text shorter than the suffix, the unsigned subtraction
// would wrap around and compare would throw.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix.data(), suffix.size()) == 0;
}

// The path's components other than "" and ".".
std::vector<std::string> meaningfulParts(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The test is <= so that the last component is taken as well; from then becomes size + 1 and
    // the loop ends. "a//./b.zip" yields "a" and "b.zip".
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(from, slash - from);
        if (!part.empty() && part != ".") parts.push_back(part);
        from = slash + 1;
    }
    return parts;
}

// Whole components are compared, so "a/../b" is caught while a name such as "a..b" passes.
bool holdsParent(const std::string& path) {
    for (const std::string& part : meaningfulParts(path)) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string>& SImageDownload::systemFileNames() {
    static const std::vector<std::string> names = {
        "settings.sqlite3",          "settings.sqlite3-wal",      "settings.sqlite3-shm",
        "settings.sqlite3-journal",  "protected.key",             "local_resourcedata.plist",
        "server_resourcedata.plist", "new_app_title.txt",         "review_msg.txt",
        "sidestory_pickup_data.txt", "startpage_serif.txt",
    };
    return names;
}

// For "packs/a.b.zip" the result is "packs/a.b". The search covers the whole text, folders
// included, so a caller passes a name whose last dot starts the extension, as zipPathOf requires.
std::string SImageDownload::extractPathWithoutExt(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string SImageDownload::refusalOf(const std::string& name) {
    if (!name.empty() && name[0] == '/') return "the name is absolute";
    if (holdsParent(name)) return "the name holds \"..\"";
    const std::vector<std::string> parts = meaningfulParts(name);
    if (!parts.empty()) {
        // Only the first component is compared, because the system's files lie directly in the
        // writable folder: "./protected.key" is refused, "pics/protected.key" is not. An entry
        // below a folder with such a name is refused too.
        for (const std::string& own : systemFileNames()) {
            if (parts.front() == own) return "the name is one of the system's own files";
        }
    }
    return {};
}

SImageDownload* SImageDownload::create(const PlistValue& entry, SImageDownloadDelegate* delegate) {
    return createAutoreleased<SImageDownload>(entry, delegate);
}

// The record must exist before setup, which reads the pack's fields from it. A false return leaves
// the object without a usable pack.
bool SImageDownload::init(const PlistValue& entry, SImageDownloadDelegate* delegate) {
    if (!Node::init()) return false;
    m_model = SImageModel::create(&entry);
    if (!m_model) return false;
    m_delegate = delegate;
    setup(m_model.get());
    m_state = kCreated;
    return true;
}

SImageDownload::~SImageDownload() = default;

void SImageDownload::update(float /*dt*/) {}

std::string SImageDownload::zipPath() const { return zipPathOf(m_filename); }

std::string SImageDownload::zipPathOf(const std::string& name) {
    // The name must pass the rules for archive entries as well, so the saved zip cannot land on a
    // system file. An empty result is what callers test for "no zip".
    if (name.empty() || name[0] == '/' || holdsParent(name) || !endsWith(name, ".zip") ||
        meaningfulParts(name).empty() || !refusalOf(name).empty()) {
        return {};
    }
    const std::string root = FileUtils::getInstance()->getWritablePath();
    return root.empty() ? std::string() : root + name;
}

// Only the zip's directory is read here, not the entries' data. A zip with a damaged picture
// therefore still counts as downloaded, and the damage shows up in unCompress.
bool SImageDownload::isImagesDownloaded() const {
    const std::string path = zipPath();
    bool usable = false;
    if (!path.empty() && FileUtils::getInstance()->isFileExist(path)) {
        if (unzFile zip = unzOpen(path.c_str())) {
            unz_global_info info{};
            usable = unzGetGlobalInfo(zip, &info) == UNZ_OK;
            unzClose(zip);
        }
    }
    log(usable ? "イメージはダウンロード済みでした" : "イメージはまだダウンロードしてないです");
    return usable;
}

void SImageDownload::startDowload() {
    if (m_state == kDownloading || m_state == kExtracting) return;
    // A delegate call may drop the owner's last reference to this object; the local one keeps it
    // alive until the method returns.
    RefPtr<SImageDownload> self(this);
    if (isImagesDownloaded()) {
        extractAndReport();
        return;
    }
    m_state = kToDownload;
    if (auto* to = listener("onStartDowload")) to->onStartDowload();
    onDownloading();
}

void SImageDownload::onDownloading() {
    m_state = kDownloading;
    if (auto* to = listener("onDownloading")) to->onDownloading();
    const std::string& url = m_path;
    // The refusal uses the ordinary failure path, so the delegate gets an onDownloadFinishedError
    // and the pack can be started again.
    if (!startsWith(url, "https://")) {
        log("SImageDownload::onDownloading not requested, the address is not https: %s", url.c_str());
        onDownloadFinishedError(noAnswerText());
        return;
    }
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(m_id);
    request->setResponseCallback(this, [this](HttpClient* client, HttpResponse* response) {
        dlCallBackResponse(client, response);
    });
    log("SImageDownload::onDownloading %s", url.c_str());
    HttpClient::getInstance()->send(request);
}

void SImageDownload::dlCallBackResponse(HttpClient* /*client*/, HttpResponse* response) {
    RefPtr<SImageDownload> self(this);
    // A null response reads as status 0 and returns below. The later use of response is reached
    // with status 200 only, so it is never null there.
    const long status = response ? response->getResponseCode() : 0;
    log("SImageDownload::dlCallBackResponse %s %ld", m_id.c_str(), status);
    if (status == 0) {
        onDownloadFinishedError(noAnswerText());
        return;
    }
    // Anything but 200 fails, other 2xx codes included; a 404 shows as "(ErrorCode:2-404)".
    if (status != 200) {
        onDownloadFinishedError(LanguageManager::LocalizedString("通信エラーが発生しました", "none") + "\n(ErrorCode:2-" +
                                std::to_string(status) + ")");
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    const std::string path = zipPath();
    // A missing path or a failed write is only logged here. onDownloadFinishedSuccess looks at the
    // file again and turns either into the error the delegate sees.
    if (path.empty()) {
        log("SImageDownload::dlCallBackResponse no zip path for the file name \"%s\"", m_filename.c_str());
    } else if (!FileUtils::getInstance()->writeToFile(path, body.data(), body.size())) {
        log("SImageDownload::dlCallBackResponse cannot save %s", path.c_str());
    }
    onDownloadFinishedSuccess();
}

void SImageDownload::onDownloadFinishedSuccess() {
    // The status alone does not prove a usable zip: a full disk or a body that is no zip is found
    // by opening the saved file.
    if (!isImagesDownloaded()) {
        onDownloadFinishedError(LanguageManager::LocalizedString("ダウンロードに失敗しました\n端末の空き容量を\n確認してください", "none"));
        return;
    }
    m_state = kDownloaded;
    if (auto* to = listener("onDownloadFinishedSuccess")) to->onDownloadFinishedSuccess();
    extractAndReport();
}

void SImageDownload::onDownloadFinishedError(const std::string& text) {
    m_state = kDownloadFailed;
    if (auto* to = listener("onDownloadFinishedError")) to->onDownloadFinishedError(text);
    // This comes after the delegate call, so the delegate can still read getModel() while it
    // handles the error.
    onFinish(false);
    log("ダウンロードが失敗しました");
}

// On success the zip stays on disk; SImageDownloadList::markDownloaded deletes it once the pack is
// recorded. On failure the zip goes before the delegate is told, and the code is appended to the
// text, for example "(-6)".
void SImageDownload::extractAndReport() {
    const int result = unCompress();
    if (result != 0) {
        // A damaged zip would otherwise be taken as downloaded at every retry and fail again.
        const std::string path = zipPath();
        if (!path.empty()) FileUtils::getInstance()->removeFile(path);
        m_state = kExtractFailed;
        if (auto* to = listener("onUnzipError"))
            to->onUnzipError(LanguageManager::LocalizedString("データ保存に失敗しました\n端末の空き容量を\n確認してください", "none") + "(" +
                                     std::to_string(result) + ")");
        onFinish(false);
        return;
    }
    m_state = kExtracted;
    if (auto* to = listener("onUnziped")) to->onUnziped(m_id);
    onFinish(true);
}

int SImageDownload::unCompress() {
    m_state = kExtracting;
    FileUtils* files = FileUtils::getInstance();
    const std::string root = files->getWritablePath();
    const std::string zipFile = zipPath();
    const std::string packFolder = extractPathWithoutExt(m_filename);
    // createDirectory is skipped without a zip path, since the file name was then refused and must
    // not name a folder either.
    if (!zipFile.empty() && !files->isDirectoryExist(root + packFolder)) files->createDirectory(root + packFolder);

    unzFile zip = zipFile.empty() ? nullptr : unzOpen(zipFile.c_str());
    if (!zip) {
        log("can not open downloaded zip file %s", zipFile.c_str());
        return -1;
    }
    unz_global_info global{};
    if (unzGetGlobalInfo(zip, &global) != UNZ_OK) {
        log("can not read file global info of %s", zipFile.c_str());
        unzClose(zip);
        return -2;
    }
    log("start uncompressing");
    int result = 0;
    // unzOpen already stands on the first entry, so the loop reads before it advances. An error
    // stops it, and the files written up to then remain.
    for (uLong i = 0; i < global.number_entry && result == 0; ++i) {
        unz_file_info info{};
        char name[kMaxEntryName + 1] = {};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename > kMaxEntryName) {
            log("can not read file info");
            result = -3;
            break;
        }
        const std::string entry(name);
        std::string why = refusalOf(entry);
        // The string ends at the first NUL while size_filename counts the recorded bytes. A 7-byte
        // name with a NUL after "a.png" gives 5 against 7 and is refused, instead of being written
        // under the shortened name.
        if (entry.size() != info.size_filename) why = "the name holds a NUL byte";
        const std::string destination = root + entry;
        // A trailing slash marks a folder entry, which has no data to open or read.
        if (!entry.empty() && entry.back() == '/') {
            if (!why.empty()) {
                log("can not open destination file %s: %s", entry.c_str(), why.c_str());
                result = -5;
                break;
            }
            if (!files->isDirectoryExist(destination)) files->createDirectory(destination);
        } else {
            if (unzOpenCurrentFile(zip) != UNZ_OK) {
                log("can not open file %s", entry.c_str());
                result = -4;
                break;
            }
            int readError = 0;
            bool closed = false;
            // A refused name short-circuits before any file is created; readError stays 0, so the
            // result is -5. The callback returns the bytes read, 0 at the end, or -1 to give up.
            bool written = why.empty() && files->writeStreamToFile(destination, [&](char* buffer, std::size_t size) -> long {
                const int n = unzReadCurrentFile(zip, buffer, static_cast<unsigned>(size));
                if (n < 0) {
                    readError = n;
                    return -1;
                }
                if (n == 0) {
                    // The whole entry is read: its checksum decides whether it is kept.
                    closed = true;
                    // minizip reports a checksum mismatch when the entry is closed after its last
                    // byte. Closing here, before 0 is returned, lets a mismatch still fail the
                    // write.
                    const int check = unzCloseCurrentFile(zip);
                    if (check != UNZ_OK) {
                        readError = check;
                        return -1;
                    }
                }
                return n;
            });
            // Covers refused names, failed writes and read errors, where the callback never
            // reached the end. The flag prevents a second close.
            if (!closed) unzCloseCurrentFile(zip);
            if (!written) {
                // readError tells a fault in the zip (-6) from a destination that could not be
                // written (-5).
                if (readError != 0) {
                    log("can not read zip file %s, error code is %d", entry.c_str(), readError);
                    result = -6;
                } else {
                    log("can not open destination file %s%s%s", destination.c_str(), why.empty() ? "" : ": ",
                        why.c_str());
                    result = -5;
                }
                break;
            }
        }
        // Past the last entry unzGoToNextFile reports the end of the list, which would look like
        // an error. With 3 entries it is called after indexes 0 and 1 only.
        if (i + 1 < global.number_entry && unzGoToNextFile(zip) != UNZ_OK) {
            log("can not read next file");
            result = -8;
        }
    }
    unzClose(zip);
    if (result == 0) log("end uncompressing");
    return result;
}

// Only the state changes; a record released by onFinish is not restored.
void SImageDownload::reset() { m_state = kCreated; }

void SImageDownload::setup(SImageModel* model) {
    if (!model) return;
    m_model = model;
    m_id = model->getId();
    m_filename = model->getFilename();
    m_path = model->getPath();
}

// The copied id, file name and address outlive the record, and startDowload works from those.
void SImageDownload::onFinish(bool succeeded) {
    log("SImageDownload::onFinish %s %s", m_id.c_str(), succeeded ? "success" : "failure");
    m_model.reset();
}

void SImageDownload::detachDelegate() { m_delegate = nullptr; }

// Callers must test the result for null. The download itself carries on after a detach, and only
// its reports are lost.
SImageDownloadDelegate* SImageDownload::listener(const char* report) const {
    if (!m_delegate) log("SImageDownload::%s pack %s: nobody listens any more, dropped", report, m_id.c_str());
    return m_delegate;
}

void SImageDownload::imageInfoFromText() const {
    FileUtils* files = FileUtils::getInstance();
    const std::string text = files->getStringFromFile(files->fullPathForFilename("__used.txt"));
    for (const std::string& line : split(text, '\n')) {
        log("imageInfoFromText::'%s'", trim(line, "; \t\v\r\n\"'").c_str());
    }
}

// Reads from the zip, not from the extracted files, so it returns nothing once the zip is deleted.
// The whole entry is gathered in memory.
std::vector<char> SImageDownload::loadImage(const std::string& name) const {
    std::vector<char> bytes;
    const std::string path = zipPath();
    unzFile zip = path.empty() ? nullptr : unzOpen(path.c_str());
    if (!zip) return bytes;
    // The 1 asks minizip for a case-sensitive name match.
    if (unzLocateFile(zip, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        std::vector<char> buffer(FileUtils::kStreamChunk);
        int n = 0;
        while ((n = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
            bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
        // The close is evaluated first so that it happens even after a read error. A bad checksum
        // or a negative n discards the partial bytes.
        if (unzCloseCurrentFile(zip) != UNZ_OK || n < 0) bytes.clear();
    }
    unzClose(zip);
    return bytes;
}
