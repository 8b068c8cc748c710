#pragma once
// The engine's sound: one background music track and any number of short effects.
//
// Rules every backend keeps:
// - Music is playing, paused or stopped. `isBackgroundMusicPlaying` is true only while it
//   plays: paused music counts as not playing. Pause acts only on playing music, resume
//   only on paused music; otherwise both do nothing. A stop stops paused music too, so a
//   later resume starts nothing.
// - `stopBackgroundMusic(false)` keeps the track's data loaded for a later play; true
//   releases it.
// - Volumes are clamped to 0-1 when set; a value that is not a number is refused with a
//   log line and the volume stays as it was. Both volumes start at 1.
// - `playEffect` returns the effect's id; ids start at 1 and grow with every effect
//   played. 0 is never a valid id: it is what a refused effect returns (an empty file name;
//   on a backend that plays sound, also a file it cannot load). Stopping an id that is
//   unknown, stopped or finished does nothing.
// - An empty music file name is refused with a log line and the music is left as it was
//   (a backend that plays sound does the same for a file it cannot load).
// - Every call is safe from any thread (the Java side pauses and resumes music on its own).
//
// Backends: null/ (no sound, records calls; the default) and sdl/ (SDL2_mixer), picked once
// per process by `chooseBackend`.
#include <string>

namespace zorvi {

class AudioEngine {
public:
    // The process's backend. Never null; lives until the process ends.
    static AudioEngine* getInstance();

    // Picks the process's backend before the first getInstance(): SDL2_mixer when `mute` is
    // false and an audio device opens, else the null backend (one log line saying why when the
    // device does not open). True when SDL was chosen. Called after getInstance() has handed out
    // a backend: logged, nothing changes, returns whether the current one is SDL's.
    static bool chooseBackend(bool mute);

    virtual ~AudioEngine() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;

    virtual unsigned int playEffect(const std::string& file) = 0;
    virtual void stopEffect(unsigned int effectId) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;

protected:
    // Clamps `volume` into `target`; a value that is not a number leaves it, with a log line
    // "<who>: volume is not a number; kept <old>". False when refused.
    static bool storeVolume(float volume, float& target, const char* who);
    // Hands out the id in `counter` and moves it on; 0 is skipped after wrap-around, so it
    // stays the refused id.
    static unsigned int takeEffectId(unsigned int& counter);
};

}  // namespace zorvi
