// Costs of story playback: a frame while a message is being revealed, and one scene file
// played from its start to its end.
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/story/LabelAttributedTTF.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using namespace zorvi;

namespace {

// A message of `characters` kana in lines of 20, as long messages come from the scripts.
std::string longMessage(int characters) {
    static const char* const kana[] = {"あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ"};
    std::string text;
    for (int i = 0; i < characters; ++i) {
        text += kana[i % 10];
        if (i % 20 == 19) text += "\n";
    }
    return text;
}

// One frame per iteration at 30 frames per second with speed 2, so every frame is a reveal
// step that measures the longer prefix again; a finished message starts over.
void BM_FrameWhileMessageReveals(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 30);

    const std::string text = longMessage(static_cast<int>(state.range(0)));
    // Text size and place of a message on a 1080-wide window (scale 2.25).
    LabelAttributedTTF* label = LabelAttributedTTF::create(text, "arial", 20 * 2.25f);
    label->setAnchorPoint(Vec2(0, 1));
    label->setPosition(Vec2(-472.5f, 112.5f));
    label->setDispCycle(2);
    label->setDispSpeed(2);
    scene->addChild(label, 0, 3);

    for (auto _ : state) {
        director->mainLoop(1.0f / 30);
        if (label->getIsAllCharDisplayed()) label->setString(text);
    }
    state.SetLabel("kana in the message, one reveal step per frame");
    director->reset();
}

}  // namespace

BENCHMARK(BM_FrameWhileMessageReveals)->Arg(60)->Arg(400)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------
// One generated scene file from startScript to its EndScript: written with the story scene.
// ---------------------------------------------------------------------------------------
