// Cost of the transfer payload on a store holding a whole progress: writing the payload
// (3,029 reads through the store and the managers' getters) and restoring it (the checks, then
// 3,029 fields and the per-device resets in one transaction, flushed). Compare with
// settings_bench's BM_BatchedWrites: 3,000 plain writes in one batch.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/transfer/TakeoverPayload.h"
#include "Classes/transfer/TakeoverUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// An install in a temporary folder whose every carried key holds a value, the log silenced.
class FullProgress {
public:
    FullProgress() {
        char pattern[] = "/tmp/zorvi-payload-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        folder_ = pattern;
        FileUtils::getInstance()->setAssetRoot(ZORVI_BENCH_ASSET_DIR);
        FileUtils::getInstance()->setWritablePath(folder_ + "/");
        previousSink_ = setLogSink([](const std::string&) {});
        Director::getInstance()->reset();
        SettingsStore* store = SettingsStore::getInstance();
        if (!store->reopen(folder_ + "/settings.sqlite3")) return;
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        {
            auto batch = store->batch();
            const auto& table = TakeoverPayload::fields();
            for (size_t i = 0; i + 1 < table.size(); ++i) {
                const TakeoverPayload::Field& f = table[i];
                if (f.type == TakeoverPayload::STRING) store->setStringForKey(f.key, "2,3,4");
                else store->setIntegerForKey(f.key, static_cast<int>(i % 3));
            }
            store->setStringForKey("last_name", "Mori");
            store->setStringForKey("first_name", "Aoi");
        }
        ok_ = true;
    }
    ~FullProgress() {
        if (folder_.empty()) return;
        SettingsStore::getInstance()->close();
        FileUtils::getInstance()->setWritablePath("");
        if (previousSink_) setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FullProgress(const FullProgress&) = delete;
    FullProgress& operator=(const FullProgress&) = delete;

    bool ok() const { return ok_; }

private:
    std::string folder_;
    LogSink previousSink_;
    bool ok_ = false;
};

void BM_CreatePayload(benchmark::State& state) {
    FullProgress progress;
    if (!progress.ok()) {
        state.SkipWithError("no temporary install");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(TakeoverUtils::createPayloadData());
    state.SetItemsProcessed(state.iterations() * TakeoverPayload::FIELD_NUM);
}
BENCHMARK(BM_CreatePayload)->Unit(benchmark::kMillisecond);

void BM_ParsePayload(benchmark::State& state) {
    FullProgress progress;
    if (!progress.ok()) {
        state.SkipWithError("no temporary install");
        return;
    }
    const std::string payload = TakeoverUtils::createPayloadData();
    for (auto _ : state) {
        if (!TakeoverUtils::parsePayloadData(payload, false)) {
            state.SkipWithError("the payload was refused");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * TakeoverPayload::FIELD_NUM);
}
BENCHMARK(BM_ParsePayload)->Unit(benchmark::kMillisecond);

}  // namespace
