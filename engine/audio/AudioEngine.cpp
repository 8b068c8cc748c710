#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>

#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"

namespace zorvi {
namespace {

// Neither is ever destroyed once handed out: the Java side may still pause music while the
// process exits.
std::mutex g_choiceMutex;
AudioEngine* g_chosen = nullptr;              // picked by chooseBackend, not yet handed out
std::atomic<AudioEngine*> g_instance{nullptr};  // handed out by getInstance; fixed from then on

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (AudioEngine* instance = g_instance.load(std::memory_order_acquire)) return instance;
    std::lock_guard<std::mutex> lock(g_choiceMutex);
    if (g_instance.load(std::memory_order_relaxed) == nullptr) {
        if (g_chosen == nullptr) g_chosen = new NullAudioEngine;
        g_instance.store(g_chosen, std::memory_order_release);
    }
    return g_instance.load(std::memory_order_relaxed);
}

bool AudioEngine::chooseBackend(bool mute) {
    std::lock_guard<std::mutex> lock(g_choiceMutex);
    if (AudioEngine* current = g_instance.load(std::memory_order_relaxed)) {
        log("AudioEngine::chooseBackend: a backend is already in use; it stays");
        return dynamic_cast<SdlAudioEngine*>(current) != nullptr;
    }
    // A backend picked before but never handed out goes first: SDL has one output.
    delete g_chosen;
    g_chosen = nullptr;
    std::unique_ptr<AudioEngine> next;
    if (!mute) {
        std::string error;
        next = SdlAudioEngine::open(&error);
        if (!next) log("AudioEngine::chooseBackend: no audio device (%s); sound is off", error.c_str());
    }
    const bool sdl = next != nullptr;
    if (!next) next = std::make_unique<NullAudioEngine>();
    g_chosen = next.release();
    return sdl;
}

bool AudioEngine::storeVolume(float volume, float& target, const char* who) {
    if (std::isnan(volume)) {
        log("%s: volume is not a number; kept %g", who, static_cast<double>(target));
        return false;
    }
    target = std::clamp(volume, 0.0f, 1.0f);
    return true;
}

unsigned int AudioEngine::takeEffectId(unsigned int& counter) {
    const unsigned int id = counter++;
    if (counter == 0) counter = 1;
    return id;
}

}  // namespace zorvi
