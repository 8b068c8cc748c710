// Cost of the settings store for a full progress restore: 3,000 writes in one batch,
// 3,000 writes committed one by one, and 3,000 reads, on a database in a temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/SettingsStore.h"

namespace {

constexpr int kValues = 3000;

// A fresh database in its own temporary folder for each benchmark.
class TempStore {
public:
    TempStore() {
        char pattern[] = "/tmp/zorvi-settings-bench-XXXXXX";
        folder_ = ::mkdtemp(pattern) ? pattern : "/tmp";
        zorvi::SettingsStore::getInstance()->reopen(folder_ + "/settings.sqlite3");
    }
    ~TempStore() {
        zorvi::SettingsStore::getInstance()->close();
        std::error_code ec;
        if (folder_ != "/tmp") std::filesystem::remove_all(folder_, ec);
    }

private:
    std::string folder_;
};

std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (int i = 0; i < kValues; ++i) out.push_back("story_" + std::to_string(i % 4) + "_" + std::to_string(i));
    return out;
}

// Rewrites every value once per iteration, in one batch or each committed on its own.
void writeAll(benchmark::State& state, bool batched) {
    TempStore temp;
    auto* store = zorvi::SettingsStore::getInstance();
    const std::vector<std::string> names = keys();
    int round = 0;
    for (auto _ : state) {
        if (batched) {
            auto batch = store->batch();
            for (const std::string& key : names) store->setIntegerForKey(key, round);
        } else {
            for (const std::string& key : names) store->setIntegerForKey(key, round);
        }
        ++round;
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_BatchedWrites(benchmark::State& state) { writeAll(state, true); }
BENCHMARK(BM_BatchedWrites)->Unit(benchmark::kMillisecond);

void BM_SingleWrites(benchmark::State& state) { writeAll(state, false); }
BENCHMARK(BM_SingleWrites)->Unit(benchmark::kMillisecond);

void BM_Reads(benchmark::State& state) {
    TempStore temp;
    auto* store = zorvi::SettingsStore::getInstance();
    const std::vector<std::string> names = keys();
    {
        auto batch = store->batch();
        for (const std::string& key : names) store->setIntegerForKey(key, 7);
    }
    for (auto _ : state) {
        long sum = 0;
        for (const std::string& key : names) sum += store->getIntegerForKey(key, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Reads)->Unit(benchmark::kMillisecond);

}  // namespace
