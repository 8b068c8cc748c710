/*
 * Keeps string pairs in two tables of one SQLite connection and keeps that connection usable when
 * the file is not. Opening tries the file, then a fresh one once a rejected file has been moved
 * aside, then memory; the everyday calls open the default file on first use. Reads, writes,
 * removals and key listings take the mutex, borrow a cached prepared statement and reset it before
 * the mutex is released. Batches are tracked by a depth counter that decides which end commits,
 * and by a generation number that moves on with each successful open and each close, so that a
 * token from an earlier connection is recognised as stale.
 */
#include "engine/storage/SettingsDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace zorvi {
namespace {

const char* const kDatabaseName = "settings.sqlite3";

// IF NOT EXISTS lets this run on each open, but it also accepts an existing table with other
// columns, which is why tablesAreOurs() has to pass first.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS protected_settings(key TEXT PRIMARY KEY, value BLOB NOT NULL);";

// [table][op]. Keys compare bytewise (BINARY collation), so the keys with a prefix are the
// run that starts at the prefix itself; the caller stops at the first key outside it.
const char* const kStatements[2][4] = {
    {"SELECT value FROM settings WHERE key = ?1",
     "INSERT INTO settings(key, value) VALUES(?1, ?2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "DELETE FROM settings WHERE key = ?1",
     "SELECT key FROM settings WHERE key >= ?1 ORDER BY key"},
    {"SELECT value FROM protected_settings WHERE key = ?1",
     "INSERT INTO protected_settings(key, value) VALUES(?1, ?2) "
     "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
     "DELETE FROM protected_settings WHERE key = ?1",
     "SELECT key FROM protected_settings WHERE key >= ?1 ORDER BY key"},
};

bool exists(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a dangling symbolic link counts as a taken name and a
    // rename does not replace it.
    return ::lstat(path.c_str(), &st) == 0;
}

// Resets a cached statement when the call using it ends.
struct StatementUse {
    sqlite3_stmt* stmt;
    ~StatementUse() {
        if (stmt) {
            // A SELECT that is not reset keeps its read transaction open, which would hold back
            // checkpoints. Callers declare the StatementUse after their lock_guard, so it is
            // destroyed first and the reset still runs under the mutex.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

void bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string SettingsDatabase::keepDamagedCopy(const std::string& path, std::initializer_list<const char*> companions) {
    // With the companion "-wal", a leftover "x.damaged-wal" alone makes "x.damaged" taken, and the
    // copy becomes "x.damaged-2" with "x.damaged-2-wal". SQLite finds a WAL by the database name
    // plus "-wal", so the pair must share one number to stay readable together.
    const auto taken = [&](const std::string& kept) {
        if (exists(kept)) return true;
        for (const char* companion : companions) {
            if (exists(kept + companion)) return true;
        }
        return false;
    };
    std::string kept = path + ".damaged";
    for (int n = 2; taken(kept); ++n) kept = path + ".damaged-" + std::to_string(n);
    // The main file goes first: if it cannot be moved, the companions have not been touched
    // either.
    if (exists(path) && std::rename(path.c_str(), kept.c_str()) != 0) return {};
    for (const char* companion : companions) {
        if (exists(path + companion)) std::rename((path + companion).c_str(), (kept + companion).c_str());
    }
    return kept;
}

SettingsDatabase::~SettingsDatabase() { close(); }

bool SettingsDatabase::open(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Closing first commits an open batch to the old database and makes its token stale.
    close();
    if (path.empty()) {
        log("SettingsStore: no writable folder is set; settings are kept in memory for this run");
        openMemory();
        return false;
    }
    std::string error;
    int code = SQLITE_OK;
    if (openFile(path, error, code)) return true;
    // The low byte is the primary result code: SQLITE_BUSY_RECOVERY is 261, and 261 & 0xff gives
    // 5, SQLITE_BUSY. Without the mask such a file would be moved aside while another process is
    // using it.
    const int primary = code & 0xff;
    if (!exists(path) || primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        // Nothing there to keep, or another process holds it: leave the file alone.
        log("SettingsStore: cannot open %s (%s); settings are kept in memory for this run", path.c_str(),
            error.c_str());
        openMemory();
        return false;
    }
    std::string kept = keepDamagedCopy(path, {"-wal"});
    if (kept.empty()) {
        log("SettingsStore: cannot open %s (%s) nor move it aside; settings are kept in memory "
            "for this run", path.c_str(), error.c_str());
        openMemory();
        return false;
    }
    ::unlink((path + "-shm").c_str());  // the index of the WAL that moved with it
    log("SettingsStore: %s is damaged or unreadable (%s); kept as %s, starting an empty store",
        path.c_str(), error.c_str(), kept.c_str());
    std::string again;
    if (openFile(path, again, code)) return true;
    log("SettingsStore: cannot create %s (%s); settings are kept in memory for this run",
        path.c_str(), again.c_str());
    openMemory();
    return false;
}

bool SettingsDatabase::openFile(const std::string& path, std::string& error, int& code) {
    // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so mutex_ must be held
    // around each use of db_.
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        code = rc;
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; without a handle only the code can be translated.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeHandle();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
    // The order matters: contents are checked before the schema is applied, so nothing is created
    // in a database that is damaged or has foreign tables. The chain stops at the first failure,
    // leaving its reason in error.
    if (exec("PRAGMA journal_mode=WAL", &error) && exec("PRAGMA synchronous=NORMAL", &error) &&
        passesQuickCheck(error) && tablesAreOurs(error) && exec(kSchema, &error)) {
        path_ = path;
        ++generation_;
        return true;
    }
    // Read before closeHandle() drops the connection. When a check rejects the contents without an
    // SQLite error, this is neither busy nor locked, so open() moves the file aside.
    code = sqlite3_extended_errcode(db_);
    closeHandle();
    return false;
}

bool SettingsDatabase::passesQuickCheck(std::string& error) {
    sqlite3_stmt* check = nullptr;
    // The argument 1 stops the check at the first problem. A sound database answers with a single
    // row, "ok".
    bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW;
    if (!ok) {
        error = sqlite3_errmsg(db_);
    } else {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        error = verdict ? verdict : "no verdict";
        ok = error == "ok";
        for (char& ch : error) ch = ch == '\n' ? ' ' : ch;  // one log line
    }
    sqlite3_finalize(check);
    return ok;
}

bool SettingsDatabase::tablesAreOurs(std::string& error) {
    for (const char* table : {"settings", "protected_settings"}) {
        sqlite3_stmt* columns = nullptr;
        // In table_info, pk is the 1-based place of a column in the primary key, or 0 outside it.
        // A table that does not exist gives no rows, so count stays 0.
        if (sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid", -1, &columns,
                               nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        sqlite3_bind_text(columns, 1, table, -1, SQLITE_STATIC);
        std::string found;
        int count = 0;
        bool hasKey = false;
        bool hasValue = false;
        int rc;
        while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(columns, 0));
            name = name ? name : "";
            if (count++ > 0) found += ", ";
            found += name;
            // Column names compare without case in SQL, as the statements here use them.
            if (sqlite3_stricmp(name, "key") == 0) hasKey = sqlite3_column_int(columns, 1) == 1;
            if (sqlite3_stricmp(name, "value") == 0) hasValue = true;
        }
        // The message has to be taken before the finalize, while it still describes the failed
        // step.
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_finalize(columns);
        if (rc != SQLITE_DONE) return false;
        // Absent is fine: the schema makes it. Anything but the key as the primary key and
        // the value is another program's table, which no statement here fits.
        if (count > 0 && !(count == 2 && hasKey && hasValue)) {
            error = std::string("its \"") + table + "\" table is (" + found + "), not (key PRIMARY KEY, value)";
            return false;
        }
    }
    return true;
}

bool SettingsDatabase::openMemory() {
    // An in-memory database disappears with its connection. It is recognised later by db_ being
    // set while path_ is empty.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        !exec(kSchema)) {
        log("SettingsStore: cannot open an in-memory database; settings are lost");
        closeHandle();
        return false;
    }
    path_.clear();
    ++generation_;
    return true;
}

void SettingsDatabase::close() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Autocommit is off only inside a transaction. A batch whose BEGIN failed or which was rolled
    // back has a depth but nothing to commit, so COMMIT is skipped for it.
    if (db_ && batchDepth_ > 0 && !sqlite3_get_autocommit(db_) && !exec("COMMIT")) exec("ROLLBACK");
    batchDepth_ = 0;
    closeHandle();
    path_.clear();
    ++generation_;
}

void SettingsDatabase::closeHandle() {
    // Statements go before the connection, because sqlite3_close_v2 keeps a connection alive until
    // its last statement is finalized. Finalizing a null slot does nothing.
    for (auto& row : statements_) {
        for (sqlite3_stmt*& stmt : row) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    commitFaults_ = 0;
}

std::string SettingsDatabase::path() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return path_;
}

std::string SettingsDatabase::defaultPath() {
    std::string folder = FileUtils::getInstance()->getWritablePath();
    // The folder must already end in a separator, since none is added here.
    return folder.empty() ? folder : folder + kDatabaseName;
}

bool SettingsDatabase::ensureOpen() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!db_) open(defaultPath());
    // Tests the handle and not the result of open(), which is also false for a working in-memory
    // store. That store then stays in use until the next close() or open().
    return db_ != nullptr;
}

bool SettingsDatabase::exec(const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // Copied because the message belongs to SQLite and is freed on the next line.
    std::string text = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    if (error) {
        *error = text;
    } else {
        log("SettingsStore: \"%s\" failed: %s", sql, text.c_str());
    }
    return false;
}

sqlite3_stmt* SettingsDatabase::statement(Table table, Op op) {
    // The enum values index kStatements and statements_ alike, so Table and Op must keep the order
    // of the SQL rows and columns. A slot is filled on first use and emptied by closeHandle(); a
    // failed prepare leaves it null, and the next call tries again.
    sqlite3_stmt*& stmt = statements_[static_cast<int>(table)][op];
    if (!stmt && sqlite3_prepare_v3(db_, kStatements[static_cast<int>(table)][op], -1,
                                    SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        log("SettingsStore: cannot prepare a statement: %s", sqlite3_errmsg(db_));
        stmt = nullptr;
    }
    return stmt;
}

void SettingsDatabase::logError(const char* what, const std::string& key) const {
    // sqlite3_errmsg describes the latest call on the connection, so this must run before the
    // statement is reset.
    log("SettingsStore: cannot %s \"%s\": %s", what, key.c_str(), sqlite3_errmsg(db_));
}

bool SettingsDatabase::read(Table table, const std::string& key, std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return false;
    StatementUse use{statement(table, Select)};
    if (!use.stmt) return false;
    bindText(use.stmt, 1, key);
    int rc = sqlite3_step(use.stmt);
    if (rc == SQLITE_ROW) {
        const void* bytes = table == Table::Settings ? static_cast<const void*>(sqlite3_column_text(use.stmt, 0))
                                                     : sqlite3_column_blob(use.stmt, 0);
        // The size is asked for after the text or blob, because fetching text may convert the
        // value and change its length. An empty blob comes back as a null pointer, hence the ""
        // below.
        int size = sqlite3_column_bytes(use.stmt, 0);
        value.assign(static_cast<const char*>(bytes ? bytes : ""), static_cast<std::size_t>(size));
        return true;
    }
    // A missing key ends in SQLITE_DONE and is not logged; in both cases value is left unchanged.
    if (rc != SQLITE_DONE) logError("read", key);
    return false;
}

bool SettingsDatabase::write(Table table, const std::string& key, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return false;
    StatementUse use{statement(table, Upsert)};
    if (!use.stmt) return false;
    bindText(use.stmt, 1, key);
    if (table == Table::Settings) {
        bindText(use.stmt, 2, value);
    } else {
        sqlite3_bind_blob(use.stmt, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(use.stmt) == SQLITE_DONE) return true;
    logError("write", key);
    // Some failures, such as a full disk, can make SQLite roll back the whole transaction.
    // Autocommit being on again inside a batch reveals that.
    if (batchDepth_ > 0 && sqlite3_get_autocommit(db_)) {
        log("SettingsStore: the open batch was rolled back by the failure above");
    }
    return false;
}

bool SettingsDatabase::remove(Table table, const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return false;
    StatementUse use{statement(table, Delete)};
    if (!use.stmt) return false;
    bindText(use.stmt, 1, key);
    if (sqlite3_step(use.stmt) != SQLITE_DONE) {
        logError("delete", key);
        return false;
    }
    // Deleting a missing key succeeds with 0 changes. The mutex keeps another thread's write from
    // altering this count first.
    return sqlite3_changes(db_) > 0;
}

std::vector<std::string> SettingsDatabase::keys(Table table, const std::string& prefix) {
    std::vector<std::string> out;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return out;
    StatementUse use{statement(table, Keys)};
    if (!use.stmt) return out;
    bindText(use.stmt, 1, prefix);
    int rc;
    while ((rc = sqlite3_step(use.stmt)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(use.stmt, 0));
        std::string k(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(use.stmt, 0)));
        // With the prefix "ab" and the keys "ab", "abc" and "b", the loop takes the first two and
        // stops at "b". An empty prefix matches every key.
        if (k.compare(0, prefix.size(), prefix) != 0) {
            // Marks the early stop as a normal end, so that it is not logged as an error.
            rc = SQLITE_DONE;
            break;
        }
        out.push_back(std::move(k));
    }
    if (rc != SQLITE_DONE) logError("list keys starting with", prefix);
    return out;
}

void SettingsDatabase::checkpoint() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // SQLite refuses a checkpoint inside the connection's own transaction, and an in-memory
    // database has no WAL.
    if (!db_ || path_.empty() || batchDepth_ > 0) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is reading; the committed data is safe in the WAL.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) log("SettingsStore: checkpoint failed: %s", sqlite3_errmsg(db_));
}

std::uint64_t SettingsDatabase::beginBatch() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return 0;
    // IMMEDIATE takes the write lock now, so waiting for another writer happens here and not
    // midway through the batch. The depth rises even if BEGIN fails, which keeps begin and end
    // paired; endBatch() then finds no transaction and answers false.
    if (batchDepth_++ == 0) exec("BEGIN IMMEDIATE");
    return generation_;
}

bool SettingsDatabase::endBatch(std::uint64_t token) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A stale token returns before the depth is touched, since the counter may already belong to a
    // batch on the new connection.
    if (!db_ || token != generation_ || batchDepth_ == 0) return false;
    const bool open = !sqlite3_get_autocommit(db_);
    // With two nested batches the inner end lowers the depth from 2 to 1 and only reports; the
    // outer one reaches 0 and commits.
    if (--batchDepth_ > 0 || !open) return open;
    if (exec("COMMIT")) return true;
    // A failed COMMIT can leave the transaction open; none of its writes may stay.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
}

void SettingsDatabase::failNextCommits(int count) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!ensureOpen()) return;
    // Set after ensureOpen(), because opening goes through closeHandle(), which zeroes the
    // counter. With a count of 2, two commits are turned into rollbacks and the third goes
    // through.
    commitFaults_ = count;
    // A hook answering non-zero turns the COMMIT into a rollback.
    sqlite3_commit_hook(
        db_,
        [](void* faults) {
            int& left = *static_cast<int*>(faults);
            return left > 0 ? (--left, 1) : 0;
        },
        &commitFaults_);
}

}  // namespace zorvi
