#pragma once
// The transfer service's accounts, in an SQLite file:
//   accounts(id PRIMARY KEY, password_hash, owner_uuid, market, payload, holder_uuid)
//   moved_away(id, uuid)
// An account is an ID with its password (kept only as a libsodium crypto_pwhash_str hash),
// the install that owns it, the store and payload it was registered with, and the install
// that received the payload and has not yet reported (NULL when none). moved_away lists the
// installs whose data went to another device.
//
// The three requests, each one transaction; the first rule that matches gives the code:
//   regist(uuid, "ID:password", market, data):
//     the text is not ID ":" password of 6-64 of [A-Za-z0-9_] each, or the ID is known
//     with another password                                       -> 105
//     uuid is in moved_away                                        -> 102
//     the ID is owned by another install                           -> 105
//     else the account is stored (made, or its payload replaced)   -> 0, transferId = the ID
//   transfer(uuid, "ID:password"):
//     unknown ID or wrong password                                 -> 103
//     uuid owns the account                                        -> 104
//     else uuid becomes the holder                                 -> 0, data and market
//   transferResult(result, uuid, "ID:password"):
//     unknown ID or wrong password                                 -> 103
//     uuid is not the holder: 0 when uuid owns the account (a repeated report), else 102
//     result 0: the old owner goes to moved_away and uuid owns the account; either way the
//     holder is cleared                                            -> 0
//
// Thread-safe: one connection, one request at a time.
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace zorvi {

class TransferStore {
public:
    // code is the answer's "error_code"; kFailed when the file could not be read or written.
    static constexpr int kFailed = -1;
    struct Outcome {
        int code = kFailed;
        std::string transferId;  // regist: the ID
        std::string data;        // transfer: the payload and the market it was registered from
        std::string market;
    };

    // Opens (making it and its tables when missing) the file at `path`; null with a message in
    // `error` when that fails.
    static std::unique_ptr<TransferStore> open(const std::string& path, std::string& error);
    ~TransferStore();
    TransferStore(const TransferStore&) = delete;
    TransferStore& operator=(const TransferStore&) = delete;

    Outcome regist(const std::string& uuid, const std::string& transferId, const std::string& market,
                   const std::string& data);
    Outcome transfer(const std::string& uuid, const std::string& transferId);
    Outcome transferResult(int result, const std::string& uuid, const std::string& transferId);

    // Forgets every account and moved-away install.
    bool clear();

    const std::string& path() const { return path_; }
    // The message of the last failure (kFailed), for the log.
    std::string lastError() const;

    // Splits "ID:password" when both parts are 6-64 of [A-Za-z0-9_].
    static bool splitTransferId(const std::string& transferId, std::string& id, std::string& password);

private:
    TransferStore(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    struct Account;
    // Runs `body` in one transaction under the lock: committed when it gives a code, rolled
    // back on a failure.
    Outcome inTransaction(const std::function<Outcome()>& body);
    // In one transaction, `step` on the account of "ID:password"; 103 for an unknown ID or a
    // wrong password.
    using AccountStep = std::function<Outcome(const std::string& id, const Account& account)>;
    Outcome withAccount(const std::string& transferId, const AccountStep& step);
    // Reads the account of `id`; false when there is none (or on a failure, with failed_ set).
    bool readAccount(const std::string& id, Account& account);
    bool movedAway(const std::string& uuid);
    bool exec(const char* sql);
    // Notes the connection's failure; an Outcome of kFailed.
    Outcome fail();

    sqlite3* db_;
    std::string path_;
    mutable std::mutex mutex_;
    bool failed_ = false;
    std::string error_;
};

}  // namespace zorvi
