// Writes short silent MPEG-1 Layer III files: the game's music and sound effects at build
// time. Each frame is a valid 32 kbit/s, 44.1 kHz mono frame whose side information is all
// zero (no coded samples), which every decoder plays as silence.
//
//   zorvi_silent_mp3 SECONDS OUTPUT_ROOT RELATIVE_NAME...
//
// A file is written to a temporary name and renamed, so a failed run leaves no half file.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// 1152 samples per frame at 44100 Hz; 144 * 32000 / 44100 = 104 bytes per unpadded frame.
constexpr double kFrameSeconds = 1152.0 / 44100.0;
constexpr std::size_t kFrameBytes = 104;
// Sync, MPEG-1, Layer III, no CRC; 32 kbit/s, 44.1 kHz, no padding; mono, original.
constexpr unsigned char kHeader[4] = {0xFF, 0xFB, 0x10, 0xC4};

std::vector<char> silence(double seconds) {
    std::size_t frames = static_cast<std::size_t>(std::ceil(seconds / kFrameSeconds));
    if (frames == 0) frames = 1;
    std::vector<char> data(frames * kFrameBytes, 0);
    for (std::size_t i = 0; i < frames; ++i) std::memcpy(&data[i * kFrameBytes], kHeader, sizeof kHeader);
    return data;
}

bool writeFile(const std::filesystem::path& target, const std::vector<char>& data) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "zorvi_silent_mp3: cannot make %s: %s\n", target.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "zorvi_silent_mp3: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "zorvi_silent_mp3: cannot rename to %s: %s\n", target.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: zorvi_silent_mp3 SECONDS OUTPUT_ROOT RELATIVE_NAME...\n");
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    double seconds = std::strtod(argv[1], &end);
    if (end == argv[1] || *end != '\0' || errno != 0 || !(seconds > 0) || seconds > 600) {
        std::fprintf(stderr, "zorvi_silent_mp3: SECONDS must be a number above 0 and at most 600, not %s\n", argv[1]);
        return 2;
    }
    const std::vector<char> data = silence(seconds);
    const std::filesystem::path root = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::filesystem::path name = argv[i];
        if (name.empty() || name.is_absolute()) {
            std::fprintf(stderr, "zorvi_silent_mp3: names are relative to the output root, not %s\n", argv[i]);
            return 2;
        }
        if (!writeFile(root / name, data)) return 1;
    }
    return 0;
}
