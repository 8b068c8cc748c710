#pragma once
// A temporary folder with "assets/" and "data/" inside, set as the installed assets and
// the writable folder, and the settings store opened in it. Everything is put back and
// removed at the end of each test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

namespace zorvi {
namespace testing {

// The bytes of a regular file; "" for anything else.
inline std::string readRaw(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeRaw(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zorvi-storage-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        assets = root + "assets/";
        data = root + "data/";
        std::filesystem::create_directories(assets);
        FileUtils* files = FileUtils::getInstance();
        files->setAssetRoot(assets);
        files->setWritablePath(data);
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        ASSERT_TRUE(SettingsStore::getInstance()->reopen());
        dbPath = data + "settings.sqlite3";
    }

    void TearDown() override {
        SettingsStore::getInstance()->close();
        FileUtils* files = FileUtils::getInstance();
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        files->setAssetRoot("");
        files->setWritablePath("");
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

public:
    SettingsStore* store() { return SettingsStore::getInstance(); }

    std::string root, assets, data, dbPath;
};

}  // namespace testing
}  // namespace zorvi
