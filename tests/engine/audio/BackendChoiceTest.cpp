// AudioEngine::chooseBackend picks the process's backend once; each case runs in a process
// of its own (a death-test child) so that its choice is the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/DiskAudio.h"

using namespace zorvi;

namespace {

// Runs `scenario` in a fresh process; its failed expectations fail the test.
template <typename Scenario>
void inFreshProcess(Scenario scenario) {
    // In this style the child starts the test program anew and runs up to the death test, rather
    // than going on from a fork of the parent, so it holds no backend chosen earlier.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A failed expectation in the child is not seen by the parent, so it is carried over as exit
    // code 1. A fatal check only leaves `scenario`, and the exit line still runs. `_Exit` skips
    // static destructors.
    EXPECT_EXIT(
        {
            scenario();
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ChooseBackend, WithoutACallTheNullBackendIsHandedOut) {
    inFreshProcess([] {
        EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
        LogCapture logs;
        // False means that the null backend is in use. The handed-out engine stays, although this
        // call did not ask for mute.
        EXPECT_FALSE(AudioEngine::chooseBackend(false));
        EXPECT_TRUE(logs.contains("AudioEngine::chooseBackend: a backend is already in use"));
        EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    });
}

TEST(ChooseBackend, MuteForcesTheNullBackendEvenWithADevice) {
    inFreshProcess([] {
        zorvi::testing::DiskAudio device;
        LogCapture logs;
        EXPECT_FALSE(AudioEngine::chooseBackend(true));
        // Mute was asked for, so it is not logged as a problem.
        EXPECT_TRUE(logs.lines().empty());
        EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    });
}

TEST(ChooseBackend, AnOpenDeviceGivesSdlAndTheChoiceThenStays) {
    inFreshProcess([] {
        zorvi::testing::DiskAudio device;
        ASSERT_TRUE(device.ok());
        // A first pick can be changed while nothing has been handed out.
        EXPECT_FALSE(AudioEngine::chooseBackend(true));
        EXPECT_TRUE(AudioEngine::chooseBackend(false));
        AudioEngine* chosen = AudioEngine::getInstance();
        EXPECT_NE(dynamic_cast<SdlAudioEngine*>(chosen), nullptr);
        LogCapture logs;
        // The result tells which backend is in use, not whether the request was met: mute is
        // refused here and the answer is still true for SDL.
        EXPECT_TRUE(AudioEngine::chooseBackend(true));
        EXPECT_TRUE(logs.contains("AudioEngine::chooseBackend: a backend is already in use"));
        EXPECT_EQ(AudioEngine::getInstance(), chosen);
    });
}

TEST(ChooseBackend, NoDeviceFallsBackToNullWithOneLogLine) {
    inFreshProcess([] {
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        LogCapture logs;
        EXPECT_FALSE(AudioEngine::chooseBackend(false));
        // Exactly one line, checked in two pieces because the text between the brackets is the
        // reason and may vary.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains("AudioEngine::chooseBackend: no audio device ("));
        EXPECT_TRUE(logs.contains("); sound is off"));
        EXPECT_NE(dynamic_cast<NullAudioEngine*>(AudioEngine::getInstance()), nullptr);
    });
}

}  // namespace
