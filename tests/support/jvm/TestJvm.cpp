/*
 * Starts one Java VM for the process on first use and gives each test an environment, a temporary
 * folder and an optional device profile. SetUp makes the folder that writeFile and loadProfileText
 * depend on; TearDown reports a pending exception, restores the default profile if one was loaded,
 * and removes the folder.
 */
#include "support/jvm/TestJvm.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/jni/JniHelper.h"
#include "host/java/launcher/JvmLauncher.h"

namespace zorvi {
namespace test {
namespace {

// A function-local static exists by the time it is first used, even when useClassPath runs during
// another file's static initialisation.
std::string& chosenClassPath() {
    static std::string path;
    return path;
}

}  // namespace

void TestJvm::useClassPath(std::string classPath) { chosenClassPath() = std::move(classPath); }

JNIEnv* TestJvm::env() {
    static std::once_flag started;
    std::call_once(started, [] {
        JvmOptions options;
        // Read once, inside call_once, so a class path chosen after the first env() has no effect.
        options.classPath = chosenClassPath();
        options.extraOptions = {"-Xcheck:jni"};
        std::string error;
        if (!JvmLauncher::start(options, &error)) {
            std::fprintf(stderr, "TestJvm: the Java VM did not start: %s\n", error.c_str());
            std::abort();
        }
    });
    // Asked for on each call, since a JNIEnv belongs to a single thread.
    return JniHelper::getEnv();
}

void JvmTest::SetUp() {
    env = TestJvm::env();
    ASSERT_NE(env, nullptr);
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvi-jvm-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    dir_ = pattern;
}

void JvmTest::TearDown() {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();  // prints and clears
        ADD_FAILURE() << "the test left a Java exception pending";
    }
    if (profileLoaded_) JvmLauncher::loadDeviceProfile("");
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

std::string JvmTest::writeFile(const std::string& name, const std::string& content) {
    const std::string path = filePath(name);
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

bool JvmTest::loadProfileText(const std::string& json, std::string* error) {
    return loadProfileFile(writeFile("profile.json", json), error);
}

bool JvmTest::loadProfileFile(const std::string& path, std::string* error) {
    // Set before the load, so that TearDown restores the defaults even after a failed one.
    profileLoaded_ = true;
    return JvmLauncher::loadDeviceProfile(path, error);
}

}  // namespace test
}  // namespace zorvi
