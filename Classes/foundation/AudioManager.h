#pragma once
// The game's one door to the engine's audio: a looping background music chosen from a fixed
// table, the two interface sound effects, one voice clip at a time, and the music and effect
// volumes as four steps (mute, 1, 2, max) kept in the settings store as "%f" texts.
//
// The Java side pauses, resumes, stops and restarts the music from its own threads, so every
// operation holds the manager's lock: a Java-thread call never interleaves with the
// rendering thread's.
#include <mutex>
#include <string>

enum _e_bgm_ {
    E_BGM_NONE = -1,
    E_BGM_PROLOGUE = 0,
    E_BGM_TOP_SCENE = 1,
    E_BGM_STORY_TEPPEI = 2,
    E_BGM_STORY_TAKERU = 3,
    E_BGM_STORY_REI = 4,
    E_BGM_STORY_NAOMI = 5,
    E_BGM_EVENT_SCENE = 6,
};

enum _e_se_ {
    E_SE_OK = 0,
    E_SE_CANCEL = 1,
};

class AudioManager {
public:
    static constexpr float VOLUME_MUTE = 0.0f;
    static constexpr float VOLUME_1 = 0.33f;
    static constexpr float VOLUME_2 = 0.66f;
    static constexpr float VOLUME_MAX = 1.0f;

    // First call: creates the manager and applies both stored volumes to the audio engine.
    static AudioManager* getInstance();

    // Starts the track of `id`, looped, unless it is already the current one (even paused).
    // E_BGM_NONE stops the music.
    void playBGM(_e_bgm_ id);
    // Stops the music, paused music too (its data stays loaded); no music is current
    // afterwards, and a resumeBGM then starts nothing.
    void stopBGM();
    void pauseBGM();
    void resumeBGM();
    _e_bgm_ getBGM() const;

    void playSE(_e_se_ id);

    // One voice clip at a time: a new one stops the one before.
    void playVoice(const std::string& file);
    void stopVoice();

    // The stored volumes ("bgm_volume", "se_volume"; default "1.0").
    float getVolumeBGM() const;
    float getVolumeSE() const;
    // Values above 1 are taken as 1; applied to the engine and stored.
    void setVolumeBGM(float volume);
    void setVolumeSE(float volume);

    // Volume to step 0-3: only the four step values (and anything above 1) give a step
    // above 0. Step to volume: at most 0 is mute, 3 and above is max.
    static int getVolumeInt(float volume);
    static float getVolume(int step);

    // One step up or down; at the end of the range `wrap` goes round to the other end.
    void incrementVolumeBGM(bool wrap);
    void decrementVolumeBGM(bool wrap);
    void incrementVolumeSE(bool wrap);
    void decrementVolumeSE(bool wrap);

    // The volume icon of the stored step.
    const char* getBGMVolumeFilename() const;
    const char* getSEVolumeFilename() const;

    // The files of the tables: null for E_BGM_NONE and for ids outside the tables.
    static const char* getBGMFilename(int id);
    static const char* getSEFilename(int id);

private:
    AudioManager() = default;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    static AudioManager* m_instance;

    int m_currentBGM = E_BGM_NONE;
    unsigned int m_voiceId = 0;
    mutable std::mutex m_mutex;
};
