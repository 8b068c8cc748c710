// Cost of one frame of the director: a scene of 200 nodes that all run actions, and 20
// per-frame updates.
#include <benchmark/benchmark.h>

#include "engine/actions/ActionGroup.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Repeat.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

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

}  // namespace

BENCHMARK(BM_FrameWithRunningActions)->Arg(200)->Unit(benchmark::kMicrosecond);
