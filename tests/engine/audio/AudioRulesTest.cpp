// The rules at the top of AudioEngine.h, one table of cases run against every backend: the
// null one and SDL2_mixer's (on SDL's disk output, with the build's placeholder sounds).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/Log.h"
#include "tests/engine/audio/DiskAudio.h"

using namespace zorvi;

namespace {

const std::string kTrackA = "Sound/bgm_prologue.mp3";
const std::string kTrackB = "Sound/bgm_top_scene.mp3";
const std::string kEffect = "Sound/se_ok.mp3";
const std::string kOtherEffect = "Sound/se_cancel.mp3";

// Declared without a body on purpose: a backend added to the type list without its own
// specialization fails to link instead of running with some default.
template <class Engine>
std::unique_ptr<Engine> openBackend();

template <>
std::unique_ptr<NullAudioEngine> openBackend<NullAudioEngine>() {
    return std::make_unique<NullAudioEngine>();
}

template <>
std::unique_ptr<SdlAudioEngine> openBackend<SdlAudioEngine>() {
    // On failure `open` gives null and fills `error`. The check cannot be a fatal one, since those
    // need a function returning void, so null is passed on and each test stops on its own
    // `ASSERT_NE` before using the engine.
    std::string error;
    std::unique_ptr<SdlAudioEngine> engine = SdlAudioEngine::open(&error);
    EXPECT_NE(engine, nullptr) << error;
    return engine;
}

// GoogleTest makes one copy of each test per engine type. The base class depends on that type, so
// the test bodies must reach its members through `this->`.
template <class Engine>
class AudioRules : public ::testing::Test {
protected:
    // A fresh backend; for SDL the one before must be gone (one output per process).
    std::unique_ptr<Engine> fresh() { return openBackend<Engine>(); }

    // As a member it is built before the test body and destroyed after it, so it outlives the
    // engines, which are locals of the body.
    zorvi::testing::DiskAudio disk_;  // SDL's output; set up before any backend opens
};

using Backends = ::testing::Types<NullAudioEngine, SdlAudioEngine>;
// Supplies the suffix for the test names, giving `Null` and `Sdl` where GoogleTest would otherwise
// print an index.
class BackendNames {
public:
    template <class T>
    static std::string GetName(int) {
        // Everything that is not the null engine is labelled `Sdl`, so a further backend needs a
        // branch of its own here.
        return std::is_same<T, NullAudioEngine>::value ? "Null" : "Sdl";
    }
};
TYPED_TEST_SUITE(AudioRules, Backends, BackendNames);

// The state expected after `steps`. `playing` and `paused` both false means stopped; `loaded` is
// separate from them, as stopped music may still have its data in memory.
struct MusicCase {
    const char* name;
    std::function<void(AudioEngine&)> steps;
    bool playing;
    bool paused;
    std::string loaded;
};

TYPED_TEST(AudioRules, MusicStateTable) {
    // The rows follow three states: playing, paused and stopped. Resume acts only on paused music,
    // so once a stop has come, with or without a pause before it, a resume leaves it stopped. A
    // plain stop keeps the track's name in `loaded`, and a stop with `true` empties it. Playing a
    // track leaves any state for playing and replaces `loaded`, except that an empty name leaves
    // even a pause as it was.
    const MusicCase cases[] = {
        {"play", [](AudioEngine& a) { a.playBackgroundMusic(kTrackA); }, true, false, kTrackA},
        {"pause counts as not playing",
         [](AudioEngine& a) { a.playBackgroundMusic(kTrackA); a.pauseBackgroundMusic(); }, false, true, kTrackA},
        {"resume after pause",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.pauseBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         true, false, kTrackA},
        {"resume never starts stopped music",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.stopBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         false, false, kTrackA},
        {"pause of stopped music does nothing, so resume starts nothing",
         [](AudioEngine& a) { a.pauseBackgroundMusic(); a.resumeBackgroundMusic(); }, false, false, ""},
        {"stop of paused music is a stop: nothing resumes",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.pauseBackgroundMusic();
             a.stopBackgroundMusic();
             a.resumeBackgroundMusic();
         },
         false, false, kTrackA},
        {"stop of paused music with release",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.pauseBackgroundMusic();
             a.stopBackgroundMusic(true);
             a.resumeBackgroundMusic();
         },
         false, false, ""},
        {"stop keeps the data by default",
         [](AudioEngine& a) { a.playBackgroundMusic(kTrackA); a.stopBackgroundMusic(); }, false, false, kTrackA},
        {"stop with release drops it",
         [](AudioEngine& a) { a.playBackgroundMusic(kTrackA); a.stopBackgroundMusic(true); }, false, false, ""},
        {"a kept track plays again",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.stopBackgroundMusic();
             a.playBackgroundMusic(kTrackA);
         },
         true, false, kTrackA},
        {"a second track replaces the first",
         [](AudioEngine& a) { a.playBackgroundMusic(kTrackA); a.playBackgroundMusic(kTrackB, false); }, true, false,
         kTrackB},
        {"play while paused plays",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.pauseBackgroundMusic();
             a.playBackgroundMusic(kTrackB);
         },
         true, false, kTrackB},
        {"an empty name changes nothing",
         [](AudioEngine& a) {
             a.playBackgroundMusic(kTrackA);
             a.pauseBackgroundMusic();
             a.playBackgroundMusic("");
         },
         false, true, kTrackA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each engine is destroyed before the next round opens
        // another, as the SDL backend needs.
        auto audio = this->fresh();
        ASSERT_NE(audio, nullptr);
        c.steps(*audio);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playing);
        EXPECT_EQ(audio->isBackgroundMusicPaused(), c.paused);
        EXPECT_EQ(audio->getLoadedBackgroundMusic(), c.loaded);
    }
}

TYPED_TEST(AudioRules, LoopFlagAndEmptyNamesLogged) {
    auto audio = this->fresh();
    ASSERT_NE(audio, nullptr);
    audio->playBackgroundMusic(kTrackA);
    // The first call leaves out the second argument, so this also pins the default: background
    // music loops unless told otherwise. The flag belongs to the latest play call, not to the
    // engine for good.
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->playBackgroundMusic(kTrackB, false);
    EXPECT_FALSE(audio->isBackgroundMusicLooping());

    LogCapture logs;
    audio->playBackgroundMusic("");
    // The id 0 stands for "nothing was played", which is why real ids start at 1.
    EXPECT_EQ(audio->playEffect(""), 0u);
    EXPECT_TRUE(logs.contains("AudioEngine::playBackgroundMusic: no file name; music left as it was"));
    EXPECT_TRUE(logs.contains("AudioEngine::playEffect: no file name; no effect played"));
}

TYPED_TEST(AudioRules, VolumesClampedTable) {
    const float inf = std::numeric_limits<float>::infinity();
    // Volumes are held within 0 to 1, and what lies outside moves to the nearer end: -0.2 is
    // stored as 0, 1.5 as 1, and the infinities go to the same ends.
    const struct {
        float asked;
        float stored;
    } cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.33f, 0.33f},
        {-0.2f, 0.0f}, {1.5f, 1.0f}, {inf, 1.0f}, {-inf, 0.0f},
    };
    auto audio = this->fresh();
    ASSERT_NE(audio, nullptr);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.asked);
        audio->setEffectsVolume(c.asked);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.stored) << c.asked;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.stored) << c.asked;
    }

    // Two different values, so that a setter which touched the wrong volume, or a log line that
    // printed the other one, would show up.
    audio->setBackgroundMusicVolume(0.66f);
    audio->setEffectsVolume(0.33f);
    LogCapture logs;
    // A NaN compares false with both bounds, so a plain clamp would let it through. The setters
    // have to catch it separately, keep the old volume and name that volume in the log.
    audio->setBackgroundMusicVolume(std::nanf(""));
    audio->setEffectsVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.66f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.33f);
    EXPECT_TRUE(logs.contains("AudioEngine::setBackgroundMusicVolume: volume is not a number; kept 0.66"));
    EXPECT_TRUE(logs.contains("AudioEngine::setEffectsVolume: volume is not a number; kept 0.33"));
}

TYPED_TEST(AudioRules, EffectIdsStartAtOneAndAreNeverReused) {
    auto audio = this->fresh();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playEffect(kEffect), 1u);
    EXPECT_EQ(audio->playEffect(kOtherEffect), 2u);
    audio->stopEffect(2);
    audio->stopEffect(2);  // already stopped
    audio->stopEffect(0);  // never valid
    audio->stopEffect(99);  // never given
    EXPECT_EQ(audio->playEffect(""), 0u);
    // The next id is 3: stopping effect 2 did not free its number, and the refused empty name did
    // not use one up. A caller holding an old id can therefore never stop a newer effect by
    // accident.
    EXPECT_EQ(audio->playEffect(kEffect), 3u);
}

TYPED_TEST(AudioRules, SafeAcrossThreads) {
    auto audio = this->fresh();
    ASSERT_NE(audio, nullptr);
    // The Java side pauses and resumes while the render thread plays and asks.
    audio->playBackgroundMusic(kTrackA);
    // The thread uses `audio` by reference, so it must be joined before this function returns.
    // Keep fatal checks out of the stretch up to the join: an early return would destroy a running
    // `std::thread`, which ends the process.
    std::thread java([&audio] {
        for (int i = 0; i < 100; ++i) {
            audio->pauseBackgroundMusic();
            audio->resumeBackgroundMusic();
        }
    });
    for (int i = 0; i < 100; ++i) {
        (void)audio->isBackgroundMusicPlaying();
        audio->setEffectsVolume(0.5f);
        audio->playEffect(kEffect);
    }
    java.join();
    // The thread's last call is a resume, so after the join the music must be playing, however the
    // two loops interleaved.
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The loop above took ids 1 to 100 while the other thread was busy, so the next one has to be
    // 101; a lost or doubled id would change it.
    EXPECT_EQ(audio->playEffect(kEffect), 101u);
}

}  // namespace
