#pragma once
// The backend that plays sound, on SDL2_mixer. It keeps the rules of AudioEngine.h.
//
// Music is one Mix_Music streamed from its file (MP3), looped "forever" (SDL_mixer's -1) or
// played once; a track that ends on its own counts as stopped. A stop without release keeps
// the Mix_Music, so playing the same file again needs no new load.
//
// Effects are chunks decoded once per file and kept (at most kMaxCachedEffects; beyond that
// the ones not sounding are freed) and played on the mixer's channels. The engine's ids map
// to channels: an id is known while its channel plays it; a stopped or finished id is
// forgotten, so stopping it never cuts a later effect on the same channel. Channels grow
// when all are busy, up to kMaxChannels; past that an effect is refused (id 0, logged).
//
// Volumes 0-1 map to the mixer's 0-128 (rounded): music through Mix_VolumeMusic, effects
// on every channel.
//
// File names are looked up through FileUtils. Loading happens in the calling thread: a
// music change opens the file and reads its first frame; an effect decodes its file the
// first time (bench/audio_bench measures both for the game's files).
//
// SDL_mixer has one output per process, so one SdlAudioEngine can be open at a time. No
// mixer callback is used: the audio thread never takes this engine's lock, so a call that
// holds it while SDL takes the audio lock cannot deadlock.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace zorvi {

class SdlAudioEngine : public AudioEngine {
public:
    static constexpr std::size_t kMaxCachedEffects = 32;
    static constexpr int kFirstChannels = 16;
    static constexpr int kMaxChannels = 256;

    // Opens the default audio output (SDL's audio subsystem, as SDL_AUDIODRIVER picks it)
    // at 44.1 kHz stereo. Null, with *error set when given, when no device opens, MP3 cannot
    // be decoded, or another SdlAudioEngine is open.
    static std::unique_ptr<SdlAudioEngine> open(std::string* error = nullptr);
    // Stops everything and closes the output.
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    unsigned int playEffect(const std::string& file) override;
    void stopEffect(unsigned int effectId) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;

    // The state NullAudioEngine shows too, for tests and the host.
    bool isBackgroundMusicPaused() const;
    // The track whose data is loaded ("" when none), as it was asked for.
    std::string getLoadedBackgroundMusic() const;
    bool isBackgroundMusicLooping() const;
    // True while the effect of `effectId` sounds.
    bool isEffectPlaying(unsigned int effectId) const;
    // The mixer's volumes, 0-128.
    int getMixerMusicVolume() const;
    int getMixerEffectsVolume() const;

private:
    enum class MusicState { Stopped, Playing, Paused };

    SdlAudioEngine() = default;

    // A track played once that has ended becomes stopped.
    void noteFinishedMusic() const;
    void releaseMusic();
    // The cached chunk of `path`, decoded when first asked; null (logged) when it cannot be.
    Mix_Chunk* chunkFor(const std::string& path);
    bool chunkSounding(const Mix_Chunk* chunk) const;
    // The channel whose effect is `effectId`, or -1 when none sounds it.
    int channelOf(unsigned int effectId) const;

    mutable std::mutex mutex_;
    mutable MusicState musicState_ = MusicState::Stopped;
    _Mix_Music* music_ = nullptr;
    std::string loadedMusic_;
    bool looping_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    // The effect id each channel was last given (0: none).
    std::vector<unsigned int> channelIds_;
};

}  // namespace zorvi
