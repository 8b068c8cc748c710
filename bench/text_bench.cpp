// Text work on inputs of 1 MB and 4 MB: `replace` of the "\n" escapes in a long text, and
// loading the speech-line table whose one line holds such a text (a downloaded pack can
// supply that file). Both must grow linearly: the 4 MB case within 5x the 1 MB one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Classes/foundation/DataTable.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr std::size_t kMegabyte = 1 << 20;

// `bytes` of speech with an escaped line break every 16 bytes.
std::string escapedText(std::size_t bytes) {
    const std::string chunk = "See you soon.\\n";  // 16 bytes
    std::string text;
    text.reserve(bytes + chunk.size());
    while (text.size() < bytes) text += chunk;
    return text;
}

void BM_ReplaceEscapes(benchmark::State& state) {
    const std::string text = escapedText(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    for (auto _ : state) benchmark::DoNotOptimize(replace(text, "\\n", "\n"));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReplaceEscapes)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A writable folder of its own holding the speech-line file.
class SerifFile {
public:
    explicit SerifFile(const std::string& text) {
        char pattern[] = "/tmp/zorvi-text-bench-XXXXXX";
        if (!::mkdtemp(pattern)) return;
        folder_ = std::string(pattern) + "/";
        std::filesystem::create_directories(folder_ + "data");
        std::ofstream(folder_ + "data/mypage_fukidashi_serif.txt", std::ios::binary)
            << "1\t1\t0\t2\t0\t-1\t" << text << "\n";
        saved_ = zorvi::FileUtils::getInstance()->getWritablePath();
        zorvi::FileUtils::getInstance()->setWritablePath(folder_);
    }
    ~SerifFile() {
        if (folder_.empty()) return;
        zorvi::FileUtils::getInstance()->setWritablePath(saved_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    bool ok() const { return !folder_.empty(); }

private:
    std::string folder_;
    std::string saved_;
};

void BM_DataTableLoad(benchmark::State& state) {
    const std::string text = escapedText(static_cast<std::size_t>(state.range(0)) * kMegabyte);
    SerifFile file(text);
    if (!file.ok()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    DataTable* table = DataTable::getInstance();
    for (auto _ : state) table->load();
    if (table->getMyPageFukidashiSerif(0, 0, 0, 0, "").empty()) state.SkipWithError("the line did not load");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_DataTableLoad)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
