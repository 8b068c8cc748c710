#pragma once
// The two copies of the picture-pack list in the writable folder and the comparison that
// decides which packs a run fetches.
//
// The server copy ("server_resourcedata.plist") is the list body exactly as received, read
// back for the comparison: "version" (logged), "reset" (a flag: true discards every local
// record first) and "data" (one pack entry per element; its keys are not read). A missing
// "reset" reads false, a missing "data" as no entry.
//
// The local copy ("local_resourcedata.plist") is a dictionary of the pack entries as last
// taken from the server list, keyed by their "id" texts, each with its "state":
// "candownload" (to be fetched in this run), "downloading" (queued), "downloaded" (extracted,
// its zip deleted). It is loaded once, kept in memory and written whole after every change.
//
// Every value is text, read with PlistValue's rules: integers are the leading digits,
// versions the leading decimal number in single precision (1.10 is older than 1.9), flags
// false for "", "0" and "false". A server entry is taken when its "id" is new to the local
// copy, its "version" is greater than the local one, or the local one is not "downloaded";
// an entry needing a newer app build ("target_build_ver_min_android" above the build
// number) is ignored; an entry lacking "id", "version" or "target_build_ver_min_android" is
// skipped with a log line. The queue is every "candownload" entry, ascending by the integer
// value of its id.
//
// Rendering thread.
#include <string>
#include <vector>

#include "engine/storage/PlistValue.h"

class SImageDownloadList {
public:
    static constexpr const char* kLocalFile = "local_resourcedata.plist";
    static constexpr const char* kServerFile = "server_resourcedata.plist";

    // The list's address for a language code ("…/app/zorviforeign/en/dlfiles/resourcedata.plist").
    static std::string listAddress(int language);

    // getLocalDownloadInfo: the local copy, or an empty one ("have not local data") when the
    // file is missing or unreadable.
    void loadLocal();
    // saveLocalDownloadInfo: "save Success:%s" or "save Failed:%s" logged.
    bool saveLocal();
    const zorvi::PlistValue& local() const { return m_local; }

    // The server copy read back.
    struct ServerList {
        bool exists = false;
        std::string version;
        bool reset = false;
        zorvi::PlistValue data = zorvi::PlistValue::makeDictionary();
    };
    // Replaces the server copy by `body` (the old one deleted first) and reads it back.
    static ServerList storeServerCopy(const std::vector<char>& body);
    static ServerList readServerCopy();

    enum class Outcome { Taken, AlreadyDownloaded, NeedsNewerBuild, Invalid };
    // createDownloadDictByInfo: one server entry against the local copy, which is written
    // when the entry is taken.
    Outcome compare(const zorvi::PlistValue& entry, int buildNumber);
    // Every entry of a server list's "data", in its order.
    void compareAll(const zorvi::PlistValue& data, int buildNumber);

    // createDownloadModels: every "candownload" entry becomes "downloading" (the local copy is
    // written when one did); the queue in download order.
    std::vector<zorvi::PlistValue> takeQueue();

    // The pack is extracted: its state becomes "downloaded", the local copy is written and
    // its zip deleted. False when the local copy holds no such id.
    bool markDownloaded(const std::string& id);

    // resetOldData: deletes the local copy's file and every entry's "folder" with all in it,
    // then empties the local list. A folder naming the writable folder itself ("", ".") is
    // never removed: it is skipped with a log line.
    void discardAll();

private:
    zorvi::PlistValue m_local = zorvi::PlistValue::makeDictionary();
};
