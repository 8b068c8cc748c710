// Extracting a 50 MB picture pack (fifty 1 MB pictures that do not compress, as JPEG files
// do not), written into a temporary writable folder at start: SImageDownload's extraction,
// each entry streamed through its 8192-byte buffer into a file that is synced and renamed
// into place. Beside it, `unzip -o` on the same zip where that command exists.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/transfer/SImageDownload.h"
#include "Classes/transfer/SImageDownloadDelegate.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PlistValue.h"
#include "tools/packs/PackWriter.h"

namespace {

constexpr int kPictures = 50;
constexpr std::size_t kPictureBytes = 1 << 20;

class Outcome : public SImageDownloadDelegate {
public:
    bool extracted = false;
    void onStartDowload() override {}
    void onDownloading() override {}
    void onDownloadFinishedSuccess() override {}
    void onDownloadFinishedError(const std::string&) override {}
    void onDownloadProgress(const std::string&, int) override {}
    void onUnzipping() override {}
    void onUnziped(const std::string&) override { extracted = true; }
    void onUnzipError(const std::string&) override {}
};

// The temporary writable folder with the pack in it, made once.
struct Pack {
    std::string folder;
    std::string zip;
    std::string error;
    std::size_t bytes = 0;

    Pack() {
        char pattern[] = "/tmp/zorvi-pack-bench-XXXXXX";
        if (!::mkdtemp(pattern)) {
            error = "cannot make a temporary folder";
            return;
        }
        folder = std::string(pattern) + "/";
        std::vector<zorvi::packs::ZipEntry> files;
        std::uint32_t noise = 2463534242u;
        for (int i = 0; i < kPictures; ++i) {
            zorvi::packs::ZipEntry file{"en/hd/Album/Main/Still/still_bench_" + std::to_string(i) + ".jpg", {}};
            file.bytes.resize(kPictureBytes);
            for (char& c : file.bytes) {
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                c = static_cast<char>(noise);
            }
            bytes += file.bytes.size();
            files.push_back(std::move(file));
        }
        zip = folder + "bench.zip";
        zorvi::packs::writeZip(zip, zorvi::packs::withFolderEntries(files), error);
    }
    ~Pack() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

Pack& pack() {
    static Pack p;
    return p;
}

void BM_ExtractPack(benchmark::State& state) {
    Pack& p = pack();
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    zorvi::setLogSink([](const std::string&) {});  // a log line per entry is not what is measured
    zorvi::FileUtils::getInstance()->setWritablePath(p.folder);
    zorvi::PlistValue entry = zorvi::PlistValue::makeDictionary();
    entry.set("id", "1");
    entry.set("filename", "bench.zip");
    entry.set("path", "https://cdn.quorvel.invalid/kelpnest/bench.zip");
    for (auto _ : state) {
        Outcome outcome;
        zorvi::RefPtr<SImageDownload> download(SImageDownload::create(entry, &outcome));
        download->startDowload();  // the zip is in the writable folder: extracted at once
        if (!outcome.extracted) {
            state.SkipWithError("the pack did not extract");
            break;
        }
    }
    zorvi::setLogSink(nullptr);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
}
BENCHMARK(BM_ExtractPack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnzipCommand(benchmark::State& state) {
    Pack& p = pack();
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) {
        state.SkipWithError("no unzip command on this machine");
        return;
    }
    if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
    }
    const std::string command = "unzip -o -q '" + p.zip + "' -d '" + p.folder + "unzip'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("unzip failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
}
BENCHMARK(BM_UnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
