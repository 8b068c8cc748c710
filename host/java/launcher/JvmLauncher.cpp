/*
 * Creates the process's Java VM, keeps it in one global guarded by a mutex, and makes the Java
 * side read a device profile. start must succeed before loadDeviceProfile, which reaches Java
 * through the VM that start gave to JniHelper. Failures go through fail, which logs the reason,
 * copies it to the caller if wanted and returns false.
 */
#include "host/java/launcher/JvmLauncher.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/FileUtils.h"

namespace zorvi {
namespace {

std::mutex g_mutex;
JavaVM* g_vm = nullptr;

bool fail(std::string* error, const std::string& reason) {
    log("JvmLauncher: %s", reason.c_str());
    if (error) *error = reason;
    return false;
}

}  // namespace

std::string JvmLauncher::defaultClassPath() { return ZORVI_JAVA_JAR; }

std::string JvmLauncher::defaultLibraryPath() { return ZORVI_LIBRARY_DIR; }

bool JvmLauncher::start(const JvmOptions& options, std::string* error) {
    // The mutex is not recursive and is held to the end, so nothing below may call getJavaVM,
    // which locks it too.
    std::lock_guard<std::mutex> lock(g_mutex);
    jsize existing = 0;
    // The second test asks JNI for a count only, and catches a VM that other code in the process
    // created.
    if (g_vm || (JNI_GetCreatedJavaVMs(nullptr, 0, &existing) == JNI_OK && existing > 0))
        return fail(error, "a Java VM already runs in this process");

    std::vector<std::string> texts = {
        "-Djava.class.path=" + (options.classPath.empty() ? defaultClassPath() : options.classPath),
        "-Djava.library.path=" + (options.libraryPath.empty() ? defaultLibraryPath() : options.libraryPath),
        "-Xrs",
        "-XX:-UsePerfData",  // no hsperfdata files left in /tmp
    };
    texts.insert(texts.end(), options.extraOptions.begin(), options.extraOptions.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The options point into the strings of texts, so texts must not change or go away before
        // JNI_CreateJavaVM returns.
        vmOptions[i].optionString = &texts[i][0];
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args;
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // With JNI_FALSE, a mistyped extra option makes the creation fail instead of being ignored.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) return fail(error, "JNI_CreateJavaVM failed (" + std::to_string(rc) + ")");
    g_vm = vm;
    JniHelper::setJavaVM(vm);
    return true;
}

JavaVM* JvmLauncher::getJavaVM() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_vm;
}

bool JvmLauncher::loadDeviceProfile(const std::string& path, std::string* error) {
    if (!getJavaVM()) return fail(error, "no Java VM to load the device profile into");
    JniMethodInfo method;
    if (!JniHelper::getStaticMethodInfo(method, "jp/co/quorvel/game/MainActivity", "loadProfile",
                                        "(Ljava/lang/String;Ljava/lang/String;)V"))
        return fail(error, "the stand-in's MainActivity.loadProfile is not available");
    JNIEnv* env = method.env;
    // A null path, not an empty string, is what tells Java to restore the defaults.
    jstring jpath = path.empty() ? nullptr : JniHelper::newStringUTF(env, path);
    jstring jdata = JniHelper::newStringUTF(env, FileUtils::getInstance()->getWritablePath());
    env->CallStaticVoidMethod(method.classID, method.methodID, jpath, jdata);
    // Taken right after the call, because most JNI functions must not run while an exception is
    // pending.
    std::string thrown = JniHelper::takePendingException(env);
    if (jpath) env->DeleteLocalRef(jpath);
    if (jdata) env->DeleteLocalRef(jdata);
    env->DeleteLocalRef(method.classID);
    if (thrown.empty()) return true;
    // The stand-in's reason, without the exception's class name in front.
    const std::string prefix = "jp.co.quorvel.game.DeviceProfile$InvalidProfileException: ";
    // An exception of another class does not match the prefix and keeps its class name in the
    // reason.
    if (thrown.compare(0, prefix.size(), prefix) == 0) thrown.erase(0, prefix.size());
    return fail(error, thrown);
}

}  // namespace zorvi
