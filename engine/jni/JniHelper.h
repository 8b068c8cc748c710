#pragma once
// The library's door to the Java side, through real JNI.
//
// The Java VM comes either from JNI_OnLoad, when the Java side loads the library, or from
// the program that made it with JNI_CreateJavaVM and hands it over with `setJavaVM`. The
// library only uses the VM's function tables and never links the JVM itself.
//
// Threads: `getEnv` attaches a thread the VM does not know yet (as a daemon, named after
// the thread) and detaches it again when the thread ends. Such a thread never returns to
// Java, so its local references are never freed for it: whoever gets one deletes it.
//
// Classes are found through the class loader that was current when the VM was handed
// over, so a thread the library made finds the application's classes as well as a Java
// thread does (FindClass alone would use the system loader there).
//
// A missing class or method is a failed lookup, never a crash: the exception it raises
// is cleared before the call returns.
//
// Strings: Java strings are UTF-16 and JNI's "UTF" functions speak a modified UTF-8 that
// spells characters beyond U+FFFF as two surrogates. The conversions here go through
// UTF-16, so every character, emoji included, crosses both ways unchanged. Bytes that are
// not UTF-8 become U+FFFD on the way in (a character cut short at the very end is dropped,
// as utf8::next does); unpaired surrogates become U+FFFD on the way out.
#include <jni.h>

#include <functional>
#include <string>

namespace zorvi {

struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: the caller deletes it when done
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    // Sets the process's VM and remembers the current thread's class loader. The same VM
    // given again changes nothing (the host sets it, then Java's load of the library does).
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread when needed; null when
    // there is no VM (logged once) or attaching fails.
    static JNIEnv* getEnv();

    // `className` in JNI form ("jp/co/quorvel/game/MainActivity"). A local reference, or
    // null with no exception pending when the class is missing.
    static jclass findClass(const char* className);

    // Looks up a static method. On success fills `info` (the class as a local reference
    // for the caller to delete) and returns true; otherwise returns false with `info`
    // cleared and no exception pending.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java string to UTF-8; "" for null. Deletes nothing.
    static std::string jstring2string(jstring text);
    static std::string jstring2string(JNIEnv* env, jstring text);
    // UTF-8 to a new Java string (a local reference); null only when Java is out of
    // memory (the exception is cleared and logged).
    static jstring newStringUTF(JNIEnv* env, const std::string& text);

    // Clears a pending Java exception and returns its description (the throwable's
    // toString), or "" when none was pending.
    static std::string takePendingException(JNIEnv* env);
    // The same, writing "<context>: <description>" to the log; true when one was pending.
    static bool clearPendingException(JNIEnv* env, const char* context);

    // Java entry points run on Java threads and must not touch engine objects: they hand
    // their work to Director::runOnRenderThread.
};

}  // namespace zorvi
