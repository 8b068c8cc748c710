// Other threads reaching the render thread: the queue from several threads at once, and the
// calls that any thread may make. Run under TSan in CI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/DirectorFixture.h"

namespace zorvi::testing {
namespace {

class ThreadTest : public DirectorFixture {};

TEST_F(ThreadTest, TasksFromSeveralThreadsAllRunInTheOrderEachQueuedThem) {
    constexpr int kThreads = 4;
    constexpr int kTasks = 500;
    // Written by the tasks, so on the render thread only.
    std::vector<std::vector<int>> seen(kThreads);
    int total = 0;

    director()->stopAnimation();  // the queue is served all the same
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kTasks; ++i) {
                director()->runOnRenderThread([&seen, &total, t, i] {
                    seen[t].push_back(i);
                    ++total;
                });
            }
        });
    }
    go = true;
    while (total < kThreads * kTasks) {
        frame();
        std::this_thread::yield();
    }
    for (auto& th : threads) th.join();
    frame();
    EXPECT_EQ(total, kThreads * kTasks);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasks));
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

TEST_F(ThreadTest, OtherThreadsStopStartAndEndTheLoopAndPostThroughTheQueue) {
    RefPtr<Node> observer(Node::create());
    std::atomic<int> heard{0};
    NotificationCenter::getInstance()->addObserver(
        observer.get(),
        [&](Ref*) {
            EXPECT_TRUE(director()->isRenderThread());
            ++heard;
        },
        "EVENT_KEY_BACK");
    LogCapture log;
    std::atomic<bool> done{false};
    std::thread java([&] {
        director()->stopAnimation();
        director()->startAnimation();
        EXPECT_FALSE(director()->isRenderThread());
        // Like the Java side's back-key entry: handed over to the render thread.
        NotificationCenter::getInstance()->postNotification("EVENT_KEY_BACK");
        director()->end();
        done = true;
    });
    // The observer runs in a frame (it checks the thread it runs on), never on the Java thread.
    while (!done || heard == 0) {
        frame();
        std::this_thread::yield();
    }
    java.join();
    frame();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_TRUE(director()->isAnimationRunning());
    EXPECT_TRUE(log.contains("from another thread"));
}

}  // namespace
}  // namespace zorvi::testing
