// The home screens' work on the rendering thread: reading a page's numbers from a long
// one-line body, as the start page and the privacy and notice popups do on each answer.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/home/PageNumberScan.h"

namespace {

// One megabyte without a line end; the word turns up every 4 KB without '=', and once with
// a number at the very end.
std::string oneLinePage() {
    std::string page(1 << 20, 'x');
    for (std::size_t at = 0; at + 16 < page.size(); at += 4096) page.replace(at, 8, "version ");
    page.replace(page.size() - 12, 12, "version = 8");
    return page;
}

void BM_PageNumberScanOneMegabyteLine(benchmark::State& state) {
    const std::string page = oneLinePage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPageNumber(page, "version"));
        benchmark::DoNotOptimize(readPageNumber(page, "days"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()) * 2);
}
BENCHMARK(BM_PageNumberScanOneMegabyteLine);

}  // namespace
