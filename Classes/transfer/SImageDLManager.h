#pragma once
// The picture-pack manager: keeps the device's picture packs in step with the pack list of the
// selected language on the content storage, with the run's status, counters and one status
// line for the opening screen.
//
// A process-wide node: created and retained by the first getInstance(), never placed in a
// scene, never freed. Creation loads the local pack list ("local_resourcedata.plist" in the
// writable folder; none, or one that does not read, is an empty list).
//
// A run (downloadData) asks for the list. So far a run ends when the list answers: status
// E_DL_STATUS_FINISHED and "key_dl_simage" true; fetching and extracting the listed packs is
// still to come, and will count its packs through queuePacks and packFinished. A request without an answer shows "<network text>(1)" and one answered with
// another status than 200 "<communication error text>\n(ErrorCode:1-<status>)" in the
// download error popup (over the running scene, or over the incoming one during a scene
// change), with status E_DL_STATUS_NONE and "key_dl_simage" false; the popup sets
// E_DL_STATUS_ERROR once its content is built, and its retry starts a new run. A second run
// while one is under way is not refused: it resets the counters and asks again.
//
// The list request sets the shared HTTP client's read time-out to 300 s, which stays for every
// later request of the client.
//
// Rendering thread only.
#include <string>

#include "engine/scene/Node.h"
#include "engine/storage/PlistValue.h"

namespace zorvi {
class HttpClient;
class HttpResponse;
}  // namespace zorvi

enum _e_dl_status_ {
    E_DL_STATUS_NONE = 0,
    E_DL_STATUS_CHECK = 1,
    E_DL_STATUS_FINISHED = 2,
    E_DL_STATUS_ERROR = 3,
};

class SImageDLManager : public zorvi::Node {
public:
    static constexpr const char* kFinishedKey = "key_dl_simage";
    static constexpr const char* kLocalListFile = "local_resourcedata.plist";
    static constexpr int kReadTimeout = 300;

    static SImageDLManager* getInstance();

    // "https://<content storage>/kelpnest/app/zorviforeign/<folder>/dlfiles/resourcedata.plist"
    // for the selected language's folder.
    static std::string getListUrl();

    // Status E_DL_STATUS_CHECK, counters 0, status text "チェック中..." (localised), then one
    // request of the list. "key_dl_simage" is left as it is.
    void downloadData();
    // isForceDownload, status E_DL_STATUS_NONE, "key_dl_simage" false, then downloadData().
    void forceDownload();
    // Forgets the packs of the previous language: deletes the local list file, removes the
    // extracted folder (inside the writable folder) of every pack it named, and empties the
    // list in memory.
    void resetOldData();

    _e_dl_status_ getDLStatus() const { return m_status; }
    void setDLStatus(_e_dl_status_ status) { m_status = status; }
    // "key_dl_simage" (default false): every listed pack is present.
    bool getDLFinished() const;
    // Status E_DL_STATUS_FINISHED for true, E_DL_STATUS_NONE for false; stores the value.
    void setDLFinished(bool finished);
    // Packs of the current run are left to fetch.
    bool isDownloading() const { return m_remaining > 0; }
    unsigned int getAllDownloadNum() const { return m_allDownloadNum; }
    unsigned int getDownloadCount() const { return m_downloadCount; }
    std::string getStatusString() const { return m_statusString; }

    // The run's queue was built with `count` packs: both counters start (all = remaining =
    // count, done 0). A queue of none ends the run finished; otherwise the first pack is under
    // way: status E_DL_STATUS_NONE and "key_dl_simage" false.
    void queuePacks(unsigned int count);
    // One queued pack is extracted: one more done, one fewer remaining; the last one ends the
    // run finished (status E_DL_STATUS_FINISHED, "key_dl_simage" true). Nothing while none
    // remains.
    void packFinished();

    // The records of the local list, keyed by pack id.
    const zorvi::PlistValue& getLocalList() const { return m_localList; }

    // While set, every list that answers first discards the local records (resetOldData); the
    // opening screen clears it before a normal run.
    bool isForceDownload = false;

private:
    SImageDLManager() = default;
    bool init() override;

    void loadLocalList();
    void dlCallBackResponse(zorvi::HttpClient* client, zorvi::HttpResponse* response);
    // A failed run: the error popup with `text`, status E_DL_STATUS_NONE, "key_dl_simage" false.
    void failRun(const std::string& text);
    void displayDlPopup(const std::string& text);

    static SImageDLManager* m_instance;

    unsigned int m_allDownloadNum = 0;
    unsigned int m_downloadCount = 0;
    std::string m_statusString;
    int m_remaining = 0;
    _e_dl_status_ m_status = E_DL_STATUS_NONE;
    zorvi::PlistValue m_localList = zorvi::PlistValue::makeDictionary();
};
