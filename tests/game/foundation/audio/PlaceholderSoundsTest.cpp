// The build's placeholder music and effects: every file of AudioManager's tables exists,
// decodes as MP3 and is an audible tone sequence, and no two files play the same notes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/foundation/AudioManager.h"

namespace {

constexpr int kRate = 44100;

// The mixer opened on SDL's silent `dummy` output: 16-bit mono, so a decoded chunk is the
// file's own samples.
class Decoder {
public:
    Decoder() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0 &&
              Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
    }
    ~Decoder() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ::unsetenv("SDL_AUDIODRIVER");
    }
    bool ok() const { return ok_; }

    std::vector<std::int16_t> decode(const std::string& path) const {
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) return {};
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        std::vector<std::int16_t> out(samples, samples + chunk->alen / sizeof(std::int16_t));
        Mix_FreeChunk(chunk);
        return out;
    }

private:
    bool ok_ = false;
};

// The pitch of samples [from, to) in Hz, from the span between its first and last rising zero
// crossing (interpolated); 0 when it holds fewer than two.
double pitch(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            const double at = static_cast<double>(i - 1) + static_cast<double>(-s[i - 1]) / (s[i] - s[i - 1]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * kRate / (last - first);
}

TEST(PlaceholderSounds, EveryTableFileIsAnAudibleToneSequenceOfItsOwn) {
    struct File {
        std::string name;
        int notes;
        double noteSeconds;
    };
    std::vector<File> files;
    for (int id = E_BGM_PROLOGUE; AudioManager::getBGMFilename(id) != nullptr; ++id)
        files.push_back({AudioManager::getBGMFilename(id), 8, 0.25});
    for (int id = E_SE_OK; AudioManager::getSEFilename(id) != nullptr; ++id)
        files.push_back({AudioManager::getSEFilename(id), 2, 0.1});
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(AudioManager::getBGMFilename(E_BGM_NONE), nullptr);

    Decoder decoder;
    ASSERT_TRUE(decoder.ok()) << Mix_GetError();
    std::map<std::vector<int>, std::string> melodies;
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const std::vector<std::int16_t> samples = decoder.decode(std::string(ZORVI_TEST_ASSET_DIR) + file.name);
        ASSERT_FALSE(samples.empty()) << Mix_GetError();
        const std::size_t note = static_cast<std::size_t>(file.noteSeconds * kRate);
        // The decoder may keep the encoder's lead-in, so the length is checked to a frame.
        EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(note * file.notes), 2 * 1152 + 576);

        std::vector<int> semitones;
        for (int n = 0; n < file.notes; ++n) {
            // The middle of each note: clear of the fades and of a lead-in.
            const std::size_t from = n * note + note * 3 / 10, to = n * note + note * 7 / 10;
            int peak = 0;
            for (std::size_t i = from; i < to && i < samples.size(); ++i)
                peak = std::max(peak, std::abs(int{samples[i]}));
            EXPECT_GT(peak, 32767 / 5) << "note " << n << " is too quiet";
            const double hz = pitch(samples, from, to);
            EXPECT_GT(hz, 200.0) << "note " << n;
            EXPECT_LT(hz, 2000.0) << "note " << n;
            const double semitone = 12 * std::log2(hz / 220.0);
            EXPECT_NEAR(semitone, std::round(semitone), 0.2)
                << "note " << n << " is not on a semitone: " << hz << " Hz";
            semitones.push_back(static_cast<int>(std::lround(semitone)));
        }
        const auto added = melodies.emplace(semitones, file.name);
        EXPECT_TRUE(added.second) << "plays the same notes as " << added.first->second;
    }
}

}  // namespace
