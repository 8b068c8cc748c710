// The transfer records against the Java stand-in: the install identities made once, the
// temporary identity taking over, the one-time clean-up, the credentials sealed at rest (a
// plain one left by an earlier version moved at its first read) and never logged, and the
// transfer data file on the external storage.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempInstall.h"
#include "support/jvm/TestJvm.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;
using zorvi::testing::readRaw;

namespace {

SettingsStore* store() { return SettingsStore::getInstance(); }

// The order matters: the migration test pairs these keys with their getters by index.
const char* const kCredentialKeys[] = {"transfer_id", "transfer_user_input_id", "transfer_user_input_pass"};

}  // namespace

// Gives each test a temporary install of its own, with English selected and an empty log, so the
// tests can count log lines and start without any transfer records.
class TakeoverRecordsTest : public test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("takeover-records", false);
        ASSERT_TRUE(install_->ok());
        store()->setIntegerForKey("selected_language", E_LANG_ENGLISH);
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        LanguageManager::updateSearchPath();
        ASSERT_TRUE(loadProfileText("{}"));
        // Comes last, so that lines logged during the set-up do not enter the counts.
        log_.clear();
    }
    void TearDown() override {
        // The install goes first and the search path is worked out again without it, before the
        // base class takes down the rest.
        install_.reset();
        LanguageManager::updateSearchPath();
        JvmTest::TearDown();
    }
    std::string data() const { return install_->data(); }
    // Counts requests for a new identity by the line each one logs, which tells a stored answer
    // from a fresh one even where the returned text alone would not.
    int uuidsAsked() const { return log_.count("createUUID::start"); }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    LogCapture log_;
};

TEST_F(TakeoverRecordsTest, EachIdentityIsAskedForOnceAndThenKept) {
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1) << "nothing to report before any restore";
    const std::string uuid = TakeoverUtils::getUUID();
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(uuid.size(), 36u);
    EXPECT_EQ(TakeoverUtils::getUUID(), uuid);
    EXPECT_EQ(store()->getStringForKey("uuid_id", ""), uuid);
    // Still one request after two calls, so the second answer came from the store.
    EXPECT_EQ(uuidsAsked(), 1);

    const std::string temp = TakeoverUtils::getTempUUID();
    EXPECT_EQ(TakeoverUtils::getTempUUID(), temp);
    EXPECT_NE(temp, uuid);
    EXPECT_EQ(store()->getStringForKey("temp_uuid_id", ""), temp);
    // The count runs on from above: one request for each of the two identities.
    EXPECT_EQ(uuidsAsked(), 2);
}

TEST_F(TakeoverRecordsTest, UpdateUUIDTakesTheTemporaryIdentityOrANewOne) {
    store()->setStringForKey("uuid_id", "old-install");
    store()->setStringForKey("temp_uuid_id", "receiving");
    TakeoverUtils::updateUUID();
    EXPECT_EQ(TakeoverUtils::getUUID(), "receiving");
    // The "?" default shows that the temporary key is still there and empty, not deleted.
    EXPECT_EQ(store()->getStringForKey("temp_uuid_id", "?"), "");
    EXPECT_EQ(uuidsAsked(), 0);

    // The first update used up the temporary identity, so this one finds it empty and has to ask
    // for a new one.
    TakeoverUtils::updateUUID();
    const std::string made = store()->getStringForKey("uuid_id", "");
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(uuidsAsked(), 1);
    EXPECT_EQ(store()->getStringForKey("temp_uuid_id", "?"), "");
}

TEST_F(TakeoverRecordsTest, TheCleanUpRunsOnlyWhileNotMarkedDone) {
    // Gives every record a value that the clean-up would change, so a partial run is visible in
    // both halves of the test.
    auto seed = [] {
        store()->setIntegerForKey("transfer_state", 3);
        store()->setBoolForKey("is_takeover_regist", true);
        store()->setStringForKey("takeover_payload", "left over");
        store()->setIntegerForKey("takeover_transfer_result", 1);
        store()->setStringForKey("uuid_id", "install");
        store()->setStringForKey("temp_uuid_id", "receiving");
        TakeoverUtils::setTransferId("player_01:secret_42");
    };
    seed();
    // Marked as done, so the call must answer false and leave all the records alone, the temporary
    // identity included.
    TakeoverUtils::setAlreadyResetOldTransferId(true);
    EXPECT_FALSE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(TakeoverUtils::getTransferState(), 3);
    EXPECT_TRUE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(TakeoverUtils::getPayloadData(), "left over");
    EXPECT_EQ(TakeoverUtils::getTransferResult(), 1);
    EXPECT_EQ(TakeoverUtils::getUUID(), "install");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01:secret_42");
    EXPECT_FALSE(log_.contains("TakeoverUtils::resetOldIds()"));

    TakeoverUtils::setAlreadyResetOldTransferId(false);
    EXPECT_EQ(store()->getIntegerForKey("already_reset_old_transfer_id", -1), 0);
    // The same records are still in place from the first half; only the mark has changed.
    EXPECT_TRUE(TakeoverUtils::resetOldIds());
    EXPECT_EQ(log_.count("TakeoverUtils::resetOldIds()"), 1);
    EXPECT_EQ(TakeoverUtils::getTransferId(), "");
    EXPECT_EQ(TakeoverUtils::getTransferState(), 0);
    EXPECT_FALSE(TakeoverUtils::isAlreadyRegist());
    EXPECT_EQ(TakeoverUtils::getPayloadData(), "");
    EXPECT_EQ(TakeoverUtils::getTransferResult(), -1);
    // The clean-up also replaces the install identity, taking the temporary one as updateUUID()
    // does.
    EXPECT_EQ(TakeoverUtils::getUUID(), "receiving");
    EXPECT_EQ(store()->getStringForKey("temp_uuid_id", "?"), "");
    // The clean-up sets the mark itself, which is why the next call answers false.
    EXPECT_EQ(store()->getIntegerForKey("already_reset_old_transfer_id", 0), 1);
    EXPECT_FALSE(TakeoverUtils::resetOldIds()) << "once";
}

TEST_F(TakeoverRecordsTest, CredentialsAreSealedAtRestAndNeverLogged) {
    // The transfer id contains both the user id and the password, so looking for those two texts
    // covers all three records.
    TakeoverUtils::setTransferId("player_01:secret_42");
    TakeoverUtils::setUserInputId("player_01");
    TakeoverUtils::setUserInputPassword("secret_42");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "player_01:secret_42");
    EXPECT_EQ(TakeoverUtils::getUserInputId(), "player_01");
    EXPECT_EQ(TakeoverUtils::getUserInputPassword(), "secret_42");
    // Pushes pending writes out first; otherwise the files could lack the texts merely because
    // nothing had been written yet.
    store()->flush();

    const std::string path = store()->getDatabasePath();
    zorvi::testing::RawDatabase raw(path);
    for (const std::string secret : {"secret_42", "player_01"}) {
        // Searches keys and values together, past the store's own reading code. The count comes
        // back as text, hence "0".
        EXPECT_EQ(raw.query("SELECT count(*) FROM settings WHERE instr(key || value, ?1) > 0", secret), "0") << secret;
        // SQLite may keep recent changes in the -wal file beside the database, so both are
        // searched as raw bytes.
        for (const std::string& file : {path, path + "-wal"})
            EXPECT_EQ(readRaw(file).find(secret), std::string::npos) << file;
    }
    for (const std::string& line : log_.lines()) {
        EXPECT_EQ(line.find("secret_42"), std::string::npos) << line;
        EXPECT_EQ(line.find("player_01"), std::string::npos) << line;
    }
}

TEST_F(TakeoverRecordsTest, APlainCredentialMovesToTheProtectedStoreAtItsFirstRead) {
    using Getter = std::string (*)();
    const std::vector<std::pair<const char*, Getter>> records = {
        {kCredentialKeys[0], TakeoverUtils::getTransferId},
        {kCredentialKeys[1], TakeoverUtils::getUserInputId},
        {kCredentialKeys[2], TakeoverUtils::getUserInputPassword},
    };
    for (const auto& [key, get] : records) {
        SCOPED_TRACE(key);
        // Written straight to the settings store, past the setter, to stand for a record kept in
        // plain form.
        store()->setStringForKey(key, std::string("old ") + key);
        EXPECT_EQ(get(), std::string("old ") + key);
        EXPECT_FALSE(store()->hasKey(key)) << "the plain copy is gone";
        EXPECT_EQ(ProtectedStore::getInstance()->getStringForKey(key, ""), std::string("old ") + key);
        // The plain copy is gone by now, so this second read can only be answered from the
        // protected store.
        EXPECT_EQ(get(), std::string("old ") + key);
    }
    EXPECT_FALSE(log_.contains("old transfer_id"));
    // Read again after the other two have moved, to show that the records do not overwrite each
    // other.
    EXPECT_EQ(TakeoverUtils::getTransferId(), "old transfer_id");

    // With the plain copy already removed, deleting the sealed one leaves nothing to fall back on.
    ProtectedStore::getInstance()->deleteValueForKey("transfer_id");
    EXPECT_EQ(TakeoverUtils::getTransferId(), "") << "no record anywhere";
    EXPECT_FALSE(ProtectedStore::getInstance()->hasKey("transfer_id")) << "nothing is made of an absent record";
}

TEST_F(TakeoverRecordsTest, TheTransferDataFileReplacesItsLastCopyInTheGameFolder) {
    const std::string file = data() + "external/Zorvi-Mintalo/takeover_data.txt";
    // Longer than the text that follows on purpose: if the second write did not cut the file, the
    // end of this one would remain after "second".
    TakeoverUtils::outputTakeoverData("first\tcopy, the longer one");
    EXPECT_EQ(readRaw(file), "first\tcopy, the longer one");
    TakeoverUtils::outputTakeoverData("second");
    EXPECT_EQ(readRaw(file), "second");

    // A folder where the file should be: passed over.
    std::filesystem::remove(file);
    // The file has to be removed first, because a directory cannot be created where a file of that
    // name exists.
    std::filesystem::create_directories(file);
    TakeoverUtils::outputTakeoverData("third");
    // The write cannot succeed here; the call must still return, with the folder left in place.
    EXPECT_TRUE(std::filesystem::is_directory(file));
}
