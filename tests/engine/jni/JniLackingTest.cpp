// Runs on classes that lack what the library looks for (java-lacking/).
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "host/java/launcher/JvmLauncher.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;

ZORVI_TEST_JVM_CLASS_PATH(ZORVI_LACKING_JAR);

namespace {

class JniLackingTest : public test::JvmTest {};

}  // namespace

TEST_F(JniLackingTest, MissingMethodsGiveTheFallbackWithNoPendingException) {
    // The lacking classes are the ones on the class path.
    JniMethodInfo marker;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(marker, "jp/co/quorvel/game/MainActivity", "isLackingStandIn", "()Z"));
    EXPECT_EQ(marker.env->CallStaticBooleanMethod(marker.classID, marker.methodID), JNI_TRUE);
    EXPECT_FALSE(JniHelper::clearPendingException(marker.env, "isLackingStandIn"));
    marker.env->DeleteLocalRef(marker.classID);

    const struct {
        const char* className;
        const char* method;
        const char* signature;
        const char* reason;
    } cases[] = {
        {"jp/co/quorvel/game/MainActivity", "getVersionCode", "()I", "NoSuchMethodError"},  // there only as ()J
        {"jp/co/quorvel/game/FileUtil", "createUUID", "()Ljava/lang/String;", "class jp/co/quorvel/game/FileUtil not found"},
        // Its static initialiser fails: first with that error, later as a class that cannot start.
        {"jp/co/quorvel/game/DebugUtil", "startTouchEvent", "()V", "UnsatisfiedLinkError"},
        {"jp/co/quorvel/game/DebugUtil", "startTouchEvent", "()V", "NoClassDefFoundError"},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)) << c.method;
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_TRUE(logs.contains(c.reason)) << c.reason;
    }
}

TEST_F(JniLackingTest, ProfileCannotBeLoadedWithoutTheStandIn) {
    std::string error;
    EXPECT_FALSE(JvmLauncher::loadDeviceProfile("", &error));
    EXPECT_EQ(error, "the stand-in's MainActivity.loadProfile is not available");
    EXPECT_FALSE(env->ExceptionCheck());
}
