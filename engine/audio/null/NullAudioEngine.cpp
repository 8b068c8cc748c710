/*
 * Plays nothing. Each command takes the one mutex, adds a line of text to the call list and
 * updates the play, pause or stop state and volumes that the getters read back. Refused calls are
 * recorded too, so the list shows what was asked and the getters show what came of it. The mutex
 * is not recursive, so public methods do not call one another while holding it; what they share
 * goes through record, which leaves locking to its caller.
 */
#include "engine/audio/null/NullAudioEngine.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace zorvi {
namespace {

// %g keeps six significant digits, so 0.33f is recorded as "0.33" and not with its float rounding
// tail.
std::string withFloat(const char* call, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g", call, static_cast<double>(value));
    return text;
}

}  // namespace

void NullAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    record("playBackgroundMusic " + file + (loop ? " loop=1" : " loop=0"));
    if (file.empty()) {
        log("NullAudioEngine::playBackgroundMusic: no file name; music left as it was");
        return;
    }
    // Nothing is opened, so a non-empty name is accepted whether or not the file exists, and it
    // replaces the current track even when that one is paused.
    loadedMusic_ = file;
    looping_ = loop;
    musicState_ = MusicState::Playing;
}

void NullAudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(releaseData ? "stopBackgroundMusic releaseData=1" : "stopBackgroundMusic releaseData=0");
    musicState_ = MusicState::Stopped;
    // Without release the name and loop flag outlive the stop: after playing "a.mp3" looped, both
    // still read back.
    if (releaseData) {
        loadedMusic_.clear();
        looping_ = false;
    }
}

void NullAudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("pauseBackgroundMusic");
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void NullAudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    record("resumeBackgroundMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool NullAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicState_ == MusicState::Playing;
}

void NullAudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(withFloat("setBackgroundMusicVolume", volume));
    // The result is ignored because there is no device to update; a refused value has already left
    // musicVolume_ alone.
    storeVolume(volume, musicVolume_, "NullAudioEngine::setBackgroundMusicVolume");
}

float NullAudioEngine::getBackgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

unsigned int NullAudioEngine::playEffect(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file.empty()) {
        record("playEffect  id=0");
        log("NullAudioEngine::playEffect: no file name; no effect played");
        return 0;
    }
    // Taken after the check, so a refused effect uses up no id: playing "a", "" and "b" on a fresh
    // backend returns 1, 0 and 2.
    const unsigned int id = takeEffectId(nextEffectId_);
    record("playEffect " + file + " id=" + std::to_string(id));
    return id;
}

void NullAudioEngine::stopEffect(unsigned int effectId) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Effects are not tracked here, so the id is recorded whether or not it was handed out.
    record("stopEffect " + std::to_string(effectId));
}

void NullAudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    record(withFloat("setEffectsVolume", volume));
    storeVolume(volume, effectsVolume_, "NullAudioEngine::setEffectsVolume");
}

float NullAudioEngine::getEffectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

bool NullAudioEngine::isBackgroundMusicPaused() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicState_ == MusicState::Paused;
}

std::string NullAudioEngine::getLoadedBackgroundMusic() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedMusic_;
}

bool NullAudioEngine::isBackgroundMusicLooping() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return looping_;
}

std::vector<std::string> NullAudioEngine::getRecordedCalls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Copied under the lock, oldest call first, so the caller's list stays fixed while other
    // threads keep recording.
    return {calls_.begin(), calls_.end()};
}

void NullAudioEngine::clearRecordedCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.clear();
}

void NullAudioEngine::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    musicState_ = MusicState::Stopped;
    loadedMusic_.clear();
    looping_ = false;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    // Ids handed out before a reset come round again after it.
    nextEffectId_ = 1;
    calls_.clear();
}

// The caller must hold mutex_. The oldest entry goes before the new one is added, so call 10001
// pushes out call 1 and the size never passes the limit.
void NullAudioEngine::record(std::string call) {
    if (calls_.size() == kMaxRecordedCalls) calls_.pop_front();
    calls_.push_back(std::move(call));
}

}  // namespace zorvi
