#pragma once
// The headless backend: it makes no sound but keeps the state the SDL backend does
// (AudioEngine.h) and records every call it is asked to make, for tests and the host.
//
// Headless there is no track length: a track played without looping stays "playing"
// until it is stopped or paused, and effects never end on their own.
//
// The record holds the most recent calls (at most kMaxRecordedCalls; older ones drop off
// so that a long host run stays bounded), one text per call, for example
//   "playBackgroundMusic Sound/bgm_prologue.mp3 loop=1"
//   "stopBackgroundMusic releaseData=0"
//   "pauseBackgroundMusic", "resumeBackgroundMusic"
//   "setBackgroundMusicVolume 1.5"  (the value asked for, before clamping)
//   "playEffect Sound/se_ok.mp3 id=1", "stopEffect 1", "setEffectsVolume 0.33"
// Queries (is playing, get volume) are not recorded.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace zorvi {

class NullAudioEngine : public AudioEngine {
public:
    static constexpr std::size_t kMaxRecordedCalls = 10000;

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

    // State beyond AudioEngine's interface (SdlAudioEngine shows it too); tests and the host
    // read it.
    bool isBackgroundMusicPaused() const;
    // The track whose data is loaded ("" when none): kept by a stop without release.
    std::string getLoadedBackgroundMusic() const;
    bool isBackgroundMusicLooping() const;

    std::vector<std::string> getRecordedCalls() const;
    void clearRecordedCalls();
    // Back to a fresh backend: nothing loaded, volumes 1, ids from 1, empty record.
    void reset();

private:
    enum class MusicState { Stopped, Playing, Paused };

    void record(std::string call);

    mutable std::mutex mutex_;
    MusicState musicState_ = MusicState::Stopped;
    std::string loadedMusic_;
    bool looping_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int nextEffectId_ = 1;
    std::deque<std::string> calls_;
};

}  // namespace zorvi
