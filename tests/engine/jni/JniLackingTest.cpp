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
    } cases[] = {
        {"jp/co/quorvel/game/MainActivity", "getVersionCode", "()I"},  // there only as ()J
        {"jp/co/quorvel/game/FileUtil", "createUUID", "()Ljava/lang/String;"},  // no such class
    };
    for (const auto& c : cases) {
        LogCapture logs;
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature)) << c.method;
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        EXPECT_TRUE(logs.contains("JniHelper::getStaticMethodInfo")) << c.method;
    }
}

TEST_F(JniLackingTest, ProfileCannotBeLoadedWithoutTheStandIn) {
    std::string error;
    EXPECT_FALSE(JvmLauncher::loadDeviceProfile("", &error));
    EXPECT_EQ(error, "the stand-in's MainActivity.loadProfile is not available");
    EXPECT_FALSE(env->ExceptionCheck());
}
