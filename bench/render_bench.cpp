// Cost of drawing a frame in software at 640 x 1136: a story screen (full-window background,
// a hero picture, the message window, a 200-character label) and the 200 nodes of
// frame_bench's layout, each showing a 64 x 64 picture. Each is reported as a time and as a
// ratio to one memcpy of the frame's bytes (the memory-bandwidth floor), with the operator new
// calls a frame makes once its uploads and glyphs are cached (none expected).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts operator new calls; the pair is malloc and free, which the compiler cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

using namespace zorvi;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// Seconds of one memcpy of the frame's bytes: the best of a few runs.
double memcpySeconds() {
    static const double seconds = [] {
        const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 4;
        std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
        double best = 1e9;
        for (int run = 0; run < 50; ++run) {
            const auto start = std::chrono::steady_clock::now();
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
            from[static_cast<std::size_t>(run)] ^= 1;
        }
        return best;
    }();
    return seconds;
}

// A picture with a gradient, and alpha when `alphaEdges` (transparent left and right fifths).
Image* picture(int width, int height, bool alphaEdges, unsigned char alpha = 255) {
    Image* image = Image::createFilled(width, height, Color4B(0, 0, 0, alphaEdges || alpha < 255 ? 0 : 255));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = alphaEdges && (x < width / 5 || x >= width - width / 5);
            image->setPixel(x, y, Color4B(static_cast<uint8_t>(x * 255 / width), static_cast<uint8_t>(y * 255 / height),
                                          128, edge ? 0 : alpha));
        }
    }
    return image;
}

// The message window's picture as a file, for Scale9Sprite.
std::string messageWindowFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("render-bench-window-" + std::to_string(getpid()) + ".png");
        RefPtr<Image> image(picture(120, 90, false, 200));
        image->saveToFile(file.string());
        return file.string();
    }();
    return path;
}

Scene* storyScreen() {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Sprite* background = Sprite::createWithTexture(Texture2D::createWithImage(picture(kWidth, kHeight, false)));
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    layer->addChild(background);
    Sprite* hero = Sprite::createWithTexture(Texture2D::createWithImage(picture(520, 900, true)));
    hero->setPosition(kWidth / 2.0f, 560);
    layer->addChild(hero);
    Scale9Sprite* window = Scale9Sprite::create(messageWindowFile(), Rect(), Rect(30, 30, 60, 30));
    window->setContentSize(Size(600, 280));
    window->setPosition(kWidth / 2.0f, 170);
    layer->addChild(window);
    std::string text;
    const std::string pieces[] = {"今日は", "ずっと", "一緒に", "いられて", "嬉しかった。", "Thank you, ", "really. "};
    for (std::size_t i = 0; text.size() < 400; ++i) text += pieces[i % 7];
    Label* message = Label::create(text, "", 28, Size(560, 240), TextHAlignment::LEFT, TextVAlignment::TOP);
    message->setPosition(kWidth / 2.0f, 170);
    layer->addChild(message);
    return scene;
}

// frame_bench's layout: 200 nodes on a grid of 30 points, z 0 to 2, each a 64 x 64 picture.
Scene* twoHundredNodes() {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Texture2D* texture = Texture2D::createWithImage(picture(64, 64, true));
    for (int i = 0; i < 200; ++i) {
        Sprite* n = Sprite::createWithTexture(texture);
        n->setPosition(Vec2(static_cast<float>(i % 20) * 30, static_cast<float>(i / 20) * 30));
        n->setOpacity(static_cast<uint8_t>(128 + i % 128));
        layer->addChild(n, i % 3, i);
    }
    return scene;
}

void drawBenchmark(benchmark::State& state, Scene* (*build)()) {
    Director* director = Director::getInstance();
    director->reset();
    director->setWinSize(Size(kWidth, kHeight));
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no headless renderer");
        return;
    }
    RefPtr<Scene> scene(build());
    renderer->drawFrame(scene.get());  // uploads and glyphs
    const double floor = memcpySeconds();
    const long allocationsBefore = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) renderer->drawFrame(scene.get());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    state.counters["x_memcpy"] = took.count() / frames / floor;
    state.counters["new_per_frame"] = static_cast<double>(g_allocations.load() - allocationsBefore) / frames;
    scene.reset();
    renderer.reset();
    TextureCache::getInstance()->removeAllTextures();
    director->reset();
}

void BM_StoryScreen(benchmark::State& state) {
    drawBenchmark(state, storyScreen);
    state.SetLabel("640x1136 software; target < 4 ms");
}

void BM_TwoHundredNodes(benchmark::State& state) {
    drawBenchmark(state, twoHundredNodes);
    state.SetLabel("640x1136 software, frame_bench layout with 64x64 pictures");
}

void BM_FrameMemcpy(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_StoryScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoHundredNodes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);
