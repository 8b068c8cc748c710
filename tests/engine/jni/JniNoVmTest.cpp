// JniHelper in a process without a Java VM, and the render-thread hand-over its entry
// points use. No JVM here, so this program runs under every sanitizer.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using namespace zorvi;

TEST(JniNoVm, EveryLookupFailsQuietly) {
    LogCapture logs;
    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, "jp/co/quorvel/game/MainActivity", "getVersionCode", "()I"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(JniHelper::findClass("jp/co/quorvel/game/MainActivity"), nullptr);
    EXPECT_EQ(JniHelper::jstring2string(nullptr), "");
    EXPECT_EQ(JniHelper::newStringUTF(nullptr, "x"), nullptr);
    EXPECT_EQ(JniHelper::takePendingException(nullptr), "");
    // Said once, not at every call.
    const auto lines = logs.lines();
    EXPECT_LE(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no Java VM") != std::string::npos; }),
              1);
}

namespace {

struct CollectingPoster {
    std::mutex mutex;
    std::vector<int> ran;

    JniHelper::RenderThreadPoster poster() {
        return [this](JniHelper::Task task) {
            task();  // stands for the render thread running it later
        };
    }
    void record(int n) {
        std::lock_guard<std::mutex> lock(mutex);
        ran.push_back(n);
    }
};

}  // namespace

TEST(JniNoVm, TasksPostedBeforeThePosterWaitAndKeepTheirOrder) {
    CollectingPoster render;
    for (int i = 0; i < 3; ++i) JniHelper::postToRenderThread([&render, i] { render.record(i); });
    JniHelper::postToRenderThread(nullptr);  // ignored
    EXPECT_TRUE(render.ran.empty());

    JniHelper::setRenderThreadPoster(render.poster());
    EXPECT_EQ(render.ran, (std::vector<int>{0, 1, 2}));
    JniHelper::postToRenderThread([&render] { render.record(3); });
    EXPECT_EQ(render.ran, (std::vector<int>{0, 1, 2, 3}));

    // Without a poster, tasks wait again.
    JniHelper::setRenderThreadPoster(nullptr);
    JniHelper::postToRenderThread([&render] { render.record(4); });
    EXPECT_EQ(render.ran.size(), 4u);
    JniHelper::setRenderThreadPoster(render.poster());
    EXPECT_EQ(render.ran.back(), 4);
    JniHelper::setRenderThreadPoster(nullptr);
}

TEST(JniNoVm, PostsFromManyThreadsWhileThePosterIsInstalledArriveOnceInOrder) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    CollectingPoster render;
    std::vector<std::thread> javaThreads;
    for (int t = 0; t < kThreads; ++t) {
        javaThreads.emplace_back([&render, t] {
            for (int i = 0; i < kPerThread; ++i)
                JniHelper::postToRenderThread([&render, t, i] { render.record(t * kPerThread + i); });
        });
    }
    JniHelper::setRenderThreadPoster(render.poster());
    for (auto& thread : javaThreads) thread.join();
    JniHelper::setRenderThreadPoster(nullptr);

    ASSERT_EQ(render.ran.size(), static_cast<std::size_t>(kThreads * kPerThread));
    std::vector<int> last(kThreads, -1);
    for (int n : render.ran) {
        const int t = n / kPerThread;
        EXPECT_GT(n, last[t]) << "thread " << t << " overtaken";
        last[t] = n;
    }
}
