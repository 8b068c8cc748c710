// Cost of reading a property list whose dictionary holds many keys (a pack list grown large):
// 12,500, 50,000 and 200,000 keys. Reading is linear in the keys (each is found through an
// index); what the time per key grows by at the large sizes is the memory, not the search.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/Plist.h"
#include "engine/storage/PlistValue.h"

namespace {

// <dict> with `keys` entries "pack_<n>" -> <string>n</string>, as the writer indents it.
std::string dictionaryList(int keys) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (int i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        xml += "\t<key>pack_" + n + "</key>\n\t<string>" + n + "</string>\n";
    }
    return xml + "</dict>\n</plist>\n";
}

void BM_ReadLargeDictionary(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string xml = dictionaryList(keys);
    for (auto _ : state) {
        zorvi::PlistValue value;
        if (!zorvi::Plist::parse(xml, value) || value.size() != static_cast<std::size_t>(keys)) {
            state.SkipWithError("the list did not read whole");
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations() * keys);
    state.SetComplexityN(keys);
}
BENCHMARK(BM_ReadLargeDictionary)->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
