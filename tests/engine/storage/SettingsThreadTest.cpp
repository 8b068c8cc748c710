/*
 * Lets three threads write through the one shared settings store while the test's own thread reads
 * until both progress counters reach their last value. The single and batched writers store their
 * data before the counter that announces it, so a counter that is seen promises that its data can
 * be read too.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/storage/ProtectedStore.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/StorageFixture.h"

using namespace zorvi;

using SettingsThreadTest = zorvi::testing::StorageTest;

// Other threads write (one value at a time, in batches, sealed) while this thread reads,
// as the Java side's callbacks do while the frame loop runs.
TEST_F(SettingsThreadTest, WritesFromOtherThreadsAreSeenWholeAndInOrder) {
    constexpr int kCount = 400;
    std::thread single([&] {
        for (int i = 1; i <= kCount; ++i) {
            store()->setIntegerForKey("single_" + std::to_string(i), i);
            store()->setIntegerForKey("single_progress", i);
        }
    });
    std::thread batched([&] {
        for (int b = 1; b <= kCount / 20; ++b) {
            auto batch = store()->batch();
            // Batch 1 writes the numbers 20 to 39, batch 2 writes 40 to 59, so no key is written
            // twice and the keys can be counted.
            for (int i = 0; i < 20; ++i) store()->setIntegerForKey("batched_" + std::to_string(b * 20 + i), b);
            store()->setIntegerForKey("batched_progress", b);
        }
    });
    std::thread sealedWriter([&] {
        for (int i = 1; i <= 50; ++i) ProtectedStore::getInstance()->setStringForKey("transfer_id", std::to_string(i));
    });

    int lastSingle = 0, lastBatch = 0;
    while (lastSingle < kCount || lastBatch < kCount / 20) {
        const int single_ = store()->getIntegerForKey("single_progress", 0);
        ASSERT_GE(single_, lastSingle);
        lastSingle = single_;
        // Zero is the default from before the first write, when there is no value to look up.
        if (single_ > 0) {
            ASSERT_EQ(store()->getIntegerForKey("single_" + std::to_string(single_), -1), single_);
        }

        // A batch is seen whole or not at all.
        auto batch = store()->batch();
        const int b = store()->getIntegerForKey("batched_progress", 0);
        ASSERT_GE(b, lastBatch);
        lastBatch = b;
        if (b > 0) {
            // Both reads happen inside one batch, so no writer gets between them. After batch 3
            // there are 60 values and the counter, 61 keys.
            ASSERT_EQ(store()->keysWithPrefix("batched_").size(), static_cast<std::size_t>(b * 20 + 1));
        }
        const std::string sealed = ProtectedStore::getInstance()->getStringForKey("transfer_id", "0");
        // std::stoi throws on text that does not start with a number, so a garbled value would
        // also fail here.
        ASSERT_GE(std::stoi(sealed), 0);
    }
    single.join();
    batched.join();
    sealedWriter.join();
    EXPECT_EQ(store()->keysWithPrefix("single_").size(), kCount + 1u);
    EXPECT_EQ(ProtectedStore::getInstance()->getStringForKey("transfer_id", ""), "50");
}
