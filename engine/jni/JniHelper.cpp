/*
 * Keeps the process's Java VM and gives native code its environment, classes, static methods and
 * strings. setJavaVM comes first: it stores the VM, then has getEnv supply an environment so that
 * a class loader can be remembered. Later lookups run from getStaticMethodInfo through findClass,
 * which tries that loader and then FindClass. The VM pointer is atomic and the loader sits behind
 * a mutex, because lookups come from several threads. Failed Java calls are turned into text by
 * takePendingException, which clears the exception so that further JNI calls are allowed.
 */
#include "engine/jni/JniHelper.h"

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace zorvi {
namespace {

// JNI 1.6 is what a phone offers; nothing here needs more.
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Atomic because getEnv reads it without a lock, even while setJavaVM holds the loader's mutex.
std::atomic<JavaVM*> g_vm{nullptr};

// Process-wide state is never destroyed: Java threads may call in while the process exits.
struct Loader {
    // Guards the two fields below, which are set together and must be read as a pair.
    std::mutex mutex;
    jobject loader = nullptr;  // global reference, kept for the life of the VM
    jmethodID loadClass = nullptr;
};
Loader& loaderState() {
    static Loader* const state = new Loader;
    return *state;
}

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadDetacher {
    // Set only by getEnv after it attached the thread. On a thread that was already attached it
    // stays null, so that thread is not detached here.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadDetacher t_detacher;

// Valid UTF-8 has at least as many bytes as UTF-16 has units, so reserving the byte count avoids
// growing the string.
std::u16string toUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    char32_t c;
    while (utf8::next(text, pos, c)) {
        // Must come before the split: surrogate values are not characters, and a value above
        // U+10FFFF would overflow the high half.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
        if (c >= 0x10000) {
            // For U+1F600 the remainder is 0xF600: its upper bits 0x3D give 0xD83D and its low ten
            // bits 0x200 give 0xDC00 + 0x200 = 0xDE00.
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string fromUtf16(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The reverse of the split in toUtf16: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. The extra step of i consumes the low half, which would otherwise be read
            // again as unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        out += utf8::encode(c);
    }
    return out;
}

// The loader that is current on this thread: the context class loader, or the system one.
void rememberClassLoader(JNIEnv* env) {
    // Runs with the loader's mutex held by setJavaVM, so nothing called from here may go through
    // findClass, which takes the same non-recursive mutex.
    const char* context = "JniHelper::setJavaVM: no class loader; classes are found with FindClass";
    Loader& state = loaderState();
    jclass threadClass = env->FindClass("java/lang/Thread");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (JniHelper::clearPendingException(env, context) || !threadClass || !loaderClass) return;
    jmethodID current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID contextLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID systemLoader = env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
    jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    jobject loader = nullptr;
    if (!JniHelper::clearPendingException(env, context)) {
        jobject thread = env->CallStaticObjectMethod(threadClass, current);
        if (!JniHelper::clearPendingException(env, context) && thread) {
            loader = env->CallObjectMethod(thread, contextLoader);
            if (JniHelper::clearPendingException(env, context)) loader = nullptr;
        }
        // Reached when the thread has no context loader or asking for it threw; the system loader
        // then stands in.
        if (!loader) {
            loader = env->CallStaticObjectMethod(loaderClass, systemLoader);
            if (JniHelper::clearPendingException(env, context)) loader = nullptr;
        }
        if (loader) {
            // The local reference is valid only on this thread and for a limited time, while
            // findClass uses the loader from other threads. If this answers null, findClass simply
            // goes on to FindClass.
            state.loader = env->NewGlobalRef(loader);
            state.loadClass = loadClass;
            env->DeleteLocalRef(loader);
        }
        if (thread) env->DeleteLocalRef(thread);
    }
    env->DeleteLocalRef(threadClass);
    env->DeleteLocalRef(loaderClass);
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // Stored before getEnv is called below, since getEnv reads the VM from here.
    JavaVM* previous = g_vm.exchange(vm);
    if (!vm) return;
    Loader& state = loaderState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // The same VM is skipped only once a loader is known; if the earlier attempt found none, this
    // call tries again.
    if (previous == vm && state.loader) return;
    state.loader = nullptr;  // a loader of another VM is no longer ours to delete
    state.loadClass = nullptr;
    if (JNIEnv* env = getEnv()) rememberClassLoader(env);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        static std::once_flag logged;
        std::call_once(logged, [] { log("JniHelper::getEnv: no Java VM; Java calls answer their fallbacks"); });
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv answers JNI_EDETACHED for a thread the VM does not know, the one case that attaching
    // can cure.
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (rc == JNI_OK) return env;
    if (rc != JNI_EDETACHED) {
        log("JniHelper::getEnv: GetEnv failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    // Sixteen bytes hold the longest Linux thread name, 15 characters and the terminator.
    char name[16] = "native";
    pthread_getname_np(pthread_self(), name, sizeof name);
    JavaVMAttachArgs args{kJniVersion, name, nullptr};
    rc = vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        log("JniHelper::getEnv: AttachCurrentThread failed (%d)", static_cast<int>(rc));
        return nullptr;
    }
    // Touching the thread_local here also arranges for its destructor to run when this thread
    // ends.
    t_detacher.vm = vm;
    return env;
}

jclass JniHelper::findClass(const char* className) {
    JNIEnv* env = getEnv();
    if (!env || !className) return nullptr;
    jobject loader;
    jmethodID loadClass;
    {
        // Copied out so that the lock is released before loadClass runs: that is Java code, and a
        // nested findClass on this thread would deadlock.
        Loader& state = loaderState();
        std::lock_guard<std::mutex> lock(state.mutex);
        loader = state.loader;
        loadClass = state.loadClass;
    }
    if (loader) {
        std::string binaryName(className);
        // loadClass expects dots where JNI uses slashes: "java/lang/Thread" becomes
        // "java.lang.Thread". FindClass below still gets the name as it was passed.
        for (char& ch : binaryName)
            if (ch == '/') ch = '.';
        if (jstring name = newStringUTF(env, binaryName)) {
            jobject found = env->CallObjectMethod(loader, loadClass, name);
            takePendingException(env);  // ClassNotFoundException: try FindClass below
            env->DeleteLocalRef(name);
            if (found) return static_cast<jclass>(found);
        }
    }
    jclass found = env->FindClass(className);
    if (found && !env->ExceptionCheck()) return found;
    takePendingException(env);
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    // Cleared first, so every early return leaves no stale class or method behind.
    info = JniMethodInfo{};
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass cls = findClass(className);
    if (!cls) {
        log("JniHelper::getStaticMethodInfo: class %s not found", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    // Also raised here: a failure of the class's static initialiser, run by this lookup.
    const std::string failure = takePendingException(env);
    if (!method || !failure.empty()) {
        log("JniHelper::getStaticMethodInfo: static %s.%s%s unavailable: %s", className, methodName, signature,
            failure.empty() ? "no such method" : failure.c_str());
        env->DeleteLocalRef(cls);
        return false;
    }
    // The environment belongs to the calling thread, so a filled info must not be handed to
    // another one.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

std::string JniHelper::jstring2string(jstring text) { return jstring2string(getEnv(), text); }

std::string JniHelper::jstring2string(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    // The length counts UTF-16 units, not characters. GetStringRegion copies into this buffer, so
    // there is nothing to release afterwards.
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    if (length > 0) env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    return fromUtf16(units);
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    const std::u16string units = toUtf16(text);
    // The count is in UTF-16 units and passed explicitly; NewString needs no terminator.
    jstring result = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!result) clearPendingException(env, "JniHelper::newStringUTF");
    return result;
}

std::string JniHelper::takePendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return {};
    // The throwable is fetched before the clear, which would lose it, and the clear comes before
    // FindClass, which must not be called with an exception pending.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    // Stays as the answer when toString cannot be found, throws or returns null, so callers that
    // test for an empty text still notice the exception.
    std::string description = "a Java exception";
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (thrown && toString) {
        auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (text) {
            description = jstring2string(env, text);
        }
        if (text) env->DeleteLocalRef(text);
    }
    // Catches what the lookups of Object or toString may have raised; the caller is to get the
    // environment back with nothing pending.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (objectClass) env->DeleteLocalRef(objectClass);
    if (thrown) env->DeleteLocalRef(thrown);
    return description;
}

bool JniHelper::clearPendingException(JNIEnv* env, const char* context) {
    const std::string description = takePendingException(env);
    if (description.empty()) return false;
    log("%s: %s", context, description.c_str());
    return true;
}

}  // namespace zorvi

// Run by the VM when the Java side loads the library (System.loadLibrary).
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    zorvi::JniHelper::setJavaVM(vm);
    // Tells the VM which JNI version the library needs; the VM refuses to load a library that asks
    // for one it does not support.
    return zorvi::kJniVersion;
}
