// What a frame pays for sound with the SDL2_mixer backend and the game's own files: a music
// change (the new track's file opened and its first frame read), replaying the kept track,
// an effect's first play (decoded whole) and a cached one. Target: each under 1 ms, so music
// changes and effects never stall a frame. SDL's silent `dummy` output is used unless
// SDL_AUDIODRIVER names another.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/storage/FileUtils.h"

using namespace zorvi;

namespace {

const char* const kTracks[] = {"Sound/bgm_prologue.mp3", "Sound/bgm_top_scene.mp3"};
const char* const kEffect = "Sound/se_ok.mp3";

std::unique_ptr<SdlAudioEngine> openEngine(benchmark::State& state) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    FileUtils::getInstance()->setAssetRoot(ZORVI_BENCH_ASSET_DIR);
    std::string error;
    std::unique_ptr<SdlAudioEngine> engine = SdlAudioEngine::open(&error);
    if (!engine) state.SkipWithError(("no audio output: " + error).c_str());
    return engine;
}

void BM_MusicChange(benchmark::State& state) {
    std::unique_ptr<SdlAudioEngine> audio = openEngine(state);
    if (!audio) return;
    int next = 0;
    for (auto _ : state) {
        audio->playBackgroundMusic(kTracks[next]);
        next = 1 - next;
    }
    benchmark::DoNotOptimize(audio->isBackgroundMusicPlaying());
}
BENCHMARK(BM_MusicChange)->Unit(benchmark::kMicrosecond);

void BM_MusicReplayKeptTrack(benchmark::State& state) {
    std::unique_ptr<SdlAudioEngine> audio = openEngine(state);
    if (!audio) return;
    audio->playBackgroundMusic(kTracks[0]);
    for (auto _ : state) {
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kTracks[0]);
    }
}
BENCHMARK(BM_MusicReplayKeptTrack)->Unit(benchmark::kMicrosecond);

void BM_EffectFirstPlay(benchmark::State& state) {
    std::unique_ptr<SdlAudioEngine> audio;
    for (auto _ : state) {
        state.PauseTiming();
        audio.reset();  // a fresh engine has no decoded effect
        audio = openEngine(state);
        if (!audio) return;
        state.ResumeTiming();
        benchmark::DoNotOptimize(audio->playEffect(kEffect));
    }
}
BENCHMARK(BM_EffectFirstPlay)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_EffectCachedPlay(benchmark::State& state) {
    std::unique_ptr<SdlAudioEngine> audio = openEngine(state);
    if (!audio) return;
    audio->stopEffect(audio->playEffect(kEffect));
    for (auto _ : state) audio->stopEffect(audio->playEffect(kEffect));
}
BENCHMARK(BM_EffectCachedPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
