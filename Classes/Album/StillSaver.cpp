/*
 * Copies a picture through memory into the device's gallery folder. save() runs its steps in
 * order, folder, read, write, scan, and returns at the first one that fails; writeWhole() does the
 * disk work and message() later turns the result into text. The class keeps no state, so the
 * caller has to hold the result.
 */
#include "Classes/Album/StillSaver.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace zorvi;

namespace {

// Writes `data` to `path` in full through a temporary file renamed over it; false, with
// nothing left at the temporary name, on any short or failed step.
bool writeWhole(const std::string& path, const std::vector<std::uint8_t>& data) {
    // The temporary name lies in the destination's own folder, so the rename stays within one file
    // system, where it can replace the file in one step.
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) {
        log("StillSaver: cannot create %s: %s", part.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // Each call stands left of "&& ok" so that it runs even after an earlier failure, which fclose
    // needs to release the file. The flush must precede fsync, which does not see bytes still in
    // the stdio buffer.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (ok && std::rename(part.c_str(), path.c_str()) == 0) return true;
    log("StillSaver: cannot write %s: %s", path.c_str(), std::strerror(errno));
    std::remove(part.c_str());
    return false;
}

}  // namespace

std::string StillSaver::galleryFolder() {
    const std::string storage = CommonBridge::getExternalStorageDirectory();
    // Without this return the folder would become a path directly under the root.
    if (storage.empty()) return "";
    return storage + "/" + LanguageManager::LocalizedString("Zorvi-Mintalo", "none");
}

StillSaver::Result StillSaver::save(const std::string& source, const std::string& fileName) {
    const std::string folder = galleryFolder();
    if (folder.empty()) {
        log("StillSaver: no external storage directory");
        return FAILED;
    }
    CommonBridge::mkdirs(folder.c_str());
    FileUtils* files = FileUtils::getInstance();
    const std::string in = files->fullPathForFilename(source);
    const std::string out = folder + "/" + fileName;
    log("---> [in]  filePath=%s", in.c_str());
    const std::vector<std::uint8_t> data = files->getDataFromFile(in);
    // Stopping here keeps an empty read from replacing an earlier good copy with an empty file.
    if (data.empty()) {
        log("StillSaver: nothing to copy from %s", in.c_str());
        return FAILED;
    }
    log("---> [out] filePath=%s", out.c_str());
    if (!writeWhole(out, data)) return FAILED;
    CommonBridge::updateGallery(out.c_str(), "hd/Album");
    return SAVED;
}

std::string StillSaver::message(Result result) {
    switch (result) {
        case SAVED:
            return LanguageManager::LocalizedString("スチルを保存しました", "none");
        case FAILED:
            return LanguageManager::LocalizedString("スチルを保存できませんでした", "none");
        case NONE:
            break;
    }
    return "";
}
