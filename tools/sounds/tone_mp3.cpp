// Writes short MP3 tone sequences, encoded with LAME: the game's placeholder music and sound
// effects at build time. Each file is NOTES notes of NOTE_SECONDS each, 44.1 kHz mono; the
// notes' pitches come from a hash of the file's relative name (a base note and a melody on
// a pentatonic scale), so two files sound different and a rebuild writes the same bytes.
//
//   zorvi_tone_mp3 NOTES NOTE_SECONDS OUTPUT_ROOT RELATIVE_NAME...
//
// A file is written to a temporary name and renamed, so a failed run leaves no half file.
#include <lame/lame.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBitRate = 96;  // kbit/s: plenty for a pure tone
constexpr double kPi = 3.14159265358979323846;
// Degrees of the major pentatonic scale over two octaves, in semitones above the base note.
constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};

std::uint64_t nameHash(const std::string& name) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The pitch of each note, in Hz: a base from A3 up to G#4, then the melody from the scale.
std::vector<double> melody(const std::string& name, int notes) {
    const std::uint64_t hash = nameHash(name);
    const int base = static_cast<int>(hash % 12);
    std::vector<double> pitches;
    for (int i = 0; i < notes; ++i) {
        const int degree = kScale[(hash >> (4 + 5 * (i % 12))) % (sizeof kScale / sizeof kScale[0])];
        pitches.push_back(220.0 * std::pow(2.0, (base + degree) / 12.0));
    }
    return pitches;
}

// A sine with a touch of its octave, faded in and out so notes join without clicks.
std::vector<short> render(const std::vector<double>& pitches, double noteSeconds) {
    const std::size_t noteSamples = static_cast<std::size_t>(std::lround(noteSeconds * kSampleRate));
    const std::size_t fade = std::min<std::size_t>(noteSamples / 4, kSampleRate / 200);  // 5 ms
    std::vector<short> samples;
    samples.reserve(noteSamples * pitches.size());
    for (double pitch : pitches) {
        for (std::size_t i = 0; i < noteSamples; ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            double envelope = 1.0;
            if (i < fade) envelope = static_cast<double>(i) / fade;
            if (noteSamples - i <= fade) envelope = static_cast<double>(noteSamples - i - 1) / fade;
            const double wave = 0.8 * std::sin(2 * kPi * pitch * t) + 0.2 * std::sin(4 * kPi * pitch * t);
            samples.push_back(static_cast<short>(std::lround(wave * envelope * 0.4 * 32767)));
        }
    }
    return samples;
}

struct LameDeleter {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// The MP3 bytes of `samples`; empty (reported) when LAME fails.
std::vector<unsigned char> encode(const std::vector<short>& samples) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) {
        std::fprintf(stderr, "zorvi_tone_mp3: LAME did not start\n");
        return {};
    }
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kBitRate);
    lame_set_quality(lame.get(), 5);
    if (lame_init_params(lame.get()) < 0) {
        std::fprintf(stderr, "zorvi_tone_mp3: LAME refused the settings\n");
        return {};
    }
    // LAME's own bound on the output of one call.
    std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200);
    const int body = lame_encode_buffer(lame.get(), samples.data(), samples.data(), static_cast<int>(samples.size()),
                                        out.data(), static_cast<int>(out.size()));
    if (body < 0) {
        std::fprintf(stderr, "zorvi_tone_mp3: LAME failed to encode (%d)\n", body);
        return {};
    }
    const int tail = lame_encode_flush(lame.get(), out.data() + body, static_cast<int>(out.size()) - body);
    if (tail < 0) {
        std::fprintf(stderr, "zorvi_tone_mp3: LAME failed to flush (%d)\n", tail);
        return {};
    }
    out.resize(static_cast<std::size_t>(body + tail));
    // The first frame LAME wrote is a placeholder for its tag (length and encoder delay, which
    // lets decoders loop the track without a gap); fill it in now that the stream is whole.
    unsigned char tag[2880];
    const std::size_t tagBytes = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagBytes > sizeof tag || tagBytes > out.size()) {
        std::fprintf(stderr, "zorvi_tone_mp3: LAME's tag frame does not fit\n");
        return {};
    }
    std::memcpy(out.data(), tag, tagBytes);
    return out;
}

bool writeFile(const std::filesystem::path& target, const std::vector<unsigned char>& data) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "zorvi_tone_mp3: cannot make %s: %s\n", target.parent_path().c_str(),
                     error.message().c_str());
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::fprintf(stderr, "zorvi_tone_mp3: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::fprintf(stderr, "zorvi_tone_mp3: cannot rename to %s: %s\n", target.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

// A number in (0, max]; false when `text` is anything else.
bool parsePositive(const char* text, double max, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && value > 0 && value <= max;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: zorvi_tone_mp3 NOTES NOTE_SECONDS OUTPUT_ROOT RELATIVE_NAME...\n");
        return 2;
    }
    double notes = 0;
    double noteSeconds = 0;
    if (!parsePositive(argv[1], 64, notes) || notes != std::floor(notes)) {
        std::fprintf(stderr, "zorvi_tone_mp3: NOTES must be a whole number from 1 to 64, not %s\n", argv[1]);
        return 2;
    }
    if (!parsePositive(argv[2], 10, noteSeconds) || noteSeconds < 0.01) {
        std::fprintf(stderr, "zorvi_tone_mp3: NOTE_SECONDS must be a number from 0.01 to 10, not %s\n", argv[2]);
        return 2;
    }
    const std::filesystem::path root = argv[3];
    for (int i = 4; i < argc; ++i) {
        const std::filesystem::path name = argv[i];
        if (name.empty() || name.is_absolute()) {
            std::fprintf(stderr, "zorvi_tone_mp3: names are relative to the output root, not %s\n", argv[i]);
            return 2;
        }
        const std::vector<unsigned char> mp3 = encode(render(melody(argv[i], static_cast<int>(notes)), noteSeconds));
        if (mp3.empty() || !writeFile(root / name, mp3)) return 1;
    }
    return 0;
}
