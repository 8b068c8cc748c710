/*
 * Plays the game's music, interface sounds and voice clips through the engine, and keeps the two
 * volumes in the settings store. Callers pass ids, which fixed tables turn into file names; the
 * manager remembers the current track and the last voice handle under its mutex, so asking again
 * for the current track changes nothing. Volumes are not cached: a read parses the stored text,
 * and an accepted write goes to the engine first and then to the store. Stepping up or down reads
 * the volume, maps it to a step 0-3, moves the step and writes the matching volume back.
 */
#include "Classes/foundation/AudioManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

// The position in the table is the track's _e_bgm_ value, 0 to 6, so a new track must take the
// same place here as in the enum.
const char* const kBGMFiles[] = {
    "Sound/bgm_prologue.mp3",    "Sound/bgm_top_scene.mp3",   "Sound/bgm_story_teppei.mp3",
    "Sound/bgm_story_takeru.mp3", "Sound/bgm_story_rei.mp3",   "Sound/bgm_story_naomi.mp3",
    "Sound/bgm_event_scene.mp3",
};

const char* const kSEFiles[] = {"Sound/se_ok.mp3", "Sound/se_cancel.mp3"};

// Indexed by volume step without a range check, which holds because getVolumeInt returns only 0 to
// 3.
const char* const kBGMIcons[] = {
    "Sound/Volume/zorviforeign_bgm_volume_mute.png",
    "Sound/Volume/zorviforeign_bgm_volume_1.png",
    "Sound/Volume/zorviforeign_bgm_volume_2.png",
    "Sound/Volume/zorviforeign_bgm_volume_max.png",
};

const char* const kSEIcons[] = {
    "Sound/Volume/zorviforeign_se_volume_mute.png",
    "Sound/Volume/zorviforeign_se_volume_1.png",
    "Sound/Volume/zorviforeign_se_volume_2.png",
    "Sound/Volume/zorviforeign_se_volume_max.png",
};

const char* const kBGMVolumeKey = "bgm_volume";
const char* const kSEVolumeKey = "se_volume";

// One channel's volume setting: the settings key and the engine's setter.
struct Channel {
    const char* key;
    // A pointer to member, called on the engine instance in storeVolume, so music and effects
    // share one load and one store routine.
    void (AudioEngine::*apply)(float);
};

const Channel kBGMChannel = {kBGMVolumeKey, &AudioEngine::setBackgroundMusicVolume};
const Channel kSEChannel = {kSEVolumeKey, &AudioEngine::setEffectsVolume};

float storedVolume(const Channel& channel) {
    std::string text = SettingsStore::getInstance()->getStringForKey(channel.key, "1.0");
    const char* begin = text.c_str();
    char* end = nullptr;
    float volume = std::strtof(begin, &end);
    // strtof leaves end at begin when the text does not start with a number. Such a text gives
    // mute, while an absent key takes the default "1.0" and gives full volume.
    if (end == begin) {
        log("AudioManager::getVolume %s is not a number: \"%s\"", channel.key, text.c_str());
        return AudioManager::VOLUME_MUTE;
    }
    return volume;
}

void storeVolume(const Channel& channel, float volume) {
    // NaN has to be caught before the clamp: a comparison with it is false, so it would pass
    // through and be stored.
    if (std::isnan(volume)) {
        log("AudioManager::setVolume %s: not a number, volume kept", channel.key);
        return;
    }
    if (volume > AudioManager::VOLUME_MAX) volume = AudioManager::VOLUME_MAX;
    (AudioEngine::getInstance()->*channel.apply)(volume);
    // "%f" keeps six decimals, so 0.33 is stored as "0.330000" and parses back to the same float.
    // getVolumeInt compares with ==, so a shorter text such as "0.3" would lose the step.
    char text[64];
    std::snprintf(text, sizeof text, "%f", volume);
    SettingsStore::getInstance()->setStringForKey(channel.key, text);
}

int nextStep(int step, bool wrap) {
    if (step >= 3) return wrap ? 0 : 3;
    return step + 1;
}

int previousStep(int step, bool wrap) {
    if (step <= 0) return wrap ? 3 : 0;
    return step - 1;
}

}  // namespace

AudioManager* AudioManager::m_instance = nullptr;

AudioManager* AudioManager::getInstance() {
    if (m_instance == nullptr) {
        m_instance = new AudioManager();
        AudioEngine* engine = AudioEngine::getInstance();
        // Apart from the setters, this is the only place that hands the volumes to the engine, so
        // the manager must be created before the first sound for the stored settings to be heard.
        engine->setBackgroundMusicVolume(m_instance->getVolumeBGM());
        engine->setEffectsVolume(m_instance->getVolumeSE());
    }
    return m_instance;
}

const char* AudioManager::getBGMFilename(int id) {
    if (id < 0 || id >= static_cast<int>(sizeof kBGMFiles / sizeof kBGMFiles[0])) return nullptr;
    return kBGMFiles[id];
}

const char* AudioManager::getSEFilename(int id) {
    if (id < 0 || id >= static_cast<int>(sizeof kSEFiles / sizeof kSEFiles[0])) return nullptr;
    return kSEFiles[id];
}

void AudioManager::playBGM(_e_bgm_ id) {
    const char* file = getBGMFilename(id);
    // The lookup gives null both for E_BGM_NONE and for an unknown id; only the unknown id is
    // refused, and E_BGM_NONE goes on to end the current track.
    if (file == nullptr && id != E_BGM_NONE) {
        log("AudioManager::playBGM unknown music %d", static_cast<int>(id));
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    AudioEngine* engine = AudioEngine::getInstance();
    if (m_currentBGM != E_BGM_NONE && m_currentBGM != id && engine->isBackgroundMusicPlaying()) {
        engine->stopBackgroundMusic(false);
    }
    if (m_currentBGM != id) {
        // The check above is skipped when no track is recorded; this one still stops music the
        // engine is playing in that case.
        if (engine->isBackgroundMusicPlaying()) engine->stopBackgroundMusic(false);
        if (file != nullptr) engine->playBackgroundMusic(file, true);
    }
    m_currentBGM = id;
}

void AudioManager::stopBGM() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Paused music counts as not playing, yet it must stop too: a later resumeBGM (the
    // return to the foreground) would otherwise bring back a track that is no longer current.
    AudioEngine::getInstance()->stopBackgroundMusic(false);
    m_currentBGM = E_BGM_NONE;
}

void AudioManager::pauseBGM() {
    std::lock_guard<std::mutex> lock(m_mutex);
    AudioEngine* engine = AudioEngine::getInstance();
    if (engine->isBackgroundMusicPlaying()) engine->pauseBackgroundMusic();
}

void AudioManager::resumeBGM() {
    std::lock_guard<std::mutex> lock(m_mutex);
    AudioEngine* engine = AudioEngine::getInstance();
    bool playing = engine->isBackgroundMusicPlaying();
    log("AudioManager::resumeBGM() isPlaying=%d", playing ? 1 : 0);
    if (!playing) engine->resumeBackgroundMusic();
}

_e_bgm_ AudioManager::getBGM() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<_e_bgm_>(m_currentBGM);
}

void AudioManager::playSE(_e_se_ id) {
    const char* file = getSEFilename(id);
    if (file == nullptr) {
        log("AudioManager::playSE unknown sound effect %d", static_cast<int>(id));
        return;
    }
    AudioEngine::getInstance()->playEffect(file);
}

void AudioManager::playVoice(const std::string& file) {
    std::lock_guard<std::mutex> lock(m_mutex);
    AudioEngine* engine = AudioEngine::getInstance();
    // 0 stands for no clip. The old handle is stopped before it is overwritten, because afterwards
    // stopVoice could no longer reach that clip.
    if (m_voiceId > 0) {
        engine->stopEffect(m_voiceId);
        m_voiceId = 0;
    }
    m_voiceId = engine->playEffect(file);
}

void AudioManager::stopVoice() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_voiceId >= 1) {
        AudioEngine::getInstance()->stopEffect(m_voiceId);
        m_voiceId = 0;
    }
}

float AudioManager::getVolumeBGM() const {
    return storedVolume(kBGMChannel);
}

float AudioManager::getVolumeSE() const {
    return storedVolume(kSEChannel);
}

void AudioManager::setVolumeBGM(float volume) {
    storeVolume(kBGMChannel, volume);
}

void AudioManager::setVolumeSE(float volume) {
    storeVolume(kSEChannel, volume);
}

int AudioManager::getVolumeInt(float volume) {
    if (volume < 0.0f) return 0;
    if (volume > 1.0f) return 3;
    // The matches are exact, so 0.5 falls through to step 0, and an increment from there goes to
    // VOLUME_1.
    if (volume == VOLUME_1) return 1;
    if (volume == VOLUME_2) return 2;
    if (volume == VOLUME_MAX) return 3;
    return 0;
}

float AudioManager::getVolume(int step) {
    if (step <= 0) return VOLUME_MUTE;
    if (step == 1) return VOLUME_1;
    if (step == 2) return VOLUME_2;
    return VOLUME_MAX;
}

void AudioManager::incrementVolumeBGM(bool wrap) {
    // With "0.660000" stored, the step goes from 2 to 3 and 1.0 is written; a further call with
    // wrap gives step 0 and mute, without wrap it stays at 3.
    setVolumeBGM(getVolume(nextStep(getVolumeInt(getVolumeBGM()), wrap)));
}

void AudioManager::decrementVolumeBGM(bool wrap) {
    setVolumeBGM(getVolume(previousStep(getVolumeInt(getVolumeBGM()), wrap)));
}

void AudioManager::incrementVolumeSE(bool wrap) {
    setVolumeSE(getVolume(nextStep(getVolumeInt(getVolumeSE()), wrap)));
}

void AudioManager::decrementVolumeSE(bool wrap) {
    setVolumeSE(getVolume(previousStep(getVolumeInt(getVolumeSE()), wrap)));
}

const char* AudioManager::getBGMVolumeFilename() const {
    return kBGMIcons[getVolumeInt(getVolumeBGM())];
}

const char* AudioManager::getSEVolumeFilename() const {
    return kSEIcons[getVolumeInt(getVolumeSE())];
}
