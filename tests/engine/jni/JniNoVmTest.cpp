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

