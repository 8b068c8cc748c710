/*
 * Keeps the transfer accounts in SQLite and decides each well-formed request inside one write
 * transaction. A request splits the ID and password before taking the lock, then passes a lambda
 * to inTransaction that reads the account, applies the rules in order and writes. SQL failures
 * travel through failed_ and error_ beside the return value, because a false from readAccount or
 * movedAway can also mean that nothing was found. An Outcome left at its default code means
 * failure and rolls back; the other codes commit.
 */
#include "servers/TransferStore.h"

#include <sodium.h>

#include <climits>

namespace zorvi {
namespace {

constexpr int kOk = 0;
constexpr int kMovedAway = 102;
constexpr int kNoAccount = 103;
constexpr int kSameDevice = 104;
constexpr int kBadIdPassword = 105;

bool isIdCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Lengths are in bytes and both ends are allowed: abcdef passes with 6, abcde fails. A colon is
// not an ID character, which keeps the split of ID and password unambiguous.
bool isIdPart(const std::string& text) {
    if (text.size() < 6 || text.size() > 64) return false;
    for (char c : text) {
        if (!isIdCharacter(c)) return false;
    }
    return true;
}

// One prepared statement; its parameters are bound in order. A failure at any step leaves
// ok() false.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // index_ counts from 1, as SQLite's parameters do. After a failure the later binds are
    // skipped, so a whole chain is checked once, by run() or ok(). SQLITE_TRANSIENT makes SQLite
    // copy the text, which regist needs: its hash array becomes a temporary string that is gone
    // before run().
    Statement& bind(const std::string& text) {
        ok_ = ok_ && text.size() <= static_cast<std::size_t>(INT_MAX) &&
              sqlite3_bind_text(stmt_, ++index_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
                  SQLITE_OK;
        return *this;
    }
    // Runs a statement that gives no rows; false when it failed.
    bool run() {
        step();
        return ok_;
    }
    // True with a row to read; false when done or failed.
    bool step() {
        if (!ok_) return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        // The end of the rows and an error both return false, so a reader must ask ok() before
        // taking false as not found.
        ok_ = rc == SQLITE_DONE;
        return false;
    }
    bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::string text(int column) const {
        // The text is fetched before its length, since the fetch may convert the value and the
        // length must be that of the converted text. NULL gives an empty string.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }
    bool ok() const { return ok_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int index_ = 0;
    bool ok_ = false;
};

TransferStore::Outcome coded(int code) {
    TransferStore::Outcome outcome;
    outcome.code = code;
    return outcome;
}

// The hash carries its own salt and cost settings, so equal passwords get different hashes and
// comparing them in SQL would not work. libsodium hashes the given password again and returns 0 on
// a match.
bool passwordMatches(const std::string& hash, const std::string& password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace

struct TransferStore::Account {
    std::string passwordHash;
    std::string owner;
    std::string market;
    std::string payload;
    // Keeps a NULL holder apart from an empty one, as holder is empty in both cases.
    bool hasHolder = false;
    std::string holder;
};

std::unique_ptr<TransferStore> TransferStore::open(const std::string& path, std::string& error) {
    // sodium_init gives 1 when it has already run, so only a negative result is a failure and a
    // second store can be opened.
    if (sodium_init() < 0) {
        error = "libsodium cannot start";
        return nullptr;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; its message must be read
        // before the close, and the close is still due.
        error = "cannot open the transfer store " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // Another process (a test's sqlite3) may be reading the file.
    sqlite3_busy_timeout(db, 5000);
    // From here the store owns the connection, so the failed return below closes it too.
    std::unique_ptr<TransferStore> store(new TransferStore(db, path));
    if (!store->exec("CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, "
                     "owner_uuid TEXT NOT NULL, market TEXT NOT NULL, payload TEXT NOT NULL, holder_uuid TEXT);"
                     "CREATE TABLE IF NOT EXISTS moved_away(id TEXT NOT NULL, uuid TEXT NOT NULL);")) {
        error = "cannot make the tables of the transfer store " + path + ": " + store->error_;
        return nullptr;
    }
    return store;
}

TransferStore::~TransferStore() { sqlite3_close(db_); }

// Splits at the first colon: player01:secret_9 gives player01 and secret_9, while a second colon
// lands in the password and is refused. id and password may already be overwritten when this
// returns false.
bool TransferStore::splitTransferId(const std::string& transferId, std::string& id, std::string& password) {
    const std::size_t colon = transferId.find(':');
    if (colon == std::string::npos) return false;
    id = transferId.substr(0, colon);
    password = transferId.substr(colon + 1);
    return isIdPart(id) && isIdPart(password);
}

std::string TransferStore::lastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// Takes no lock: its callers hold mutex_, except open, whose store is not shared yet.
bool TransferStore::exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error_ = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    failed_ = true;
    return false;
}

// body runs with mutex_ held, so it must not call lastError() or another request, which would lock
// it again.
TransferStore::Outcome TransferStore::inTransaction(const std::function<Outcome()>& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    failed_ = false;
    error_.clear();
    // IMMEDIATE takes the write lock before the first read, so no other process can change the
    // account between a check and the write that rests on it. A busy file is waited for, up to the
    // 5 seconds set in open.
    if (!exec("BEGIN IMMEDIATE")) return Outcome();
    Outcome outcome = body();
    if (failed_ || outcome.code == kFailed || !exec("COMMIT")) {
        if (error_.empty()) error_ = sqlite3_errmsg(db_);
        // If the rollback fails too, exec overwrites error_, so the first reason is kept and put
        // back.
        const std::string reason = error_;
        exec("ROLLBACK");
        error_ = reason;
        return Outcome();
    }
    return outcome;
}

bool TransferStore::readAccount(const std::string& id, Account& account) {
    Statement read(db_, "SELECT password_hash, owner_uuid, market, payload, holder_uuid FROM accounts WHERE id = ?");
    read.bind(id);
    const bool found = read.step();
    if (!read.ok()) {
        fail();
        return false;
    }
    if (!found) return false;
    account.passwordHash = read.text(0);
    account.owner = read.text(1);
    account.market = read.text(2);
    account.payload = read.text(3);
    account.hasHolder = !read.isNull(4);
    account.holder = read.text(4);
    return true;
}

bool TransferStore::movedAway(const std::string& uuid) {
    Statement read(db_, "SELECT 1 FROM moved_away WHERE uuid = ? LIMIT 1");
    read.bind(uuid);
    const bool found = read.step();
    if (!read.ok()) fail();
    return found;
}

TransferStore::Outcome TransferStore::fail() {
    failed_ = true;
    error_ = sqlite3_errmsg(db_);
    return Outcome();
}

TransferStore::Outcome TransferStore::regist(const std::string& uuid, const std::string& transferId,
                                             const std::string& market, const std::string& data) {
    std::string id, password;
    if (!splitTransferId(transferId, id, password)) return coded(kBadIdPassword);
    return inTransaction([&]() -> Outcome {
        Account account;
        const bool known = readAccount(id, account);
        if (failed_) return Outcome();
        if (known && !passwordMatches(account.passwordHash, password)) return coded(kBadIdPassword);
        // The order decides the answer. After a finished transfer the old owner still knows the
        // password but no longer owns the account; asking moved_away before comparing owners gives
        // it 102 instead of 105.
        const bool gone = movedAway(uuid);
        if (failed_) return Outcome();
        if (gone) return coded(kMovedAway);
        if (known && account.owner != uuid) return coded(kBadIdPassword);
        if (known) {
            // The password, the owner and a waiting holder stay as they are.
            Statement update(db_, "UPDATE accounts SET market = ?, payload = ? WHERE id = ?");
            update.bind(market).bind(data).bind(id);
            if (!update.run()) return fail();
        } else {
            char hash[crypto_pwhash_STRBYTES];
            if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_MIN) != 0) {
                error_ = "the password cannot be hashed";
                return Outcome();
            }
            Statement insert(db_,
                             "INSERT INTO accounts(id, password_hash, owner_uuid, market, payload, holder_uuid) "
                             "VALUES(?, ?, ?, ?, ?, NULL)");
            insert.bind(id).bind(hash).bind(uuid).bind(market).bind(data);
            if (!insert.run()) return fail();
        }
        return Outcome{kOk, id, {}, {}};
    });
}

TransferStore::Outcome TransferStore::withAccount(const std::string& transferId, const AccountStep& step) {
    std::string id, password;
    if (!splitTransferId(transferId, id, password)) return coded(kNoAccount);
    return inTransaction([&]() -> Outcome {
        Account account;
        const bool known = readAccount(id, account);
        if (failed_) return Outcome();
        if (!known || !passwordMatches(account.passwordHash, password)) return coded(kNoAccount);
        return step(id, account);
    });
}

TransferStore::Outcome TransferStore::transfer(const std::string& uuid, const std::string& transferId) {
    return withAccount(transferId, [&](const std::string& id, const Account& account) -> Outcome {
        if (account.owner == uuid) return coded(kSameDevice);
        // The owner stays until transferResult reports success. A later transfer by another
        // install replaces the holder, and a report from the earlier one then gets 102.
        Statement hold(db_, "UPDATE accounts SET holder_uuid = ? WHERE id = ?");
        hold.bind(uuid).bind(id);
        if (!hold.run()) return fail();
        return Outcome{kOk, {}, account.payload, account.market};
    });
}

TransferStore::Outcome TransferStore::transferResult(int result, const std::string& uuid,
                                                     const std::string& transferId) {
    return withAccount(transferId, [&](const std::string& id, const Account& account) -> Outcome {
        // Say A owns the account and B holds it. B's report of 0 lists A as moved away, makes B
        // the owner and clears the holder. When B repeats it, no holder is left and B is the
        // owner, so it gets 0 and no second row is written.
        if (!account.hasHolder || account.holder != uuid) return coded(account.owner == uuid ? kOk : kMovedAway);
        if (result == 0) {
            Statement moved(db_, "INSERT INTO moved_away(id, uuid) VALUES(?, ?)");
            moved.bind(id).bind(account.owner);
            if (!moved.run()) return fail();
        }
        // A failed restore leaves the owner as it was.
        Statement release(db_, "UPDATE accounts SET owner_uuid = ?, holder_uuid = NULL WHERE id = ?");
        release.bind(result == 0 ? uuid : account.owner).bind(id);
        if (!release.run()) return fail();
        return coded(kOk);
    });
}

bool TransferStore::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    failed_ = false;
    return exec("DELETE FROM accounts; DELETE FROM moved_away;");
}

}  // namespace zorvi
