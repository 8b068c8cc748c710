#pragma once
// What the null audio backend was asked to play, for tests of screens and popups.
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"

namespace zorvi::testing {

// The process's backend: the null one unless a test chose another.
inline NullAudioEngine* nullAudio() { return dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()); }

// The effects played so far, by file; then every recorded call is forgotten.
inline std::vector<std::string> takeEffects() {
    std::vector<std::string> out;
    for (const std::string& call : nullAudio()->getRecordedCalls()) {
        if (call.rfind("playEffect ", 0) == 0) out.push_back(call.substr(11, call.find(' ', 11) - 11));
    }
    nullAudio()->clearRecordedCalls();
    return out;
}

}  // namespace zorvi::testing
