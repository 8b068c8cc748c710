#include "engine/audio/AudioEngine.h"

#include "engine/audio/null/NullAudioEngine.h"

namespace zorvi {

AudioEngine* AudioEngine::getInstance() {
    // Never destroyed: the Java side may still pause music while the process exits.
    static AudioEngine* const instance = new NullAudioEngine;
    return instance;
}

}  // namespace zorvi
