/*
 * Calls three static void methods of the main activity: one opens an address outside the game, two
 * add and close a web view. Each call looks up environment, class and method afresh, makes the
 * call, clears an exception the Java side raised and releases the class reference. A failed lookup
 * ends the call after a log line.
 */
#include "Classes/foundation/BrowserLauncher.h"

#include <jni.h>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/jni/JniStaticCall.h"

using namespace zorvi;

namespace {

constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";

// The activity's static method: the calling thread's environment (attached when needed), the
// class and the method, or false after logging why not.
bool getActivityStaticMethod(JniMethodInfo& info, const char* name, const char* signature) {
    info = JniMethodInfo{};
    JavaVM* vm = JniHelper::getJavaVM();
    JNIEnv* env = nullptr;
    // GetEnv fails on a thread not yet attached to the VM, so its log line alone does not mean the
    // call failed; the attempt below may still succeed.
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        log("BrowserLauncher: Failed to get the environment using GetEnv()");
        // JniHelper attaches the thread and detaches it again when the thread ends.
        env = vm ? JniHelper::getEnv() : nullptr;
        if (!env) {
            log("BrowserLauncher: Failed to get the environment using AttachCurrentThread()");
            return false;
        }
    }
    jclass cls = JniHelper::findClass(kMainActivity);
    if (!cls) {
        log("BrowserLauncher: Failed to find class of %s", kMainActivity);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, name, signature);
    // A missing method raises NoSuchMethodError: cleared before anything else is called.
    const bool thrown = !JniHelper::takePendingException(env).empty();
    if (!method || thrown) {
        log("BrowserLauncher: Failed to find static method id of %s", name);
        // Callers release the class only after a successful lookup, so this path must do it
        // itself.
        env->DeleteLocalRef(cls);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

// The arguments go through C varargs, so they must already be JNI types that match the signature.
template <class... Args>
void callActivity(const char* name, const char* signature, Args... args) {
    JniMethodInfo info;
    if (!getActivityStaticMethod(info, name, signature)) return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID, args...);
    JniHelper::clearPendingException(info.env, name);
    info.env->DeleteLocalRef(info.classID);
}

void callActivityWithText(const char* name, const char* text) {
    JniMethodInfo info;
    if (!getActivityStaticMethod(info, name, "(Ljava/lang/String;)V")) return;
    {
        JniString arg(info.env, text);
        info.env->CallStaticVoidMethod(info.classID, info.methodID, arg.get());
        JniHelper::clearPendingException(info.env, name);
    }
    info.env->DeleteLocalRef(info.classID);
}

}  // namespace

void BrowserLauncher::launchUrl(const char* url) { launchUrlJNI(url); }

void launchUrlJNI(const char* url) { callActivityWithText("launchUrl", url); }

void addWebViewJNI(const char* url) { callActivityWithText("addWebView", url); }

void closeWebViewJNI() { callActivity("closeWebView", "()V"); }
