/*
 * Checks that ProtectedStore encrypts values with a key file kept beside the settings database,
 * and that trouble with the key or the stored bytes never yields a wrong value. Writes and reads
 * go through sealed(), while the tests look at the key file and the database row directly to see
 * what is really on disk. A key file with unusable content is moved aside and replaced on the next
 * write, but one that cannot be opened or read stays put and the operation fails. Log lines are
 * captured to check the reason given and that secrets stay out of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::readRaw;
using zorvi::testing::StorageTest;
using zorvi::testing::writeRaw;

namespace {

// The helpers are public because the spoil functions below reach them through a ProtectedStoreTest
// reference, which protected members would not allow from a derived test class.
class ProtectedStoreTest : public StorageTest {
public:
    ProtectedStore* sealed() { return ProtectedStore::getInstance(); }
    std::string keyFile() { return data + "protected.key"; }

    // The stored bytes of a sealed value, read with a second connection.
    std::string storedBytes(const std::string& key) {
        // A missing row gives an empty string, so a caller that indexes into the result needs a
        // stored value first.
        return zorvi::testing::RawDatabase(dbPath)
            .query("SELECT value FROM protected_settings WHERE key = ?1", key)
            .value_or("");
    }
};

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned so that bytes from 0x80 up do not become negative indexes.
    // Byte 0x2f gives "2f".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

}  // namespace

TEST_F(ProtectedStoreTest, ValuesAreSealedAtRestAndReadBackPlain) {
    const std::string password = "hunter2-日本語-0123456789";
    LogCapture log;
    ASSERT_TRUE(sealed()->setStringForKey("transfer_user_input_pass", password));
    ASSERT_TRUE(sealed()->setStringForKey("transfer_id", "ABCD1234"));
    EXPECT_EQ(sealed()->getStringForKey("transfer_user_input_pass", ""), password);
    EXPECT_EQ(sealed()->getKeyFilePath(), keyFile());

    // Per-install key: 32 bytes, owner-only.
    struct stat st {};
    ASSERT_EQ(::stat(keyFile().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode carries along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string key = readRaw(keyFile());
    EXPECT_EQ(key.size(), 32u);

    // Nothing readable at rest, and never in the plain table.
    store()->flush();
    const std::string first = storedBytes("transfer_user_input_pass");
    // The size counts bytes, not characters: the three Japanese characters take nine bytes in
    // UTF-8, so the password has 28 and the sealed value 24 + 16 + 28 = 68.
    EXPECT_EQ(first.size(), 24u + 16u + password.size());
    EXPECT_EQ(first.find("hunter2"), std::string::npos);
    EXPECT_EQ(readRaw(dbPath).find("hunter2"), std::string::npos);
    EXPECT_FALSE(store()->hasKey("transfer_user_input_pass"));
    // A fresh nonce per write: the same text seals differently.
    ASSERT_TRUE(sealed()->setStringForKey("transfer_user_input_pass", password));
    EXPECT_NE(storedBytes("transfer_user_input_pass"), first);

    ASSERT_TRUE(store()->reopen());
    EXPECT_EQ(sealed()->getStringForKey("transfer_user_input_pass", ""), password);
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", ""), "ABCD1234");
    EXPECT_EQ(readRaw(keyFile()), key);  // kept, not remade
    EXPECT_TRUE(sealed()->hasKey("transfer_id"));
    EXPECT_TRUE(sealed()->deleteValueForKey("transfer_id"));
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", "none"), "none");
    // The capture began before the first write, so it covers the creation of the key too. The key
    // must not show up either raw or as hex.
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(key), std::string::npos);
        EXPECT_EQ(line.find(hex(key)), std::string::npos);
    }
}

TEST_F(ProtectedStoreTest, AValueThatCannotBeOpenedReadsAsAbsentWithALogLine) {
    struct Case {
        const char* name;
        std::function<void(ProtectedStoreTest&)> spoil;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"key file missing", [](ProtectedStoreTest& t) { std::filesystem::remove(t.keyFile()); },
         "there is no key file"},
        {"another key", [](ProtectedStoreTest& t) { writeRaw(t.keyFile(), std::string(32, '\x42')); },
         "does not open with the key file"},
        {"not a key", [](ProtectedStoreTest& t) { writeRaw(t.keyFile(), "short"); }, "the key file holds no key"},
        {"damaged value",
         [](ProtectedStoreTest& t) {
             std::string bytes = t.storedBytes("transfer_id");
             // Flips one bit. The sealed "secret-id" is 24 + 16 + 9 = 49 bytes long, so index 30
             // lies inside it.
             bytes[30] = static_cast<char>(bytes[30] ^ 1);
             // Arguments bind by parameter number, so the key comes first although ?2 stands
             // earlier in the SQL.
             zorvi::testing::RawDatabase(t.dbPath, true)
                 .query("UPDATE protected_settings SET value = ?2 WHERE key = ?1", "transfer_id", bytes);
         },
         "does not open with the key file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sealed()->setStringForKey("transfer_id", "secret-id"));
        // The store is closed while the key file or row is changed, so the read after reopen meets
        // the spoiled state.
        store()->close();
        c.spoil(*this);
        ASSERT_TRUE(store()->reopen());

        LogCapture log;
        EXPECT_EQ(sealed()->getStringForKey("transfer_id", "none"), "none");
        // hasKey must agree with the read: a value that cannot be opened counts as absent.
        EXPECT_FALSE(sealed()->hasKey("transfer_id"));
        EXPECT_TRUE(log.contains("\"transfer_id\" reads as absent"));
        EXPECT_TRUE(log.contains(c.logged));
        EXPECT_FALSE(log.contains("secret-id"));

        // The next write works again (a key file that is no key is kept aside first).
        ASSERT_TRUE(sealed()->setStringForKey("transfer_id", "new-id"));
        EXPECT_EQ(sealed()->getStringForKey("transfer_id", ""), "new-id");
        EXPECT_EQ(readRaw(keyFile()).size(), 32u);
    }
    // Just the "short" file was moved aside. Had the wrong but well-formed 32-byte key been moved
    // too, it would have taken this name first.
    EXPECT_EQ(readRaw(keyFile() + ".damaged"), "short");
}

TEST_F(ProtectedStoreTest, NothingIsSealedWhileTheStoreLivesInMemory) {
    LogCapture log;
    // The test never creates the folder "missing", so no database file can be opened there. The
    // result of reopen is ignored because the fallback is what matters.
    store()->reopen(root + "missing/settings.sqlite3");
    EXPECT_FALSE(sealed()->setStringForKey("transfer_id", "x"));
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", "none"), "none");
    EXPECT_TRUE(log.contains("cannot store \"transfer_id\""));
}

TEST_F(ProtectedStoreTest, AKeyFileThatCannotBeReadIsLeftInPlaceAndTheOperationFails) {
    ASSERT_TRUE(sealed()->setStringForKey("transfer_id", "secret-id"));
    const std::string key = readRaw(keyFile());
    {
        LogCapture log;
        // The inner scope ends before the key file is read again, since that read needs a free
        // descriptor itself.
        zorvi::testing::NoFreeDescriptors exhausted;
        EXPECT_FALSE(sealed()->setStringForKey("transfer_id", "new-id"));
        // A key was in use a moment ago, yet the read fails too: the operation depends on opening
        // the key file now.
        EXPECT_EQ(sealed()->getStringForKey("transfer_id", "none"), "none");
        EXPECT_TRUE(log.contains("cannot open the key file " + keyFile() + ": Too many open files"));
        EXPECT_TRUE(log.contains("cannot store \"transfer_id\""));
    }
    EXPECT_EQ(readRaw(keyFile()), key);
    EXPECT_FALSE(zorvi::testing::pathExists(keyFile() + ".damaged"));
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", ""), "secret-id");

    // A key file that opens but cannot be read (a folder in its place) is left as it is too.
    std::filesystem::rename(keyFile(), keyFile() + ".saved");
    // On POSIX systems a folder can be opened for reading, but reading bytes from it fails, which
    // reaches the step after open.
    std::filesystem::create_directory(keyFile());
    {
        LogCapture log;
        EXPECT_FALSE(sealed()->setStringForKey("transfer_id", "new-id"));
        EXPECT_TRUE(log.contains("cannot read the key file"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(keyFile()));
    EXPECT_FALSE(zorvi::testing::pathExists(keyFile() + ".damaged"));
    // The folder has to go first, because a file cannot be renamed over a folder.
    std::filesystem::remove(keyFile());
    std::filesystem::rename(keyFile() + ".saved", keyFile());
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", ""), "secret-id");
}

TEST_F(ProtectedStoreTest, EachDamagedKeyFileIsKeptUnderItsOwnNumber) {
    // Each pass overwrites the good key left by the previous one, so the next write has to move
    // the damaged file aside and make a new key. The first copy has no number and the second gets
    // 2; no earlier copy is overwritten.
    for (const char* damage : {"first", "second", "third"}) {
        writeRaw(keyFile(), damage);
        ASSERT_TRUE(sealed()->setStringForKey("transfer_id", damage));
    }
    EXPECT_EQ(readRaw(keyFile() + ".damaged"), "first");
    EXPECT_EQ(readRaw(keyFile() + ".damaged-2"), "second");
    EXPECT_EQ(readRaw(keyFile() + ".damaged-3"), "third");
    EXPECT_EQ(sealed()->getStringForKey("transfer_id", ""), "third");
}
