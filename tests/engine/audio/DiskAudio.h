#pragma once
// SDL's `disk` audio driver as a test device: everything the mixer outputs is appended to a
// file (44.1 kHz, 16-bit stereo, as SdlAudioEngine opens it), paced in real time. Set up
// before SDL's audio starts; the file and its folder go with the object.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zorvi {
namespace testing {

class DiskAudio {
public:
    DiskAudio() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvi-audio-XXXXXX").string();
        if (::mkdtemp(&pattern[0]) == nullptr) return;
        folder_ = pattern;
        file_ = folder_ + "/out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    ~DiskAudio() {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    bool ok() const { return !folder_.empty(); }
    // A temporary folder for the test's own files too.
    const std::string& folder() const { return folder_; }

    // Samples written so far (both channels counted).
    std::size_t written() const {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(file_, error);
        return error ? 0 : static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
    }

    // The largest magnitude among samples [from, to).
    int peak(std::size_t from, std::size_t to) const {
        std::ifstream in(file_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from * sizeof(std::int16_t)));
        std::vector<std::int16_t> samples(to > from ? to - from : 0);
        in.read(reinterpret_cast<char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
        samples.resize(static_cast<std::size_t>(in.gcount()) / sizeof(std::int16_t));
        int largest = 0;
        for (std::int16_t s : samples) largest = std::max(largest, s < 0 ? -static_cast<int>(s) : static_cast<int>(s));
        return largest;
    }

private:
    std::string folder_;
    std::string file_;
};

}  // namespace testing
}  // namespace zorvi
