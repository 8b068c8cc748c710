/*
 * Keeps the record of which picture packs are wanted, queued or done, and compares it with the
 * list received from the server. loadLocal has to come first, because the other steps work on
 * m_local and save over the local file. compare then marks entries "candownload", takeQueue turns
 * those into "downloading" and hands them out, and markDownloaded closes each one. A pack left at
 * "downloading" by an interrupted run is taken again at the next comparison if the server still
 * lists it.
 */
#include "Classes/transfer/SImageDownloadList.h"

#include <algorithm>

#include "Classes/foundation/GameHosts.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/SImageDownload.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace zorvi;

namespace {

const char* const kInvalidEntry = "サーバーにおいてあるデータは不正もしくローカルにあるデータは編集された";

// True when the folder text names the writable folder itself: no component but "" and ".".
bool namesWritableFolder(const std::string& folder) {
    std::size_t from = 0;
    while (from <= folder.size()) {
        std::size_t slash = folder.find('/', from);
        if (slash == std::string::npos) slash = folder.size();
        const std::string part = folder.substr(from, slash - from);
        if (!part.empty() && part != ".") return false;
        from = slash + 1;
    }
    return true;
}

}  // namespace

std::string SImageDownloadList::listAddress(int language) {
    return std::string("https://") + game_hosts::kContentStorage + game_hosts::kContentRoot + "app/zorviforeign/" +
           LanguageManager::getLocalizePath(language) + "/dlfiles/resourcedata.plist";
}

void SImageDownloadList::loadLocal() {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kLocalFile;
    PlistValue value;
    // A file that parses but is no dictionary counts as missing, so m_local stays a dictionary for
    // the keyed lookups.
    if (files->getWritablePath().empty() || !files->readPlist(path, value) || !value.isDictionary()) {
        log("have not local data");
        m_local = PlistValue::makeDictionary();
        return;
    }
    m_local = std::move(value);
}

bool SImageDownloadList::saveLocal() {
    const std::string path = FileUtils::getInstance()->getWritablePath() + kLocalFile;
    const bool ok = FileUtils::getInstance()->writePlist(m_local, path);
    log(ok ? "save Success:%s" : "save Failed:%s", path.c_str());
    return ok;
}

SImageDownloadList::ServerList SImageDownloadList::storeServerCopy(const std::vector<char>& body) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kServerFile;
    // Without this, a failed write could leave the previous list in place, and readServerCopy
    // would return it as the new one.
    files->removeFile(path);
    if (!files->writeToFile(path, body.data(), body.size())) log("SImageDownloadList cannot save %s", path.c_str());
    return readServerCopy();
}

SImageDownloadList::ServerList SImageDownloadList::readServerCopy() {
    ServerList list;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kServerFile;
    PlistValue root;
    if (files->getWritablePath().empty() || !files->readPlist(path, root)) return list;
    list.exists = true;
    list.version = root.get("version").asString();
    list.reset = root.get("reset").asBool();
    const PlistValue& data = root.get("data");
    // Otherwise data keeps its empty dictionary, and a comparison over it simply takes nothing.
    if (data.isDictionary()) list.data = data;
    log("SImageDownloadList server list version %s, reset %d, %zu entries", list.version.c_str(),
        list.reset ? 1 : 0, list.data.size());
    return list;
}

SImageDownloadList::Outcome SImageDownloadList::compare(const PlistValue& entry, int buildNumber) {
    const PlistValue* id = entry.find("id");
    if (!entry.isDictionary() || !id || !entry.contains("version") || !entry.contains("target_build_ver_min_android")) {
        log("%s", kInvalidEntry);
        return Outcome::Invalid;
    }
    // The minimum is inclusive: with a minimum of 120, build 119 is turned away and build 120 goes
    // on.
    if (buildNumber < entry.get("target_build_ver_min_android").asInt()) return Outcome::NeedsNewerBuild;
    const std::string key = id->asString();
    if (const PlistValue* held = m_local.find(key)) {
        // Both conditions must hold to skip a pack. Against a held "1.9", an offered "1.10" reads
        // as 1.1 and is not newer, so a downloaded pack stays as it is; one in any other state is
        // taken again.
        if (!(entry.get("version").asFloat() > held->get("version").asFloat()) &&
            held->get("state").asString() == "downloaded") {
            log("古いデータは既にダウンロード済みでした");
            return Outcome::AlreadyDownloaded;
        }
    }
    // The whole server entry replaces the held one, so a changed address or file name takes
    // effect, and any "state" the server sent is overwritten.
    PlistValue taken = entry;
    taken.set("state", "candownload");
    m_local.set(key, std::move(taken));
    saveLocal();
    return Outcome::Taken;
}

void SImageDownloadList::compareAll(const PlistValue& data, int buildNumber) {
    // Outcomes are dropped, so one invalid entry does not stop the rest. Pass a server list here,
    // not local(), since compare writes m_local during the loop.
    for (const PlistValue::Entry& element : data.entries()) compare(element.second, buildNumber);
}

std::vector<PlistValue> SImageDownloadList::takeQueue() {
    std::vector<PlistValue> queue;
    for (const PlistValue::Entry& element : m_local.entries()) {
        if (element.second.get("state").asString() != "candownload") continue;
        // The loop's element is const; find gives the writable value under the same key. The queue
        // gets a copy that already says "downloading".
        PlistValue* held = m_local.find(element.first);
        held->set("state", "downloading");
        queue.push_back(*held);
    }
    // Ids are compared as numbers, so "9" comes before "10", which text order would reverse. Equal
    // numbers keep the local copy's order.
    std::stable_sort(queue.begin(), queue.end(), [](const PlistValue& a, const PlistValue& b) {
        return a.get("id").asInt() < b.get("id").asInt();
    });
    if (!queue.empty()) saveLocal();
    return queue;
}

bool SImageDownloadList::markDownloaded(const std::string& id) {
    PlistValue* held = m_local.find(id);
    if (!held) return false;
    held->set("state", "downloaded");
    const std::string zip = SImageDownload::zipPathOf(held->get("filename").asString());
    // Saved before the zip is deleted: an interruption between the two leaves a spare zip, whereas
    // the reverse order could leave a finished pack without its zip and still marked
    // "downloading".
    saveLocal();
    if (!zip.empty()) FileUtils::getInstance()->removeFile(zip);
    return true;
}

void SImageDownloadList::discardAll() {
    FileUtils* files = FileUtils::getInstance();
    const std::string root = files->getWritablePath();
    log("全部素材のzipファイルを削除");
    // Only the file goes at this point; the entries in memory still supply the folders to remove
    // below.
    files->removeFile(root + kLocalFile);
    for (const PlistValue::Entry& element : m_local.entries()) {
        std::string folder = element.second.get("folder").asString();
        if (namesWritableFolder(folder)) {
            log("SImageDownloadList::discardAll kept \"%s\": it names the writable folder itself", folder.c_str());
            continue;
        }
        // back() is valid because an empty folder text was already skipped above.
        if (folder.back() != '/') folder += '/';
        files->removeDirectory(root + folder);
    }
    m_local = PlistValue::makeDictionary();
}
