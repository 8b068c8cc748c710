// Music, effects, voice and volume steps, read from what the null audio backend was asked.
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "Classes/foundation/AudioManager.h"
#include "engine/audio/null/NullAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/foundation/language/LanguageFixture.h"

using zorvi::NullAudioEngine;
using zorvi::SettingsStore;

namespace {

// Drives the one AudioManager through its public calls and checks the outcome in the null engine's
// call record, the settings store and the captured log. Manager and engine are singletons that
// outlive each test, so SetUp first quiets the manager and then resets the engine, while the
// fixture supplies fresh settings. Most music and voice tests act and then call takeCalls(), which
// returns the record and empties it, so an expectation covers only the calls since the previous
// take. The step and stored-volume tests run one body over both rows of kChannels.
class AudioManagerTest : public LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        audio = AudioManager::getInstance();
        // The order matters: stopping a track or voice left by an earlier test is itself recorded
        // by the engine, so the reset comes last. The effect ids 1 and 2 expected below also count
        // from a fresh engine.
        audio->stopBGM();
        audio->stopVoice();
        engine()->reset();
    }

    // The cast is unchecked and relies on this test program being linked with the null backend.
    static NullAudioEngine* engine() { return static_cast<NullAudioEngine*>(zorvi::AudioEngine::getInstance()); }
    // The calls made since the last take, joined by " | ".
    static std::string takeCalls() {
        std::string joined;
        // The separator goes only between calls, so two calls give "a | b" and no call gives "",
        // which the tests compare with to show that nothing reached the engine.
        for (const std::string& call : engine()->getRecordedCalls()) joined += (joined.empty() ? "" : " | ") + call;
        engine()->clearRecordedCalls();
        return joined;
    }
    // The "<absent>" default tells a key that was never written from one holding a text.
    static std::string stored(const char* key) { return SettingsStore::getInstance()->getStringForKey(key, "<absent>"); }

    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, PlayBGMStartsATrackOnlyWhenTheCurrentOneChanges) {
    audio->playBGM(E_BGM_TOP_SCENE);
    EXPECT_EQ(takeCalls(), "playBackgroundMusic Sound/bgm_top_scene.mp3 loop=1");
    EXPECT_EQ(audio->getBGM(), E_BGM_TOP_SCENE);

    // Asked again, also while paused: nothing restarts or stops.
    audio->playBGM(E_BGM_TOP_SCENE);
    audio->pauseBGM();
    // Drops the recorded pause, so the next take shows only what playBGM did.
    takeCalls();
    audio->playBGM(E_BGM_TOP_SCENE);
    EXPECT_EQ(takeCalls(), "");
    EXPECT_TRUE(engine()->isBackgroundMusicPaused());
    audio->resumeBGM();
    takeCalls();

    // Another track: the playing one stops with its data kept, then the new one loops.
    audio->playBGM(E_BGM_STORY_REI);
    EXPECT_EQ(takeCalls(), "stopBackgroundMusic releaseData=0 | playBackgroundMusic Sound/bgm_story_rei.mp3 loop=1");

    // After a stop the same track starts again: the way to restart it.
    const _e_bgm_ current = audio->getBGM();
    // The current track has to be read before this stop, which sets it to E_BGM_NONE; read
    // afterwards, playBGM would be asked for no music.
    audio->stopBGM();
    EXPECT_EQ(audio->getBGM(), E_BGM_NONE);
    audio->playBGM(current);
    EXPECT_EQ(takeCalls(), "stopBackgroundMusic releaseData=0 | playBackgroundMusic Sound/bgm_story_rei.mp3 loop=1");

    // No music: the track stops and none is current.
    audio->playBGM(E_BGM_NONE);
    EXPECT_EQ(takeCalls(), "stopBackgroundMusic releaseData=0");
    EXPECT_FALSE(engine()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getBGM(), E_BGM_NONE);
}

TEST_F(AudioManagerTest, EveryTableEntryPlaysItsFile) {
    const char* const music[] = {
        "Sound/bgm_prologue.mp3",    "Sound/bgm_top_scene.mp3",   "Sound/bgm_story_teppei.mp3",
        "Sound/bgm_story_takeru.mp3", "Sound/bgm_story_rei.mp3",   "Sound/bgm_story_naomi.mp3",
        "Sound/bgm_event_scene.mp3",
    };
    // The id doubles as the index into music, so the file names must stay in enum order, without
    // gaps, from E_BGM_PROLOGUE at 0 to E_BGM_EVENT_SCENE at 6.
    for (int id = E_BGM_PROLOGUE; id <= E_BGM_EVENT_SCENE; ++id) {
        // Without this stop, the change from the previous track would put a stopBackgroundMusic
        // call in front of the expected one.
        audio->stopBGM();
        engine()->clearRecordedCalls();
        audio->playBGM(static_cast<_e_bgm_>(id));
        EXPECT_EQ(takeCalls(), std::string("playBackgroundMusic ") + music[id] + " loop=1");
    }
    audio->playSE(E_SE_OK);
    audio->playSE(E_SE_CANCEL);
    EXPECT_EQ(takeCalls(), "playEffect Sound/se_ok.mp3 id=1 | playEffect Sound/se_cancel.mp3 id=2");
}

TEST_F(AudioManagerTest, UnknownIdsAreRefusedWithALogLine) {
    audio->playBGM(E_BGM_PROLOGUE);
    takeCalls();
    zorvi::LogCapture log;
    // Seven is the first id past the music table, as 2 below is for the effects. The negative id
    // -2 shows that not every value below zero is read as "no music".
    audio->playBGM(static_cast<_e_bgm_>(7));
    audio->playBGM(static_cast<_e_bgm_>(-2));
    audio->playSE(static_cast<_e_se_>(2));
    EXPECT_EQ(takeCalls(), "");
    // The id is checked before the current track is touched: a refused request neither stops the
    // music nor changes what is current.
    EXPECT_EQ(audio->getBGM(), E_BGM_PROLOGUE);
    EXPECT_TRUE(log.contains("AudioManager::playBGM unknown music 7"));
    EXPECT_TRUE(log.contains("AudioManager::playBGM unknown music -2"));
    EXPECT_TRUE(log.contains("AudioManager::playSE unknown sound effect 2"));
}

TEST_F(AudioManagerTest, PauseAndResumeActOnlyInTheirState) {
    audio->pauseBGM();  // nothing playing
    audio->playBGM(E_BGM_PROLOGUE);
    takeCalls();
    zorvi::LogCapture log;
    // The request is logged with the state it found, but the engine is not asked: the record below
    // holds a single resume, the one made after the pause.
    audio->resumeBGM();  // already playing
    EXPECT_TRUE(log.contains("AudioManager::resumeBGM() isPlaying=1"));
    audio->pauseBGM();
    audio->resumeBGM();
    // The flag is the state before the resume, so a paused track is logged as 0.
    EXPECT_TRUE(log.contains("AudioManager::resumeBGM() isPlaying=0"));
    EXPECT_EQ(takeCalls(), "pauseBackgroundMusic | resumeBackgroundMusic");
    EXPECT_TRUE(engine()->isBackgroundMusicPlaying());
}

// The manager holds the effect id of the last voice. A new voice stops that id first, and a stop
// forgets it, so the second stopVoice in a row makes no call.
TEST_F(AudioManagerTest, OneVoiceAtATime) {
    audio->stopVoice();  // none held: nothing to stop
    audio->playVoice("voice/a.mp3");
    audio->playVoice("voice/b.mp3");
    audio->stopVoice();
    audio->stopVoice();
    EXPECT_EQ(takeCalls(), "playEffect voice/a.mp3 id=1 | stopEffect 1 | playEffect voice/b.mp3 id=2 | stopEffect 2");
}

// Both threads change the current track and the file the engine has loaded. If those two changes
// could be split by the other thread, the manager might name one track while the engine holds
// another. The interleaving differs from run to run, so the test checks that agreement and no
// fixed sequence of calls.
TEST_F(AudioManagerTest, JavaThreadMusicCallsDoNotRaceTheRenderingThread) {
    // The Java side switches the music off and on while screens ask for their tracks.
    std::thread java([this] {
        for (int i = 0; i < 500; ++i) {
            audio->pauseBGM();
            audio->resumeBGM();
            // Ten of the 500 rounds, 0, 50 and so on up to 450, also set the current track to none
            // while the other thread may be starting one.
            if (i % 50 == 0) audio->stopBGM();
        }
    });
    for (int i = 0; i < 500; ++i) {
        // Alternating the tracks makes each request differ from the one before it, so playBGM has
        // a change to carry out instead of returning early for the same track.
        audio->playBGM(i % 2 ? E_BGM_TOP_SCENE : E_BGM_EVENT_SCENE);
        audio->playVoice("voice/line.mp3");
    }
    // The checks below start only after the other thread has ended, so both sides are read at
    // rest.
    java.join();
    audio->stopVoice();
    // However the calls interleaved, the manager and the engine agree on what is loaded.
    audio->resumeBGM();
    const _e_bgm_ current = audio->getBGM();
    // When the other thread's last stop lands after the last playBGM, no track is current and
    // there is no file name to compare.
    if (current != E_BGM_NONE) {
        EXPECT_EQ(engine()->getLoadedBackgroundMusic(), AudioManager::getBGMFilename(current));
    }
}

TEST_F(AudioManagerTest, VolumeStepsAndBack) {
    const struct {
        float volume;
        int step;
    } toStep[] = {
        {-0.5f, 0}, {0.0f, 0}, {0.33f, 1}, {0.66f, 2}, {1.0f, 3}, {1.5f, 3},
        {0.5f, 0},  {0.34f, 0}, {0.99f, 0},
    };
    // Only the exact step values 0.33, 0.66 and 1 map to steps 1 to 3. Other values between 0 and
    // 1 count as mute, so 0.34 and even 0.99 give 0, while values outside the range go to the
    // nearer end: -0.5 gives 0 and 1.5 gives 3.
    for (const auto& c : toStep) EXPECT_EQ(AudioManager::getVolumeInt(c.volume), c.step) << c.volume;
    const struct {
        int step;
        float volume;
    } toVolume[] = {{-1, 0.0f}, {0, 0.0f}, {1, 0.33f}, {2, 0.66f}, {3, 1.0f}, {9, 1.0f}};
    // Steps outside 0 to 3 are held to the ends: -1 gives 0.0 and 9 gives 1.0.
    for (const auto& c : toVolume) EXPECT_EQ(AudioManager::getVolume(c.step), c.volume) << c.step;
}

// One channel as the start page's buttons see it.
struct ChannelOps {
    const char* name;
    const char* key;
    const char* iconPrefix;
    // These are plain function pointers, which the captureless lambdas in kChannels convert to.
    // They let one test body drive either channel without naming it.
    void (*increment)(AudioManager*, bool wrap);
    void (*decrement)(AudioManager*, bool wrap);
    void (*set)(AudioManager*, float);
    float (*get)(AudioManager*);
    std::string (*icon)(AudioManager*);
    // Reads the volume from the engine and not from the manager, so a value that was stored but
    // not passed on is noticed.
    float (*applied)(NullAudioEngine*);
};

const ChannelOps kChannels[] = {
    {"music", "bgm_volume", "Sound/Volume/zorviforeign_bgm_volume_",
     [](AudioManager* a, bool wrap) { a->incrementVolumeBGM(wrap); },
     [](AudioManager* a, bool wrap) { a->decrementVolumeBGM(wrap); },
     [](AudioManager* a, float v) { a->setVolumeBGM(v); }, [](AudioManager* a) { return a->getVolumeBGM(); },
     [](AudioManager* a) { return std::string(a->getBGMVolumeFilename()); },
     [](NullAudioEngine* e) { return e->getBackgroundMusicVolume(); }},
    {"effects", "se_volume", "Sound/Volume/zorviforeign_se_volume_",
     [](AudioManager* a, bool wrap) { a->incrementVolumeSE(wrap); },
     [](AudioManager* a, bool wrap) { a->decrementVolumeSE(wrap); },
     [](AudioManager* a, float v) { a->setVolumeSE(v); }, [](AudioManager* a) { return a->getVolumeSE(); },
     [](AudioManager* a) { return std::string(a->getSEVolumeFilename()); },
     [](NullAudioEngine* e) { return e->getEffectsVolume(); }},
};

TEST_F(AudioManagerTest, StepButtonsCycleStoreApplyAndPickTheIcon) {
    // Both arrays are indexed by step, 0 to 3. The texts are the volumes as the store keeps them,
    // with six decimals.
    const char* const icons[] = {"mute", "1", "2", "max"};
    const char* const texts[] = {"0.000000", "0.330000", "0.660000", "1.000000"};
    for (const ChannelOps& ch : kChannels) {
        SCOPED_TRACE(ch.name);
        EXPECT_EQ(stored(ch.key), "<absent>");
        EXPECT_EQ(ch.get(audio), 1.0f);  // the default "1.0"
        EXPECT_EQ(ch.icon(audio), std::string(ch.iconPrefix) + "max.png");

        // The start page's button: max, mute, 1, 2, max.
        for (int step : {0, 1, 2, 3}) {
            ch.increment(audio, true);
            EXPECT_EQ(stored(ch.key), texts[step]);
            EXPECT_EQ(ch.applied(engine()), AudioManager::getVolume(step));
            // The volume makes a round trip through its text: "0.330000" has to read back as
            // exactly 0.33f, since any other value in between would count as step 0.
            EXPECT_EQ(AudioManager::getVolumeInt(ch.get(audio)), step);
            EXPECT_EQ(ch.icon(audio), std::string(ch.iconPrefix) + icons[step] + ".png");
        }

        ch.increment(audio, false);  // at max without wrap
        EXPECT_EQ(ch.get(audio), 1.0f);
        ch.set(audio, 0.0f);
        ch.decrement(audio, false);  // at mute without wrap
        EXPECT_EQ(ch.get(audio), 0.0f);
        // Down from mute with wrap goes to step 3, volume 1.0; the next decrement gives step 2,
        // volume 0.66.
        ch.decrement(audio, true);
        EXPECT_EQ(ch.get(audio), 1.0f);
        ch.decrement(audio, true);
        EXPECT_EQ(ch.get(audio), 0.66f);
    }
}

TEST_F(AudioManagerTest, OddStoredVolumes) {
    for (const ChannelOps& ch : kChannels) {
        SCOPED_TRACE(ch.name);
        // Not a step: the mute icon, and the next step up is 1.
        SettingsStore::getInstance()->setStringForKey(ch.key, "0.5");
        EXPECT_EQ(ch.icon(audio), std::string(ch.iconPrefix) + "mute.png");
        // The stored 0.5 counts as step 0, so the increment gives step 1 and the volume falls from
        // 0.5 to 0.33.
        ch.increment(audio, true);
        EXPECT_EQ(stored(ch.key), "0.330000");

        // Above 1 is taken as 1; below 0 is kept as it is and shows as mute.
        ch.set(audio, 1.5f);
        EXPECT_EQ(stored(ch.key), "1.000000");
        EXPECT_EQ(ch.applied(engine()), 1.0f);
        ch.set(audio, -0.25f);
        EXPECT_EQ(stored(ch.key), "-0.250000");
        EXPECT_EQ(ch.applied(engine()), 0.0f);
        EXPECT_EQ(ch.icon(audio), std::string(ch.iconPrefix) + "mute.png");

        // Not a number: refused with a log line, the stored value kept.
        zorvi::LogCapture log;
        // NaN compares false with every bound, so holding the value to a range cannot catch it; it
        // needs a check of its own.
        ch.set(audio, std::nanf(""));
        EXPECT_EQ(stored(ch.key), "-0.250000");
        EXPECT_TRUE(log.contains(std::string("AudioManager::setVolume ") + ch.key + ": not a number"));
        // Written straight to the store, because the setter takes a float and cannot produce such
        // a text.
        SettingsStore::getInstance()->setStringForKey(ch.key, "loud");
        // An unreadable text gives 0.0, which is mute, and not the 1.0 used when the key is
        // absent.
        EXPECT_EQ(ch.get(audio), 0.0f);
        EXPECT_TRUE(log.contains(std::string("AudioManager::getVolume ") + ch.key + " is not a number"));
    }
}

}  // namespace
