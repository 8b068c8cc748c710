#pragma once
// Runs a piece of a test on a thread of its own whose code has about a chosen amount of stack,
// and waits for it: for code whose limits depend on the calling thread's stack.
//
// Sanitizer runtimes keep a large thread-local block at the top of each thread's stack
// (ThreadSanitizer about 800 KB, and it enlarges smaller stacks to that plus 128 KB), so a
// thread made with N bytes could leave its code far less. The thread is made larger by what a
// probe thread of N bytes had taken before its code ran.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zorvi::testing {
namespace detail {

// Makes a thread with a stack of `bytes`, runs `body` on it and waits; false if it cannot.
inline bool runThread(std::size_t bytes, const std::function<void()>& body) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_t thread;
    int created = pthread_attr_setstacksize(&attr, bytes);
    if (created == 0) {
        created = pthread_create(
            &thread, &attr,
            [](void* arg) -> void* {
                (*static_cast<const std::function<void()>*>(arg))();
                return nullptr;
            },
            const_cast<std::function<void()>*>(&body));
    }
    pthread_attr_destroy(&attr);
    if (created != 0) return false;
    pthread_join(thread, nullptr);
    return true;
}

// Bytes of the calling thread's stack that lie above the caller's frame: what the thread's
// runtime took before its code ran, and the frame itself.
inline std::size_t stackTaken() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    return reinterpret_cast<std::uintptr_t>(low) + size - here;
}

}  // namespace detail

inline void runOnThreadWithStack(std::size_t stackBytes, const std::function<void()>& body) {
    std::size_t taken = 0;
    ASSERT_TRUE(detail::runThread(stackBytes, [&] { taken = detail::stackTaken(); }));
    ASSERT_TRUE(detail::runThread(stackBytes + taken, body)) << "no thread of " << stackBytes + taken;
}

}  // namespace zorvi::testing
