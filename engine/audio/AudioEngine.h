#pragma once
// The engine's sound: one background music track and any number of short effects.
//
// Rules every backend keeps:
// - Music is playing, paused or stopped. `isBackgroundMusicPlaying` is true only while it
//   plays: paused music counts as not playing. Pause acts only on playing music, resume
//   only on paused music; otherwise both do nothing.
// - `stopBackgroundMusic(false)` keeps the track's data loaded for a later play; true
//   releases it.
// - Volumes are clamped to 0-1 when set; a value that is not a number is refused with a
//   log line and the volume stays as it was. Both volumes start at 1.
// - `playEffect` returns the effect's id; ids start at 1 and grow with every effect
//   played. 0 is never a valid id: it is what a refused effect (empty file name) returns.
// - Every call is safe from any thread (the Java side pauses and resumes music on its own).
#include <string>

namespace zorvi {

class AudioEngine {
public:
    // The process's backend. Never null; lives until the process ends.
    static AudioEngine* getInstance();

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
};

}  // namespace zorvi
