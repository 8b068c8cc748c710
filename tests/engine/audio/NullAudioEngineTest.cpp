// The null backend's own parts: its record and the reset tests use. The rules every backend
// keeps are in AudioRulesTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"

using namespace zorvi;

// Every setting is moved off its default first, so a reset that skips one of them shows up in the
// checks below.
TEST(NullAudioEngine, ResetIsAFreshBackend) {
    NullAudioEngine audio;
    audio.playBackgroundMusic("Sound/bgm_top.mp3");
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(0.5f);
    audio.playEffect("Sound/se_ok.mp3");
    audio.reset();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getLoadedBackgroundMusic(), "");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
    EXPECT_TRUE(audio.getRecordedCalls().empty());
    // An effect was already played before the reset, so getting id 1 again shows that the
    // numbering restarts too.
    EXPECT_EQ(audio.playEffect("Sound/se_ok.mp3"), 1u);
}

// The record holds arguments as given, not as applied: 1.5 stays 1.5. Left-out arguments appear
// with their defaults, loop=1 for a play and releaseData=0 for a stop.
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

// Ids count up from 1, so they tell which calls survive. Three calls over the limit push out ids 1
// to 3: the front entry is id 4 and the back one is the limit plus 3.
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

// Holds only while nothing else in the test process has picked a backend before this test asks for
// the instance.
TEST(NullAudioEngine, WithoutAChoiceTheSingletonIsTheNullBackend) {
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_EQ(audio, AudioEngine::getInstance());
    EXPECT_NE(dynamic_cast<NullAudioEngine*>(audio), nullptr);
}
