#pragma once
// Frames until something the servers or the Java stand-in answer in wall-clock time has come.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/director/Director.h"

namespace home_test {

// Runs frames of 1/60 s until `done` holds, for at most ten seconds of wall time; false when
// it never held.
inline bool framesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        zorvi::Director::getInstance()->mainLoop(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace home_test
