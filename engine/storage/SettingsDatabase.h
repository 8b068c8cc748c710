#pragma once
// The one SQLite connection behind SettingsStore and ProtectedStore, guarded by one
// recursive mutex so that a batch can hold it across calls of its own thread.
//
// Tables: settings(key TEXT PRIMARY KEY, value TEXT NOT NULL) for plain values and
// protected_settings(key TEXT PRIMARY KEY, value BLOB NOT NULL) for sealed ones. The
// journal is WAL with synchronous=NORMAL: a committed write survives the process being
// killed at any point (a power cut may lose the last ones). Every statement binds its
// parameters; the table names are constants of this file.
//
// Opening checks the file (quick_check) and that each of the two tables, where it exists,
// has just the key (its primary key) and the value: a "settings" table with other columns
// is another program's, which no statement here fits. A file that cannot be opened, is
// damaged or holds such a table is logged in one line, moved aside as "<path>.damaged"
// (then ".damaged-2", ...) together with its WAL, and a new empty database is made in its
// place. When even that fails (no writable folder) the store lives in memory for the run,
// which is logged too: the game keeps going.
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvi {

class SettingsDatabase {
public:
    enum class Table { Settings, Protected };

    SettingsDatabase() = default;
    ~SettingsDatabase();
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    // Closes what is open and opens `path` ("" = in memory). True when the store is on
    // disk at `path` afterwards (also after a damaged file was replaced).
    bool open(const std::string& path);
    // Commits an open batch and closes. The next use opens the default file again.
    void close();
    // The file in use; "" when closed or in memory.
    std::string path() const;
    // "<writable folder>settings.sqlite3", or "" while FileUtils has no writable folder.
    static std::string defaultPath();
    // Moves a damaged file aside as "<path>.damaged", or ".damaged-2", ".damaged-3", ... when
    // that is taken, never over an earlier copy. Each existing `path` + companion suffix
    // ("-wal") moves along under the same number, and a number is taken when any of them
    // exists. Returns where `path` went, or "" when it could not be moved.
    static std::string keepDamagedCopy(const std::string& path, std::initializer_list<const char*> companions = {});

    // Every call below locks the mutex and opens the default database first when nothing
    // is open. `ensureOpen` does only that; false when not even memory could be opened.
    bool ensureOpen();
    bool read(Table table, const std::string& key, std::string& value);
    bool write(Table table, const std::string& key, const std::string& value);
    bool remove(Table table, const std::string& key);
    // Keys starting with `prefix`, in byte order.
    std::vector<std::string> keys(Table table, const std::string& prefix);
    // Moves the WAL into the database file. Skipped inside a batch.
    void checkpoint();

    // A batch: the first begin opens a transaction, the matching end commits it. The
    // returned token tells `endBatch` whether the batch still belongs to the open database.
    // The outermost end answers whether COMMIT succeeded (a failed one is rolled back and
    // logged); an inner end leaves the transaction open and answers whether it still is.
    // Both answer false when the transaction was already lost (a failed BEGIN, a write
    // failure that rolled it back, a close or reopen in between).
    std::uint64_t beginBatch();
    bool endBatch(std::uint64_t token);

    // A fault seam for tests: the next `count` commits of the open connection fail and roll
    // back, as a full disk would make them. Cleared when the connection closes.
    void failNextCommits(int count);

    std::recursive_mutex& mutex() const { return mutex_; }

private:
    enum Op { Select, Upsert, Delete, Keys, OpCount };

    bool openFile(const std::string& path, std::string& error, int& code);
    bool passesQuickCheck(std::string& error);
    // False, with `error` set, when a table of ours exists with other columns.
    bool tablesAreOurs(std::string& error);
    bool openMemory();
    void closeHandle();
    bool exec(const char* sql, std::string* error = nullptr);
    sqlite3_stmt* statement(Table table, Op op);
    void logError(const char* what, const std::string& key) const;

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    std::string path_;
    sqlite3_stmt* statements_[2][OpCount] = {};
    int batchDepth_ = 0;
    int commitFaults_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace zorvi
