#pragma once
// A settings store in a temporary folder, the owned hearts reloaded from it, and the heart
// piece set size as the remote configuration gives it.
#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/story/TicketManager.h"
#include "engine/storage/StorageFixture.h"

namespace tickets_test {

class TicketsTest : public zorvi::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        useSetSize(0);
        TicketManager::getInstance()->load();
    }

    void TearDown() override {
        AppConfig::getInstance()->loadText("{}");
        StorageTest::TearDown();
    }

    // 0: a configuration without the key.
    static void useSetSize(int size) {
        std::string json = size == 0 ? "{}" : "{\"piece\":{\"max_piece_num\":" + std::to_string(size) + "}}";
        AppConfig::getInstance()->loadText(json);
    }

    // What another connection to the database file reads: the value is on disk.
    std::string onDisk(const std::string& key) { return zorvi::testing::RawDatabase(dbPath).setting(key); }

    void storeInt(const std::string& key, int value) { store()->setIntegerForKey(key, value); }
};

}  // namespace tickets_test
