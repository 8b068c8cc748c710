#pragma once
// A throwaway install for tests: a temporary folder with assets/ and data/, the file
// utilities and the settings store pointed at it while it lives, and all of it put back and
// removed when it goes.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace zorvi {
namespace testing {

class TempInstall {
public:
    // With `ownAssets` its assets/ folder is the installed assets; otherwise the build's stay.
    explicit TempInstall(const std::string& name, bool ownAssets = true) {
        std::string pattern = "/tmp/zorvi-" + name + "-XXXXXX";
        if (!::mkdtemp(&pattern[0])) return;
        root_ = pattern + "/";
        std::filesystem::create_directories(assets());
        FileUtils* files = FileUtils::getInstance();
        savedAssetRoot_ = files->getAssetRoot();
        if (ownAssets) files->setAssetRoot(assets());
        files->setWritablePath(data());
        ok_ = SettingsStore::getInstance()->reopen(data() + "settings.sqlite3");
    }
    ~TempInstall() {
        if (root_.empty()) return;
        SettingsStore::getInstance()->close();
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath("");
        files->setAssetRoot(savedAssetRoot_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    // False when the folder or the settings store could not be made.
    bool ok() const { return ok_; }
    const std::string& root() const { return root_; }
    std::string assets() const { return root_ + "assets/"; }
    std::string data() const { return root_ + "data/"; }

private:
    std::string root_;
    std::string savedAssetRoot_;
    bool ok_ = false;
};

}  // namespace testing
}  // namespace zorvi
