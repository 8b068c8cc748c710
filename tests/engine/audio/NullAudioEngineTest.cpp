#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

struct MusicCase {
    const char* name;
    std::function<void(AudioEngine&)> steps;
    bool playing;
    bool paused;
    std::string loaded;
};

}  // namespace

TEST(NullAudioEngine, MusicStateTable) {
    const MusicCase cases[] = {
        {"play", [](AudioEngine& a) { a.playBackgroundMusic("bgm.mp3"); }, true, false, "bgm.mp3"},
        {"pause counts as not playing",
         [](AudioEngine& a) { a.playBackgroundMusic("bgm.mp3"); a.pauseBackgroundMusic(); },
         false, true, "bgm.mp3"},
        {"resume after pause",
         [](AudioEngine& a) {
             a.playBackgroundMusic("bgm.mp3");
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         true, false, "bgm.mp3"},
        {"resume never starts stopped music",
         [](AudioEngine& a) {
             a.playBackgroundMusic("bgm.mp3");
             a.stopBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         false, false, "bgm.mp3"},
        {"pause of stopped music does nothing, so resume starts nothing",
         [](AudioEngine& a) { a.pauseBackgroundMusic(); a.resumeBackgroundMusic(); }, false, false, ""},
        {"stop of paused music is a stop",
         [](AudioEngine& a) {
             a.playBackgroundMusic("bgm.mp3");
             a.pauseBackgroundMusic();
             a.stopBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         false, false, "bgm.mp3"},
        {"stop keeps the data by default",
         [](AudioEngine& a) { a.playBackgroundMusic("bgm.mp3"); a.stopBackgroundMusic(); }, false, false,
         "bgm.mp3"},
        {"stop with release drops it",
         [](AudioEngine& a) { a.playBackgroundMusic("bgm.mp3"); a.stopBackgroundMusic(true); }, false,
         false, ""},
        {"a second track replaces the first",
         [](AudioEngine& a) { a.playBackgroundMusic("a.mp3"); a.playBackgroundMusic("b.mp3", false); },
         true, false, "b.mp3"},
        {"play while paused plays",
         [](AudioEngine& a) {
             a.playBackgroundMusic("a.mp3");
             a.pauseBackgroundMusic();
             a.playBackgroundMusic("a.mp3");
         },
         true, false, "a.mp3"},
        {"an empty name changes nothing",
         [](AudioEngine& a) {
             a.playBackgroundMusic("a.mp3");
             a.pauseBackgroundMusic();
             a.playBackgroundMusic("");
         },
         false, true, "a.mp3"},
    };
    for (const auto& c : cases) {
        NullAudioEngine audio;
        c.steps(audio);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), c.playing) << c.name;
        EXPECT_EQ(audio.isBackgroundMusicPaused(), c.paused) << c.name;
        EXPECT_EQ(audio.getLoadedBackgroundMusic(), c.loaded) << c.name;
    }
}

TEST(NullAudioEngine, LoopFlagAndEmptyNameLogged) {
    NullAudioEngine audio;
    audio.playBackgroundMusic("a.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicLooping());
    audio.playBackgroundMusic("b.mp3", false);
    EXPECT_FALSE(audio.isBackgroundMusicLooping());

    LogCapture logs;
    audio.playBackgroundMusic("");
    EXPECT_EQ(audio.playEffect(""), 0u);
    EXPECT_TRUE(logs.contains("NullAudioEngine::playBackgroundMusic: no file name"));
    EXPECT_TRUE(logs.contains("NullAudioEngine::playEffect: no file name"));
}

TEST(NullAudioEngine, VolumesClampedTable) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float asked;
        float stored;
    } cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.33f, 0.33f},
        {-0.2f, 0.0f}, {1.5f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f},
    };
    for (const auto& c : cases) {
        NullAudioEngine audio;
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.stored) << c.asked;
    }

    NullAudioEngine audio;
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    audio.setBackgroundMusicVolume(0.66f);
    audio.setEffectsVolume(0.33f);
    LogCapture logs;
    audio.setBackgroundMusicVolume(std::nanf(""));
    audio.setEffectsVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.66f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.33f);
    EXPECT_TRUE(logs.contains("volume is not a number"));
}

TEST(NullAudioEngine, EffectIdsStartAtOneAndAreNeverReused) {
    NullAudioEngine audio;
    EXPECT_EQ(audio.playEffect("Sound/se_ok.mp3"), 1u);
    EXPECT_EQ(audio.playEffect("Sound/se_cancel.mp3"), 2u);
    audio.stopEffect(2);
    EXPECT_EQ(audio.playEffect(""), 0u);
    EXPECT_EQ(audio.playEffect("Sound/se_ok.mp3"), 3u);
    audio.reset();
    EXPECT_EQ(audio.playEffect("Sound/se_ok.mp3"), 1u);
}

TEST(NullAudioEngine, RecordsEveryCallAsAsked) {
    NullAudioEngine audio;
    audio.playBackgroundMusic("Sound/bgm_prologue.mp3");
    audio.setBackgroundMusicVolume(1.5f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("Sound/bgm_top.mp3", false);
    audio.stopBackgroundMusic(true);
    const unsigned int id = audio.playEffect("Sound/se_ok.mp3");
    audio.stopEffect(id);
    audio.setEffectsVolume(0.33f);
    (void)audio.isBackgroundMusicPlaying();  // queries are not recorded
    (void)audio.getEffectsVolume();
    const std::vector<std::string> expected = {
        "playBackgroundMusic Sound/bgm_prologue.mp3 loop=1",
        "setBackgroundMusicVolume 1.5",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "stopBackgroundMusic releaseData=0",
        "playBackgroundMusic Sound/bgm_top.mp3 loop=0",
        "stopBackgroundMusic releaseData=1",
        "playEffect Sound/se_ok.mp3 id=1",
        "stopEffect 1",
        "setEffectsVolume 0.33",
    };
    EXPECT_EQ(audio.getRecordedCalls(), expected);
    audio.clearRecordedCalls();
    EXPECT_TRUE(audio.getRecordedCalls().empty());
}

TEST(NullAudioEngine, RecordKeepsTheMostRecentCalls) {
    NullAudioEngine audio;
    const std::size_t extra = 3;
    for (std::size_t i = 0; i < NullAudioEngine::kMaxRecordedCalls + extra; ++i)
        audio.playEffect("e.mp3");
    const auto calls = audio.getRecordedCalls();
    ASSERT_EQ(calls.size(), NullAudioEngine::kMaxRecordedCalls);
    EXPECT_EQ(calls.front(), "playEffect e.mp3 id=" + std::to_string(extra + 1));
    EXPECT_EQ(calls.back(), "playEffect e.mp3 id=" + std::to_string(NullAudioEngine::kMaxRecordedCalls + extra));
}

TEST(NullAudioEngine, SingletonIsTheNullBackendAndSafeAcrossThreads) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_EQ(audio, AudioEngine::getInstance());
    auto* null = dynamic_cast<NullAudioEngine*>(audio);
    ASSERT_NE(null, nullptr);
    null->reset();

    // The Java side pauses and resumes while the render thread plays and asks.
    audio->playBackgroundMusic("bgm.mp3");
    std::thread java([audio] {
        for (int i = 0; i < 200; ++i) {
            audio->pauseBackgroundMusic();
            audio->resumeBackgroundMusic();
        }
    });
    for (int i = 0; i < 200; ++i) {
        (void)audio->isBackgroundMusicPlaying();
        audio->setEffectsVolume(0.5f);
        audio->playEffect("se.mp3");
    }
    java.join();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->playEffect("se.mp3"), 201u);
    null->reset();
}
