// Cost of a frame of the title screen with the process-wide managers alive and idle (clock,
// daily refill, advert facade, side-story movie controller): an ordinary frame, and a frame
// that runs the 0.5 s refresh of the hearts view, the movie button and the side-story balloon.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"

using namespace zorvi;

namespace {

constexpr float kFrame = 1.0f / 60;
// Longer than the refresh interval: every such frame refreshes.
constexpr float kRefreshFrame = TitleScene::REFRESH_INTERVAL + 0.01f;

void runTitle(benchmark::State& state, bool refreshEveryFrame) {
    char pattern[] = "/tmp/zorvi-title-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string data = std::string(pattern) + "/";
    FileUtils::getInstance()->setAssetRoot(ZORVI_BENCH_ASSET_DIR);
    FileUtils::getInstance()->setWritablePath(data);
    SettingsStore::getInstance()->reopen(data + "settings.sqlite3");
    LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
    const LogSink previousSink = setLogSink([](const std::string&) {});
    Director* director = Director::getInstance();
    director->reset();
    director->setWinSize(Size(640, 1136));

    TimeManager* clock = TimeManager::createUnshared();
    RefPtr<RecoveryTimeManager> refill = RecoveryTimeManager::create();
    AdManager::getInstance()->init();
    RefPtr<SideStoryMovieAdController> sideStory = SideStoryMovieAdController::create();
    HttpClient::destroyInstance();
    director->runWithScene(TitleScene::scene(-1));
    for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);
    if (!TitleScene::getTitle(director->getRunningScene())) {
        state.SkipWithError("the title did not start (are the assets built?)");
    } else if (refreshEveryFrame) {
        for (auto _ : state) director->mainLoop(kRefreshFrame);
    } else {
        int sinceRefresh = 0;
        for (auto _ : state) {
            // A refresh frame out of the timing, before the ordinary frames could reach one.
            if (++sinceRefresh == 25) {
                state.PauseTiming();
                director->mainLoop(kRefreshFrame);
                sinceRefresh = 0;
                state.ResumeTiming();
            }
            director->mainLoop(kFrame);
        }
    }
    state.SetLabel(refreshEveryFrame ? "refresh frame" : "ordinary frame");
    clock->stop();
    clock->release();
    refill->stop();
    director->reset();
    setLogSink(previousSink);
    SettingsStore::getInstance()->close();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

void BM_TitleOrdinaryFrame(benchmark::State& state) { runTitle(state, false); }
void BM_TitleRefreshFrame(benchmark::State& state) { runTitle(state, true); }

}  // namespace

BENCHMARK(BM_TitleOrdinaryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TitleRefreshFrame)->Unit(benchmark::kMicrosecond);
