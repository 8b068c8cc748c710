// SDL2_mixer's backend heard through SDL's disk output: what the mixer writes follows play,
// pause, stop and the volumes; effect ids follow their channels.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/DiskAudio.h"

using namespace zorvi;

namespace {

const std::string kTrack = "Sound/bgm_prologue.mp3";
const std::string kEffect = "Sound/se_ok.mp3";  // 0.2 s
const std::string kOtherEffect = "Sound/se_cancel.mp3";
// Checks for sound want more than this and checks for silence want exactly 0, so a faint remainder
// between the two fails either way.
constexpr int kAudible = 1000;  // the tones peak near 13000 at full volume

// Opens a real engine for each test and judges it by the file its output goes to. The DiskAudio
// member sets SDL's environment variables when the fixture is constructed, which is before SetUp
// opens the engine.
class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the temporary folder the driver variables are never set, and the engine would
        // open on whatever driver SDL picks. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(disk_.ok());
        std::string error;
        audio_ = SdlAudioEngine::open(&error);
        ASSERT_NE(audio_, nullptr) << error;
    }

    // The loudest sample written during `windowMs`, after `settleMs` for what was mixed before
    // to reach the file. Fails when nothing at all was written in the window.
    int peakOfOutput(int settleMs = 120, int windowMs = 250) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        // Positions in the file mark the window. At 44.1 kHz stereo, 250 ms is about 22050
        // samples, though the exact number depends on how the driver's writes fall.
        const std::size_t from = disk_.written();
        std::this_thread::sleep_for(std::chrono::milliseconds(windowMs));
        const std::size_t to = disk_.written();
        // An empty window has a peak of 0 and would pass for silence, so a stalled output has to
        // fail on its own.
        EXPECT_GT(to, from) << "the output wrote nothing";
        return disk_.peak(from, to);
    }

    // Polls every 10 ms for about 2 s at most, then asks once more, so a condition that turns true
    // during the last sleep still counts.
    template <class Done>
    static bool waitFor(Done done) {
        for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }

    // Declared before the engine so that it is destroyed after it: the engine is gone by the time
    // the output folder is removed and the variables are unset.
    zorvi::testing::DiskAudio disk_;
    std::unique_ptr<SdlAudioEngine> audio_;
};

TEST_F(SdlAudio, MusicIsHeardUntilPausedMutedOrStopped) {
    EXPECT_EQ(peakOfOutput(0), 0) << "silence before anything plays";
    audio_->playBackgroundMusic(kTrack);
    EXPECT_GT(peakOfOutput(), kAudible) << "playing";
    audio_->pauseBackgroundMusic();
    EXPECT_EQ(peakOfOutput(), 0) << "paused";
    audio_->resumeBackgroundMusic();
    EXPECT_GT(peakOfOutput(), kAudible) << "resumed";
    // Muting is not pausing: the output falls to 0 while the track still counts as playing.
    audio_->setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(peakOfOutput(), 0) << "volume 0";
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->setBackgroundMusicVolume(1.0f);
    EXPECT_GT(peakOfOutput(), kAudible) << "volume 1 again";
    // Playing over a paused track has to clear the pause as well, or the new playback would stay
    // silent.
    audio_->pauseBackgroundMusic();
    audio_->playBackgroundMusic(kTrack);
    EXPECT_GT(peakOfOutput(), kAudible) << "played again while paused";
    // Stopping has to drop the paused state too, leaving the later resume nothing to bring back.
    audio_->pauseBackgroundMusic();
    audio_->stopBackgroundMusic();
    audio_->resumeBackgroundMusic();
    EXPECT_EQ(peakOfOutput(), 0) << "stopped while paused, then resumed";
    audio_->playBackgroundMusic(kTrack);
    EXPECT_GT(peakOfOutput(), kAudible) << "the kept track played again";
}

// The effect lasts only 0.2 s, so the window opens at once. The usual 120 ms of settling would let
// more than half of it go by unmeasured.
TEST_F(SdlAudio, EffectsAreHeardAtTheirVolume) {
    audio_->playEffect(kEffect);
    EXPECT_GT(peakOfOutput(0, 200), kAudible);
    audio_->setEffectsVolume(0.0f);
    audio_->playEffect(kEffect);
    EXPECT_EQ(peakOfOutput(0, 200), 0);
}

TEST_F(SdlAudio, VolumesMapToTheMixersRange) {
    // The mixer's scale is 0 to 128 in whole steps: 0.33 gives 42.24 and is set as 42, 0.66 gives
    // 84.48 and is set as 84. Requests outside 0 to 1 are held at the ends, so 1.5 gives 128 and
    // -1 gives 0.
    const struct {
        float asked;
        int mixer;
    } cases[] = {{0.0f, 0}, {0.33f, 42}, {0.5f, 64}, {0.66f, 84}, {1.0f, 128}, {1.5f, 128}, {-1.0f, 0}};
    for (const auto& c : cases) {
        audio_->setBackgroundMusicVolume(c.asked);
        audio_->setEffectsVolume(c.asked);
        EXPECT_EQ(audio_->getMixerMusicVolume(), c.mixer) << c.asked;
        EXPECT_EQ(audio_->getMixerEffectsVolume(), c.mixer) << c.asked;
    }
}

TEST_F(SdlAudio, AFinishedIdIsForgottenAndNeverStopsALaterEffect) {
    const unsigned int first = audio_->playEffect(kEffect);
    EXPECT_TRUE(audio_->isEffectPlaying(first));
    ASSERT_TRUE(waitFor([&] { return !audio_->isEffectPlaying(first); })) << "the effect never ended";
    // The next effect takes the channel the first one had.
    const unsigned int second = audio_->playEffect(kOtherEffect);
    // A stale id must do nothing. If ids simply named channels, this call would cut off the second
    // effect.
    audio_->stopEffect(first);
    EXPECT_TRUE(audio_->isEffectPlaying(second));
    audio_->stopEffect(second);
    EXPECT_FALSE(audio_->isEffectPlaying(second));
}

TEST_F(SdlAudio, ChannelsGrowWhenAllAreBusyUpToTheMost) {
    audio_->setEffectsVolume(0.5f);
    // A 2 s track as the effect keeps every channel busy while the test fills them.
    const std::string longEffect = kTrack;
    unsigned int last = 0;
    for (int i = 0; i < SdlAudioEngine::kMaxChannels; ++i) {
        last = audio_->playEffect(longEffect);
        // A fresh engine numbers from 1, so call i must return i + 1. A refused play returns 0 and
        // ends the test here, before the checks that need every channel busy.
        ASSERT_EQ(last, static_cast<unsigned int>(i + 1));
    }
    EXPECT_TRUE(audio_->isEffectPlaying(1));
    EXPECT_TRUE(audio_->isEffectPlaying(last));
    // 0.5 of 128 is 64. The volume was set before the channels grew, so new channels must pick it
    // up when they are added.
    EXPECT_EQ(audio_->getMixerEffectsVolume(), 64) << "grown channels take the effects volume";

    LogCapture logs;
    EXPECT_EQ(audio_->playEffect(longEffect), 0u);
    EXPECT_TRUE(logs.contains("SdlAudioEngine::playEffect: " + longEffect + " not played"));
    // A refused effect takes no id.
    audio_->stopEffect(1);
    // Stopping effect 1 frees a channel for this play. Had the refused call used up a number, the
    // id would be last + 2.
    EXPECT_EQ(audio_->playEffect(longEffect), last + 1);
}

TEST_F(SdlAudio, FilesThatCannotBeLoadedAreRefused) {
    const std::string notAudio = disk_.folder() + "/not_audio.mp3";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine tries to load it.
    std::ofstream(notAudio, std::ios::binary) << "ID3 but nothing an MP3 decoder can read";
    // Covers both ways to fail: a path with no file, and a file that opens but cannot be decoded.
    for (const std::string& bad : {std::string("Sound/no_such_file.mp3"), notAudio}) {
        SCOPED_TRACE(bad);
        audio_->playBackgroundMusic(kTrack);
        // The id just before the failures. In the first pass this is 1, the bad effect returns 0
        // and the next good one gets 2; the second pass goes from 3 to 4.
        const unsigned int before = audio_->playEffect(kEffect);
        LogCapture logs;
        audio_->playBackgroundMusic(bad);
        EXPECT_EQ(audio_->playEffect(bad), 0u);
        EXPECT_TRUE(logs.contains("SdlAudioEngine::playBackgroundMusic: cannot load " + bad + " ("));
        EXPECT_TRUE(logs.contains("SdlAudioEngine::playEffect: cannot load " + bad + " ("));
        // The music plays on and ids go on from the last good one.
        EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
        EXPECT_EQ(audio_->getLoadedBackgroundMusic(), kTrack);
        EXPECT_EQ(audio_->playEffect(kEffect), before + 1);
    }
}

TEST_F(SdlAudio, ATrackPlayedOnceStopsAtItsEndAndALoopedOneDoesNot) {
    // The 0.2 s effect serves as the track, so its end comes well within the 2 s that waitFor
    // allows.
    audio_->playBackgroundMusic(kEffect, false);
    ASSERT_TRUE(waitFor([&] { return !audio_->isBackgroundMusicPlaying(); })) << "the track never ended";
    EXPECT_FALSE(audio_->isBackgroundMusicPaused());
    // Once the track has ended, pause and resume must not make it count as playing again, though
    // it stays loaded.
    audio_->pauseBackgroundMusic();
    audio_->resumeBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(audio_->getLoadedBackgroundMusic(), kEffect);

    audio_->playBackgroundMusic(kEffect, true);
    // 500 ms is more than two lengths of the 0.2 s track, so only a looping one is still playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlAudio, OneEngineAtATime) {
    std::string error;
    EXPECT_EQ(SdlAudioEngine::open(&error), nullptr);
    EXPECT_EQ(error, "another SdlAudioEngine is open");
    // Destroying the fixture's engine makes room for another. The one opened next is a temporary
    // and is gone again at the end of its statement.
    audio_.reset();
    EXPECT_NE(SdlAudioEngine::open(&error), nullptr);
}

}  // namespace
