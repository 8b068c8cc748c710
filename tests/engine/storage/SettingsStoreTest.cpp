/*
 * Puts the settings store through stored types, defaults, prefixes, batches, failed commits and
 * damaged or foreign files, and judges it by what can be read afterwards. Values are read through
 * the store itself, in many tests again after reopen() to show that they reached the file, and in
 * several through RawDatabase, a second connection that sees only committed rows. The store is one
 * shared instance which the fixture opens in a fresh folder for each test, so key counts start
 * from zero. Tests that replace the database file close the store first, because an open
 * connection would still hold the old one.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::RawDatabase;
using zorvi::testing::StorageTest;

namespace {

using SettingsStoreTest = StorageTest;

}  // namespace

TEST_F(SettingsStoreTest, EachTypeIsStoredAsItsTextAndReadsBack) {
    struct Case {
        const char* key;
        std::function<void(SettingsStore*)> set;
        std::function<void(SettingsStore*)> check;
        // Not owned: the "string" case points into `tricky`, which therefore has to be declared
        // before the table and outlive it.
        const char* storedText;
    };
    // Quotes, a closing bracket, a semicolon and a comment mark would end the statement early if
    // the value were pasted into the SQL text; the last characters take several bytes each.
    const std::string tricky = "it's \"quoted\"'); DROP TABLE settings; -- 日本語";
    // Each check passes a default that differs from the stored value, so a failed lookup cannot
    // look like a success: false is read with default true, and the empty text with default
    // "none".
    const std::vector<Case> cases = {
        {"int", [](SettingsStore* s) { s->setIntegerForKey("int", 42); },
         [](SettingsStore* s) { EXPECT_EQ(s->getIntegerForKey("int", -1), 42); }, "42"},
        {"int_min", [](SettingsStore* s) { s->setIntegerForKey("int_min", INT_MIN); },
         [](SettingsStore* s) { EXPECT_EQ(s->getIntegerForKey("int_min", 0), INT_MIN); }, "-2147483648"},
        {"bool_true", [](SettingsStore* s) { s->setBoolForKey("bool_true", true); },
         [](SettingsStore* s) { EXPECT_TRUE(s->getBoolForKey("bool_true", false)); }, "true"},
        {"bool_false", [](SettingsStore* s) { s->setBoolForKey("bool_false", false); },
         [](SettingsStore* s) { EXPECT_FALSE(s->getBoolForKey("bool_false", true)); }, "false"},
        {"float", [](SettingsStore* s) { s->setFloatForKey("float", 0.1f); },
         [](SettingsStore* s) { EXPECT_EQ(s->getFloatForKey("float", -1), 0.1f); }, "0.1"},
        {"double", [](SettingsStore* s) { s->setDoubleForKey("double", 0.1 + 0.2); },
         [](SettingsStore* s) { EXPECT_EQ(s->getDoubleForKey("double", -1), 0.1 + 0.2); }, "0.30000000000000004"},
        {"double_big", [](SettingsStore* s) { s->setDoubleForKey("double_big", -1e300); },
         [](SettingsStore* s) { EXPECT_EQ(s->getDoubleForKey("double_big", 0), -1e300); }, "-1e+300"},
        {"string", [&](SettingsStore* s) { s->setStringForKey("string", tricky); },
         [&](SettingsStore* s) { EXPECT_EQ(s->getStringForKey("string", "none"), tricky); }, tricky.c_str()},
        {"empty", [](SettingsStore* s) { s->setStringForKey("empty", ""); },
         [](SettingsStore* s) { EXPECT_EQ(s->getStringForKey("empty", "none"), ""); }, ""},
    };
    for (const Case& c : cases) c.set(store());
    // The first pass reads through the connection that wrote the values, the second through a new
    // one, which has only the file to go by.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            c.check(store());
        }
        ASSERT_TRUE(store()->reopen());
    }
    store()->flush();
    RawDatabase raw(dbPath);
    // Numbers are kept as short text that still reads back exactly: 0.1f becomes 0.1 without the
    // digits it would show as a double, while 0.1 + 0.2 needs all of 0.30000000000000004.
    for (const Case& c : cases) EXPECT_EQ(raw.setting(c.key), c.storedText) << c.key;
}

TEST_F(SettingsStoreTest, NumbersAndFlagsReadFromAnyStoredText) {
    struct Case {
        const char* text;
        int asInt;       // default -1
        int asBool;      // 1, 0, or -1 for "the default"
        double asDouble;  // default -99; NAN: not checked
    };
    // A leading number counts and the rest is ignored, so "42abc" gives 42. Integers drop the
    // fraction and stop at the limits of int: "3.7" gives 3 and "99999999999" gives INT_MAX. A
    // flag looks at the number before it is cut, so "0.5" is 0 as an integer but true as a flag.
    // Text without a number gives the default, except for the exact words "true" and "false";
    // "True" is not one of them.
    const std::vector<Case> cases = {
        {"true", 1, 1, 1},       {"false", 0, 0, 0},       {"1", 1, 1, 1},
        {"0", 0, 0, 0},          {"-7", -7, 1, -7},        {" 12", 12, 1, 12},
        {"+5", 5, 1, 5},         {"3.7", 3, 1, 3.7},       {"0.5", 0, 1, 0.5},
        {"0.500000", 0, 1, 0.5}, {"1e3", 1000, 1, 1000},   {"42abc", 42, 1, 42},
        {"99999999999", INT_MAX, 1, 99999999999.0},        {"-1e400", INT_MIN, 1, -HUGE_VAL},
        {"abc", -1, -1, -99},    {"", -1, -1, -99},        {"True", -1, -1, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored text \"") + c.text + "\"");
        ASSERT_TRUE(store()->setStringForKey("k", c.text));
        EXPECT_EQ(store()->getIntegerForKey("k", -1), c.asInt);
        // Read with both defaults, because one read cannot tell a stored flag from a default that
        // happens to be equal. Only when the text is no flag do the two answers differ.
        const bool withFalse = store()->getBoolForKey("k", false);
        const bool withTrue = store()->getBoolForKey("k", true);
        if (c.asBool < 0) {
            EXPECT_FALSE(withFalse);
            EXPECT_TRUE(withTrue);
        } else {
            EXPECT_EQ(withFalse, c.asBool == 1);
            EXPECT_EQ(withTrue, c.asBool == 1);
        }
        EXPECT_EQ(store()->getDoubleForKey("k", -99), c.asDouble);
        // The float result has to match the double one after narrowing, so a stored "-1e400" is
        // minus infinity in both.
        EXPECT_EQ(store()->getFloatForKey("k", -99), static_cast<float>(c.asDouble));
        EXPECT_EQ(store()->getStringForKey("k", "none"), c.text);
    }
}

TEST_F(SettingsStoreTest, AbsentKeyGivesEachCallersDefault) {
    // The same key is read with different defaults by different screens.
    EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", 0), 0);
    // The second default wins although the first read has just returned 0: a read does not store
    // its default.
    EXPECT_EQ(store()->getIntegerForKey("heart_stock_num", 5), 5);
    EXPECT_EQ(store()->getIntegerForKey("is_tap_chara_select", -1), -1);
    EXPECT_FALSE(store()->getBoolForKey("key_dl_simage", false));
    EXPECT_TRUE(store()->getBoolForKey("key_dl_simage", true));
    EXPECT_EQ(store()->getFloatForKey("volume", 0.25f), 0.25f);
    EXPECT_EQ(store()->getDoubleForKey("volume", 0.75), 0.75);
    EXPECT_EQ(store()->getStringForKey("first_name", "--"), "--");
    EXPECT_FALSE(store()->hasKey("first_name"));

    // Present keys are told from absent ones by an impossible default, whatever their type.
    store()->setBoolForKey("is_tap_chara_select", false);
    // The stored text "false" reads as the integer 0, so a caller that uses -1 for "never set" can
    // still tell the two apart.
    EXPECT_EQ(store()->getIntegerForKey("is_tap_chara_select", -1), 0);
    EXPECT_TRUE(store()->hasKey("is_tap_chara_select"));
    EXPECT_TRUE(store()->deleteValueForKey("is_tap_chara_select"));
    // The return value says whether something was removed, so the second call answers false.
    EXPECT_FALSE(store()->deleteValueForKey("is_tap_chara_select"));
    EXPECT_EQ(store()->getIntegerForKey("is_tap_chara_select", -1), -1);
}

TEST_F(SettingsStoreTest, KeysWithPrefixTakePatternCharactersLiterally) {
    // In an SQL LIKE pattern "_" stands for one character and "%" for any run of them. Used that
    // way, "story_" would also find "storyX" and "story%", and "story%" would find five of these
    // keys instead of one.
    for (const char* key : {"story_1", "story_10", "storyX", "story%", "stor", "story_\xE6\x97\xA5", "album_1"}) {
        store()->setIntegerForKey(key, 1);
    }
    using Keys = std::vector<std::string>;
    // Vectors are compared element by element, so the order of the keys counts as well as the set.
    EXPECT_EQ(store()->keysWithPrefix("story_"), (Keys{"story_1", "story_10", "story_\xE6\x97\xA5"}));
    EXPECT_EQ(store()->keysWithPrefix("story%"), (Keys{"story%"}));
    EXPECT_EQ(store()->keysWithPrefix("zzz"), Keys{});
    EXPECT_EQ(store()->keysWithPrefix("").size(), 7u);
}

TEST_F(SettingsStoreTest, BatchCommitsAllItsWritesAtOnce) {
    {
        // The transaction stays open until this object goes out of scope; the writes below join it
        // instead of committing one by one.
        auto batch = store()->batch();
        for (int i = 0; i < 100; ++i) store()->setIntegerForKey("restore_" + std::to_string(i), i);
        {
            auto inner = store()->batch();  // joins the outer one
            store()->setStringForKey("restore_last", "done");
        }
        // Seen by this thread at once, by nobody else before the batch ends.
        EXPECT_EQ(store()->getIntegerForKey("restore_99", -1), 99);
        // With a write-ahead log a reader is not blocked by the open transaction. It gets the last
        // committed state, in which the table exists but these rows do not.
        RawDatabase other(dbPath);
        EXPECT_EQ(other.setting("restore_0"), "<absent>");
        EXPECT_EQ(other.setting("restore_last"), "<absent>");
    }
    RawDatabase other(dbPath);
    EXPECT_EQ(other.setting("restore_0"), "0");
    EXPECT_EQ(other.setting("restore_last"), "done");
    ASSERT_TRUE(store()->reopen());
    // The 100 numbered keys and "restore_last" make 101.
    EXPECT_EQ(store()->keysWithPrefix("restore_").size(), 101u);
}

TEST_F(SettingsStoreTest, ABatchAnswersWhetherItsCommitKeptItsWrites) {
    store()->setIntegerForKey("kept", 1);
    // The failing round comes first, so the second one also shows that the store works normally
    // after a rollback.
    for (const bool commitFails : {true, false}) {
        SCOPED_TRACE(commitFails ? "the commit fails" : "the commit succeeds");
        store()->deleteValueForKey("added");
        store()->deleteValueForKey("inner");
        LogCapture log;
        // Armed after the two deletes and right before the batch, so that the batch's own commit
        // is the one that fails.
        if (commitFails) store()->failNextCommits(1);
        {
            auto batch = store()->batch();
            store()->setIntegerForKey("kept", 2);
            store()->setIntegerForKey("added", 3);
            {
                auto inner = store()->batch();
                store()->setIntegerForKey("inner", 4);
                // An inner commit leaves the transaction to the outer batch.
                EXPECT_TRUE(inner.commit());
                // The true answer above therefore does not mean that the value is in the file yet.
                // In the failing round it is lost together with the outer batch.
                EXPECT_EQ(RawDatabase(dbPath).setting("inner"), "<absent>");
            }
            EXPECT_EQ(batch.commit(), !commitFails);
            // A repeated call gives the first answer again. The log count below backs this up: one
            // failure is reported, not two.
            EXPECT_EQ(batch.commit(), !commitFails) << "asked again";
            // Committed early: other threads get in although the batch is still in scope.
            std::thread other([&] { store()->setIntegerForKey("after", 5); });
            // Joined while `batch` is still in scope. If commit() had kept the store locked for
            // this thread, the other one could not write and the join would hang.
            other.join();
        }
        EXPECT_EQ(log.count("\"COMMIT\" failed"), commitFails ? 1 : 0);
        // The first pass shows that the live connection was rolled back or committed, the second
        // that the file agrees. After a failure "kept" is 1 again, not 2, and the keys added in
        // the batch are gone.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(store()->getIntegerForKey("kept", -1), commitFails ? 1 : 2);
            EXPECT_EQ(store()->hasKey("added"), !commitFails);
            EXPECT_EQ(store()->hasKey("inner"), !commitFails);
            EXPECT_EQ(store()->getIntegerForKey("after", -1), 5);
            ASSERT_TRUE(store()->reopen());
        }
        // Back to the value that the next round and the checks after the loop start from.
        store()->setIntegerForKey("kept", 1);
    }
    // The seam fails single writes too, and is spent after `count` commits.
    store()->failNextCommits(1);
    EXPECT_FALSE(store()->setIntegerForKey("kept", 9));
    // The refused 9 left no trace: the earlier 1 is still there, and the same write succeeds next.
    EXPECT_EQ(store()->getIntegerForKey("kept", -1), 1);
    EXPECT_TRUE(store()->setIntegerForKey("kept", 9));
}

TEST_F(SettingsStoreTest, ClosingInsideABatchCommitsIt) {
    {
        auto batch = store()->batch();
        store()->setIntegerForKey("a", 1);
        // The batch object outlives the connection it was started on. Its end at the closing brace
        // must not disturb "b", which was written through the new connection.
        store()->close();
        store()->setIntegerForKey("b", 2);  // reopens the default file outside any batch
    }
    ASSERT_TRUE(store()->reopen());
    EXPECT_EQ(store()->getIntegerForKey("a", -1), 1);
    EXPECT_EQ(store()->getIntegerForKey("b", -1), 2);
}

TEST_F(SettingsStoreTest, FlushMovesTheLogIntoTheDatabaseFile) {
    for (int i = 0; i < 50; ++i) store()->setIntegerForKey("k" + std::to_string(i), i);
    // Committed writes are first appended to the "-wal" file next to the database, so it cannot be
    // empty here.
    ASSERT_GT(std::filesystem::file_size(dbPath + "-wal"), 0u);
    store()->flush();
    // Size 0 means that the log was copied over and cut, so the value read below can only come
    // from the database file.
    EXPECT_EQ(std::filesystem::file_size(dbPath + "-wal"), 0u);
    RawDatabase raw(dbPath);
    EXPECT_EQ(raw.setting("k49"), "49");
}

TEST_F(SettingsStoreTest, DamagedDatabaseIsKeptAsideAndAFreshStoreOpens) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    // The cases differ in where the damage shows: in the header, in the missing pages after the
    // first 100 bytes, in the pages behind an intact first one, or in a path that is no file at
    // all.
    const std::vector<Case> cases = {
        {"not a database", [](const std::string& p) { zorvi::testing::writeRaw(p, std::string(8192, 'x')); }},
        {"cut short",
         [](const std::string& p) { zorvi::testing::writeRaw(p, zorvi::testing::readRaw(p).substr(0, 100)); }},
        {"overwritten pages",
         [](const std::string& p) {
             std::string bytes = zorvi::testing::readRaw(p);
             // Checks that the 300 rows fill more than three pages of 4096 bytes, so there is
             // enough behind the first page to overwrite. A failed ASSERT here leaves only the
             // lambda, not the test.
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Starts at the second page: the file header stays readable, so looking at the header
             // alone would not find this damage.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
             zorvi::testing::writeRaw(p, bytes);
         }},
        {"a folder in its place",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directories(p + "/inside");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(store()->reopen());
        for (int i = 0; i < 300; ++i) store()->setStringForKey("old_" + std::to_string(i), std::string(40, 'v'));
        // Flushed and closed before the damage, so the rows are in the main file and no open
        // connection or filled log can cover for it.
        store()->flush();
        store()->close();
        c.damage(dbPath);
        // For the folder case this is "", as readRaw() returns for anything but a regular file,
        // and the comparison below then holds for the kept folder too.
        const std::string damagedBytes = zorvi::testing::readRaw(dbPath);

        LogCapture log;
        EXPECT_TRUE(store()->reopen());
        EXPECT_TRUE(log.contains("is damaged or unreadable")) << c.name;
        const std::string kept = dbPath + ".damaged";
        ASSERT_TRUE(zorvi::testing::pathExists(kept));
        EXPECT_EQ(zorvi::testing::readRaw(kept), damagedBytes);
        EXPECT_EQ(store()->keysWithPrefix("").size(), 0u);
        EXPECT_TRUE(store()->setIntegerForKey("new", 7));
        ASSERT_TRUE(store()->reopen());
        EXPECT_EQ(store()->getIntegerForKey("new", -1), 7);

        store()->close();
        // The name ".damaged" has to be free again for the next case, as a second copy would get
        // another name. remove_all, because the kept item may be a folder with contents.
        std::filesystem::remove_all(kept);
        std::filesystem::remove(dbPath);
    }
}

TEST_F(SettingsStoreTest, SecondDamageKeepsBothCopies) {
    store()->close();
    zorvi::testing::writeRaw(dbPath, "first damage, not a database at all........................................");
    store()->reopen();
    store()->close();
    zorvi::testing::writeRaw(dbPath, "second damage, not a database either.......................................");
    LogCapture log;
    EXPECT_TRUE(store()->reopen());
    EXPECT_NE(zorvi::testing::readRaw(dbPath + ".damaged").find("first"), std::string::npos);
    // The earlier copy is not overwritten: the next one gets a number, starting at 2.
    EXPECT_NE(zorvi::testing::readRaw(dbPath + ".damaged-2").find("second"), std::string::npos);
}

TEST_F(SettingsStoreTest, AStoreWithAForeignTableIsKeptAsideAndReplaced) {
    // Sound SQLite files whose tables are not ours: no statement of the store fits them.
    const std::vector<std::string> tables = {
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT, owner TEXT)",
        "CREATE TABLE settings(name TEXT PRIMARY KEY, data TEXT)",
        "CREATE TABLE settings(key TEXT, value TEXT)",
        "CREATE TABLE settings(key TEXT PRIMARY KEY)",
        "CREATE TABLE protected_settings(id INTEGER PRIMARY KEY, sealed BLOB)",
    };
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        store()->close();
        // The log and shared-memory files go too; left behind, they would be taken as belonging to
        // the new database.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath + suffix);
        sqlite3* foreign = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &foreign), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(foreign, table.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(foreign);

        LogCapture log;
        EXPECT_TRUE(store()->reopen());
        EXPECT_TRUE(store()->setStringForKey("name", "Mika"));
        EXPECT_EQ(store()->getStringForKey("name", ""), "Mika");
        store()->flush();
        // Exactly one line: the replacement is reported once, and the writes and the flush after
        // it log nothing. It also makes lines()[0] below valid.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("is damaged or unreadable")) << log.lines()[0];
        EXPECT_TRUE(log.contains("not (key PRIMARY KEY, value)")) << log.lines()[0];
        // The other program's file is kept as it was.
        const std::string kept = dbPath + ".damaged";
        // "CREATE TABLE " is 13 characters long, so this cuts out the table name: for "CREATE
        // TABLE settings(" it takes the 8 characters from 13 to 21.
        const std::string name = table.substr(13, table.find('(') - 13);
        // SQLite keeps the text of the CREATE statement, so an equal string shows that the table
        // was not altered.
        EXPECT_EQ(RawDatabase(kept).query("SELECT sql FROM sqlite_master WHERE name = ?1", name), table);
        // The store's other table must not be there either: the file was judged before anything
        // was created in it.
        EXPECT_FALSE(RawDatabase(kept).query("SELECT name FROM sqlite_master WHERE name = ?1",
                                             name == "settings" ? "protected_settings" : "settings"));
        EXPECT_EQ(RawDatabase(dbPath).setting("name"), "Mika");

        store()->close();
        for (const char* suffix : {"", "-wal"}) std::filesystem::remove(kept + suffix);
    }

    // Our two columns in another order, or in capitals, still fit every statement: kept.
    store()->close();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath + suffix);
    sqlite3* own = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &own), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(own,
                           "CREATE TABLE settings(VALUE TEXT NOT NULL, KEY TEXT PRIMARY KEY);"
                           "INSERT INTO settings VALUES('Mika', 'name')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(own);
    LogCapture log;
    EXPECT_TRUE(store()->reopen());
    EXPECT_EQ(store()->getStringForKey("name", ""), "Mika");
    EXPECT_TRUE(store()->setStringForKey("name", "Aoi"));
    EXPECT_EQ(store()->getStringForKey("name", ""), "Aoi");
    // An empty log shows that the file was accepted as it is. SQLite ignores case in column names,
    // and the store does not rely on their order.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, WithoutAUsableFolderValuesLiveInMemoryForTheRun) {
    LogCapture log;
    // The folder is missing and is not created, as the last check shows. The result is false
    // although the store can be used afterwards.
    EXPECT_FALSE(store()->reopen(root + "no/such/folder/settings.sqlite3"));
    EXPECT_TRUE(log.contains("kept in memory"));
    // An empty path is how a caller can tell that nothing is being written to disk.
    EXPECT_EQ(store()->getDatabasePath(), "");
    EXPECT_TRUE(store()->setIntegerForKey("k", 3));
    EXPECT_EQ(store()->getIntegerForKey("k", -1), 3);
    EXPECT_FALSE(zorvi::testing::pathExists(root + "no"));
}
