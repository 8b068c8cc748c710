// Cost of one frame of the director: a scene of 200 nodes that all run actions, and 20
// per-frame updates; and what the process-long clock and daily refill add to each frame, and
// every process-wide manager alive and idle (time, and heap allocations counted here).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "Classes/SideStory/SideStoryMovieAdController.h"
#include "Classes/foundation/EventManager.h"
#include "Classes/foundation/TimeManager.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/RecoveryTimeManager.h"
#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {
// Per thread: the HTTP worker's allocations are not the frame's.
thread_local long long t_allocations = 0;
}  // namespace

// Every allocation of the program is counted, on the thread that makes it. (GCC takes the
// free() in these replacements for a mismatch with the new-expressions it inlines them into.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void buildScene(int nodes, int updates, float& sink) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(64, 64));
        n->setPosition(Vec2(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 30));
        layer->addChild(n, i % 3, i);
        auto* pulse = Sequence::create(ScaleTo::create(0.4f, 1.2f), ScaleTo::create(0.4f, 1.0f));
        n->runAction(RepeatForever::create(
            Spawn::create(pulse, Sequence::create(MoveBy::create(0.8f, Vec2(5, 0)),
                                                  MoveBy::create(0.8f, Vec2(-5, 0))))));
        n->runAction(RepeatForever::create(
            Sequence::create(FadeTo::create(0.5f, 128), FadeTo::create(0.5f, 255))));
        if (i < updates) n->schedule([&sink](float dt) { sink += dt; }, "tick");
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
}

void BM_FrameWithRunningActions(benchmark::State& state) {
    float sink = 0;
    buildScene(static_cast<int>(state.range(0)), 20, sink);
    Director* director = Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(sink);
    state.SetLabel("nodes with actions, 20 updates");
    director->reset();
}

// Runs the benchmark's frames. Frames with time-service traffic (the clock's 300 s re-sync, a
// retry, an answer: each logs) are counted apart: requests and answers allocate by nature
// (request, address, log lines, settings); every other frame should not.
void measureFrames(benchmark::State& state) {
    Director* director = Director::getInstance();
    static std::atomic<long long> logLines{0};
    const LogSink previousSink = setLogSink([](const std::string&) { logLines.fetch_add(1); });
    long long frames = 0, networkFrames = 0, allocations = 0, networkAllocations = 0;
    for (auto _ : state) {
        const long long linesBefore = logLines.load();
        const long long before = t_allocations;
        director->mainLoop(1.0f / 60);
        const long long made = t_allocations - before;
        if (logLines.load() != linesBefore) {
            ++networkFrames;
            networkAllocations += made;
        } else {
            ++frames;
            allocations += made;
        }
    }
    setLogSink(previousSink);
    auto perFrame = [](long long count, long long frameCount) {
        return benchmark::Counter(frameCount ? static_cast<double>(count) / static_cast<double>(frameCount) : 0);
    };
    state.counters["allocations_per_frame"] = perFrame(allocations, frames);
    state.counters["network_frames"] = benchmark::Counter(static_cast<double>(networkFrames));
    state.counters["allocations_per_network_frame"] = perFrame(networkAllocations, networkFrames);
}

// An empty running scene, with (1) or without (0) the clock and the daily refill alive: the
// difference of the two is what they add to a frame. Their first time requests are dropped
// before measuring, so only their per-frame update and 1 s timer run.
void BM_FrameWithClockAndRefill(benchmark::State& state) {
    const bool withClock = state.range(0) != 0;
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(Scene::create());
    director->mainLoop(1.0f / 60);
    TimeManager* clock = nullptr;
    RefPtr<RecoveryTimeManager> refill;
    if (withClock) {
        clock = TimeManager::createUnshared();
        refill = RecoveryTimeManager::create();
        HttpClient::destroyInstance();
        for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);
    }
    measureFrames(state);
    state.SetLabel(withClock ? "clock and refill alive" : "empty scene");
    if (clock) {
        clock->stop();
        clock->release();
    }
    if (refill) refill->stop();
    director->reset();
}

// An empty running scene with every manager that lives for the whole process alive and idle:
// the clock, the daily refill, the advert facade, the side-story movie controller and the
// event calendar; no advert result waits. Their first time requests are dropped first.
void BM_FrameWithEveryManager(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    director->runWithScene(Scene::create());
    director->mainLoop(1.0f / 60);
    TimeManager* clock = TimeManager::createUnshared();
    RefPtr<RecoveryTimeManager> refill = RecoveryTimeManager::create();
    AdManager::getInstance()->init();  // scheduled again after the reset
    RefPtr<SideStoryMovieAdController> sideStory = SideStoryMovieAdController::create();
    EventManager::getInstance();
    HttpClient::destroyInstance();
    for (int i = 0; i < 120; ++i) director->mainLoop(1.0f / 60);

    measureFrames(state);
    state.SetLabel("clock, refill, adverts, side-story movies, events");
    clock->stop();
    clock->release();
    refill->stop();
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameWithRunningActions)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithClockAndRefill)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameWithEveryManager)->Unit(benchmark::kNanosecond);
