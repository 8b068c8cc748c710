#pragma once
// The game's settings: one value per key, kept as text in SQLite
// ("<writable folder>settings.sqlite3", table settings(key, value); see SettingsDatabase).
//
// Every setter is committed before it returns (write-through): a killed process loses no
// value whose setter had returned true. Every getter reads the database, so a value written
// by any thread is seen at once. Getters return the caller's default for an absent key;
// the store invents no defaults of its own. Safe from any thread.
//
// Stored texts: integers in decimal, bools "true"/"false", floats and doubles in the
// shortest decimal that reads back to the same value, strings as given.
//
// Reading a number (int, float, double, bool) from a stored text follows one rule: "true"
// reads as 1 and "false" as 0; any other text reads as its leading decimal number
// (leading spaces and a sign allowed; an int takes the integer part, clamped to the int
// range); a text with no leading number reads as the caller's default. A bool is that
// number compared with 0. So an int written 1 reads as bool true, a bool true reads as int
// 1, "0.5" reads as int 0 and as bool true, and "abc" reads as the default of every type.
//
// The database opens on first use at the writable folder that FileUtils holds at that
// moment; the host sets that folder before anything runs. `reopen` switches to another
// file (tests, tools).
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/storage/SettingsDatabase.h"

namespace zorvi {

class SettingsStore {
public:
    static SettingsStore* getInstance();

    int getIntegerForKey(const std::string& key, int defaultValue) const;
    bool getBoolForKey(const std::string& key, bool defaultValue) const;
    float getFloatForKey(const std::string& key, float defaultValue) const;
    double getDoubleForKey(const std::string& key, double defaultValue) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue) const;

    // True once the value is committed (or, inside a batch, written into its transaction).
    // Failures are logged.
    bool setIntegerForKey(const std::string& key, int value);
    bool setBoolForKey(const std::string& key, bool value);
    bool setFloatForKey(const std::string& key, float value);
    bool setDoubleForKey(const std::string& key, double value);
    bool setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    // True when the key was there.
    bool deleteValueForKey(const std::string& key);
    // Every key that starts with `prefix` ("" = all keys), in byte order.
    std::vector<std::string> keysWithPrefix(const std::string& prefix) const;

    // Moves the write-ahead log into the database file. Values are already safe without it.
    void flush();

    // Groups writes in one transaction, committed when the scope ends (bulk restores).
    // Use it on the thread that made it; while it lives, other threads' calls wait for it.
    // Nested batches join the outermost one.
    class Batch {
    public:
        // Ends the batch now and lets other threads in; the destructor then does nothing.
        // The outermost batch commits and answers whether every write of the transaction is
        // kept: false when COMMIT failed (all of it rolled back, the old values stay) or the
        // transaction was already lost. A nested batch leaves the commit to the outermost
        // one and answers whether the transaction is still open. A second call answers the
        // same as the first.
        bool commit();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        friend class SettingsStore;
        explicit Batch(SettingsDatabase& db);
        std::unique_lock<std::recursive_mutex> lock_;
        SettingsDatabase& db_;
        std::uint64_t token_;
        bool ended_ = false;
        bool committed_ = false;
    };
    Batch batch();

    // Closes the current database and opens `databaseFile` (a damaged file is replaced as
    // described in SettingsDatabase). True when the store is on disk there.
    bool reopen(const std::string& databaseFile);
    // The same at "<writable folder>settings.sqlite3".
    bool reopen();
    // Closes; the next call opens "<writable folder>settings.sqlite3" again.
    void close();
    // The database file in use ("" when closed or kept in memory).
    std::string getDatabasePath() const;
    // A fault seam for tests: the next `count` commits fail and roll back (see SettingsDatabase).
    void failNextCommits(int count);

private:
    friend class ProtectedStore;
    SettingsStore() = default;
    bool read(const std::string& key, std::string& text) const;
    // The number a stored text stands for, by the rule above; false when it holds none.
    static bool readNumber(const std::string& text, double& number, long long* integer);

    mutable SettingsDatabase db_;
};

}  // namespace zorvi
