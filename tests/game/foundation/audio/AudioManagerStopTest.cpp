// A stop ends paused music too: nothing comes back on the resume that follows.
#include <gtest/gtest.h>

#include <functional>

#include "Classes/foundation/AudioManager.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "tests/support/TempInstall.h"

namespace {

zorvi::NullAudioEngine* engine() {
    return static_cast<zorvi::NullAudioEngine*>(zorvi::AudioEngine::getInstance());
}

TEST(AudioManagerStop, NothingResumesAfterAStopOfPausedMusic) {
    zorvi::testing::TempInstall install("audio-stop", false);
    ASSERT_TRUE(install.ok());
    AudioManager* audio = AudioManager::getInstance();
    const struct {
        const char* name;
        std::function<void()> pause;
    } pauses[] = {
        {"paused by the manager (going to the background)", [audio] { audio->pauseBGM(); }},
        // The Java side's music off pauses the engine's track directly.
        {"paused in the engine", [] { zorvi::AudioEngine::getInstance()->pauseBackgroundMusic(); }},
    };
    for (const auto& c : pauses) {
        SCOPED_TRACE(c.name);
        audio->stopBGM();
        engine()->reset();
        audio->playBGM(E_BGM_STORY_REI);
        c.pause();
        ASSERT_TRUE(engine()->isBackgroundMusicPaused());

        audio->stopBGM();
        audio->resumeBGM();
        EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
        EXPECT_FALSE(engine()->isBackgroundMusicPaused());
        EXPECT_EQ(audio->getBGM(), E_BGM_NONE);

        // The data stays loaded, and asking for the track again starts it.
        EXPECT_EQ(engine()->getLoadedBackgroundMusic(), "Sound/bgm_story_rei.mp3");
        audio->playBGM(E_BGM_STORY_REI);
        EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
        EXPECT_EQ(audio->getBGM(), E_BGM_STORY_REI);
    }
    audio->stopBGM();
    engine()->reset();
}

}  // namespace
