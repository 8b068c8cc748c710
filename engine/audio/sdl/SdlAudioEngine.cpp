/*
 * Drives SDL_mixer. Opening starts the audio subsystem, the MP3 decoder and the device in that
 * order, and the destructor takes them down in reverse. Music is a single stream whose state is
 * kept here and corrected against the mixer when a track may have run out. Effects are cached
 * chunks played on mixer channels, with a table beside them giving the effect id of each channel.
 * The engine's mutex guards all of this and the private helpers expect it to be held; a separate
 * process-wide mutex covers opening and closing.
 */
#include "engine/audio/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace zorvi {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSamples = 1024;  // about 23 ms per mix: short enough for effects to feel immediate

// SDL_mixer's state is process-wide: one engine at a time.
std::mutex g_openMutex;
// Guarded by g_openMutex; set only once open has fully succeeded.
bool g_open = false;

// Expects a volume already clamped by storeVolume. With MIX_MAX_VOLUME at 128, 0.5 gives 64 and
// 0.33 gives 42.24, rounded to 42.
int toMixer(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

std::unique_ptr<SdlAudioEngine> refuse(std::string* error, const std::string& why) {
    if (error != nullptr) *error = why;
    return nullptr;
}

std::string resolve(const std::string& file) {
    return FileUtils::getInstance()->fullPathForFilename(file);
}

}  // namespace

std::unique_ptr<SdlAudioEngine> SdlAudioEngine::open(std::string* error) {
    std::lock_guard<std::mutex> lock(g_openMutex);
    // Checked before any SDL call, so a refused second open leaves the running engine's output
    // untouched.
    if (g_open) return refuse(error, "another SdlAudioEngine is open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return refuse(error, std::string("SDL audio: ") + SDL_GetError());
    // Mix_Init returns the set of decoders that are ready, so the MP3 bit is tested rather than
    // the whole value.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::string why = std::string("no MP3 decoder: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return refuse(error, why);
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSamples) != 0) {
        // The message is copied before the clean-up calls, which could replace SDL's error text.
        // Each failure path undoes just the steps that had succeeded.
        std::string why = std::string("cannot open the audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return refuse(error, why);
    }
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine);
    // Sized by the count the mixer reports, so a channel number can index the table directly.
    engine->channelIds_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    // Must follow the channel allocation, because -1 reaches only channels that exist. Both mixer
    // volumes now match the members' starting value of 1.
    Mix_Volume(-1, MIX_MAX_VOLUME);
    g_open = true;
    return engine;
}

SdlAudioEngine::~SdlAudioEngine() {
    // Held to the end, so another open cannot begin while the output is half closed.
    std::lock_guard<std::mutex> openLock(g_openMutex);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Channels are halted and chunks and music freed while the mixer is still open.
        Mix_HaltChannel(-1);
        for (auto& entry : chunks_) Mix_FreeChunk(entry.second);
        chunks_.clear();
        releaseMusic();
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file.empty()) {
        log("SdlAudioEngine::playBackgroundMusic: no file name; music left as it was");
        return;
    }
    // Compares the name as it was asked for, not the resolved path. A match skips the load but
    // still starts the track again below.
    if (music_ == nullptr || file != loadedMusic_) {
        // The new track is loaded before the old one is released, so a failed load leaves the old
        // one playing.
        Mix_Music* fresh = Mix_LoadMUS(resolve(file).c_str());
        if (fresh == nullptr) {
            log("SdlAudioEngine::playBackgroundMusic: cannot load %s (%s); music left as it was", file.c_str(),
                Mix_GetError());
            return;
        }
        releaseMusic();
        music_ = fresh;
        loadedMusic_ = file;
    }
    // Set after releaseMusic, which clears the flag.
    looping_ = loop;
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        log("SdlAudioEngine::playBackgroundMusic: cannot play %s (%s)", file.c_str(), Mix_GetError());
        // The track stays loaded, so another attempt with the same name needs no new load.
        musicState_ = MusicState::Stopped;
        return;
    }
    Mix_ResumeMusic();  // a track played while another was paused must not start paused
    musicState_ = MusicState::Playing;
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    Mix_HaltMusic();  // paused music too: nothing may resume after a stop
    musicState_ = MusicState::Stopped;
    if (releaseData) releaseMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // A track played once may have ended while the state still says Playing; without this it would
    // be marked Paused and reported so.
    noteFinishedMusic();
    if (musicState_ != MusicState::Playing) return;
    Mix_PauseMusic();
    musicState_ = MusicState::Paused;
}

void SdlAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (musicState_ != MusicState::Paused) return;
    Mix_ResumeMusic();
    musicState_ = MusicState::Playing;
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    noteFinishedMusic();
    return musicState_ == MusicState::Playing;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The mixer gets the stored, clamped value: a request for 1.5 is stored as 1 and sent as 128.
    if (storeVolume(volume, musicVolume_, "SdlAudioEngine::setBackgroundMusicVolume"))
        Mix_VolumeMusic(toMixer(musicVolume_));
}

float SdlAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

unsigned int SdlAudioEngine::playEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file.empty()) {
        log("SdlAudioEngine::playEffect: no file name; no effect played");
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(file);
    if (chunk == nullptr) return 0;
    // -1 asks for a free channel; a negative result means the chunk did not start.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    // Doubles the channels and tries again, from 16 to 32, 64, 128 and at last 256. Ids of effects
    // already sounding keep their slots, and new slots start at 0.
    while (channel < 0 && static_cast<int>(channelIds_.size()) < kMaxChannels) {
        const int wanted = std::min(static_cast<int>(channelIds_.size()) * 2, kMaxChannels);
        channelIds_.resize(static_cast<std::size_t>(Mix_AllocateChannels(wanted)), 0);
        Mix_Volume(-1, toMixer(effectsVolume_));  // new channels start at full volume
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0) {
        log("SdlAudioEngine::playEffect: %s not played (%s)", file.c_str(), Mix_GetError());
        return 0;
    }
    const unsigned int id = takeEffectId(nextEffectId_);
    // Overwrites the id of whatever finished on this channel. If effect 3 ended on channel 0 and
    // effect 9 now takes it, stopping 3 finds nothing and 9 plays on.
    channelIds_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudioEngine::stopEffect(unsigned int effectId) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int channel = channelOf(effectId);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelIds_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (storeVolume(volume, effectsVolume_, "SdlAudioEngine::setEffectsVolume"))
        Mix_Volume(-1, toMixer(effectsVolume_));
}

float SdlAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

bool SdlAudioEngine::isBackgroundMusicPaused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicState_ == MusicState::Paused;
}

std::string SdlAudioEngine::getLoadedBackgroundMusic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedMusic_;
}

bool SdlAudioEngine::isBackgroundMusicLooping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return looping_;
}

bool SdlAudioEngine::isEffectPlaying(unsigned int effectId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return channelOf(effectId) >= 0;
}

int SdlAudioEngine::getMixerMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A volume of -1 asks the mixer for its value without changing it.
    return Mix_VolumeMusic(-1);
}

int SdlAudioEngine::getMixerEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reads the average over the channels, which equals each one's volume because they are all set
    // together.
    return Mix_Volume(-1, -1);
}

// Called from const queries, which is why musicState_ is mutable. A paused track is left alone.
void SdlAudioEngine::noteFinishedMusic() const {
    if (musicState_ == MusicState::Playing && Mix_PlayingMusic() == 0) musicState_ = MusicState::Stopped;
}

// Leaves musicState_ to the caller: stopping sets it beforehand, playing sets it afterwards. With
// no track loaded it only clears the fields.
void SdlAudioEngine::releaseMusic() {
    if (music_ != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    loadedMusic_.clear();
    looping_ = false;
}

// The cache key is the resolved path, so two names that lead to the same file share one chunk. A
// failed load is not remembered, so the next request tries again.
Mix_Chunk* SdlAudioEngine::chunkFor(const std::string& file) {
    const std::string path = resolve(file);
    const auto found = chunks_.find(path);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        log("SdlAudioEngine::playEffect: cannot load %s (%s); no effect played", file.c_str(), Mix_GetError());
        return nullptr;
    }
    // Sounding chunks stay because their channels still read the samples. The new chunk joins
    // after the sweep, so it cannot be swept itself: with 32 cached and 3 sounding, 4 remain.
    if (chunks_.size() >= kMaxCachedEffects) {
        for (auto it = chunks_.begin(); it != chunks_.end();) {
            if (chunkSounding(it->second)) {
                ++it;
            } else {
                Mix_FreeChunk(it->second);
                it = chunks_.erase(it);
            }
        }
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

bool SdlAudioEngine::chunkSounding(const Mix_Chunk* chunk) const {
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        const int which = static_cast<int>(channel);
        // The mixer still reports a channel's last chunk after it has finished, so the channel
        // must also be playing.
        if (Mix_Playing(which) != 0 && Mix_GetChunk(which) == chunk) return true;
    }
    return false;
}

int SdlAudioEngine::channelOf(unsigned int effectId) const {
    // 0 marks a slot without an effect, so it must not be searched for.
    if (effectId == 0) return -1;
    for (std::size_t channel = 0; channel < channelIds_.size(); ++channel) {
        if (channelIds_[channel] != effectId) continue;
        // A slot keeps its id after the effect ends, so the mixer decides whether it still counts.
        return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
    }
    return -1;
}

}  // namespace zorvi
