#pragma once
// A temporary folder with "assets/" and "data/" inside, set as the installed assets and
// the writable folder, and the settings store opened in it. Everything is put back and
// removed at the end of each test.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

// While it lives, opening a file fails with EMFILE: the soft descriptor limit is lowered to
// a little above what the process holds and the free numbers under it are taken. Both are
// given back at the end, so the other tests of the program are not affected.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        EXPECT_EQ(::getrlimit(RLIMIT_NOFILE, &saved_), 0);
        rlimit low = saved_;
        low.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(highestOpen() + 8));
        EXPECT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
        EXPECT_EQ(errno, EMFILE);
    }
    ~NoFreeDescriptors() {
        for (int fd : taken_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

private:
    static int highestOpen() {
        int highest = 2;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            highest = std::max(highest, std::stoi(entry.path().filename().string()));
        }
        return highest;
    }
    rlimit saved_{};
    std::vector<int> taken_;
};

// A second connection to a settings database, as the sqlite3 command would open it.
class RawDatabase {
public:
    explicit RawDatabase(const std::string& path, bool writable = false) {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, flags, nullptr), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // The first column of the first row of `sql`, with ?1 bound to `key` and ?2 (when
    // given) to `blob`; nothing when there is no row.
    std::optional<std::string> query(const char* sql, const std::string& key,
                                     const std::optional<std::string>& blob = std::nullopt) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (blob) sqlite3_bind_blob(stmt, 2, blob->data(), static_cast<int>(blob->size()), SQLITE_TRANSIENT);
        std::optional<std::string> out;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const void* bytes = sqlite3_column_blob(stmt, 0);
            out.emplace(static_cast<const char*>(bytes ? bytes : ""),
                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        } else {
            EXPECT_EQ(rc, SQLITE_DONE) << sqlite3_errmsg(db_);
        }
        sqlite3_finalize(stmt);
        return out;
    }
    // A plain setting's text; "<absent>" when there is none.
    std::string setting(const std::string& key) {
        return query("SELECT value FROM settings WHERE key = ?1", key).value_or("<absent>");
    }

private:
    sqlite3* db_ = nullptr;
};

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
