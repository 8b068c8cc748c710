#pragma once
// One call of a static Java method, the way the game's bridges make every call: look the
// method up, turn text arguments into Java strings just before the call, call, copy a string
// answer, and delete every local reference made on the way.
//
// A failed lookup leaves the object empty and every call a no-op answering the caller's
// fallback. An exception thrown by the method is cleared and logged with the method's name,
// and the call answers the fallback too. A boolean answer counts as true only for JNI_TRUE
// (callBoolRaw hands back the byte for callers with another rule).
#include <jni.h>

#include <string>

#include "engine/jni/JniHelper.h"

namespace zorvi {

class JniStaticCall {
public:
    JniStaticCall(const char* className, const char* name, const char* signature) : name_(name) {
        found_ = JniHelper::getStaticMethodInfo(info_, className, name, signature);
    }
    ~JniStaticCall() {
        if (found_) info_.env->DeleteLocalRef(info_.classID);
    }
    JniStaticCall(const JniStaticCall&) = delete;
    JniStaticCall& operator=(const JniStaticCall&) = delete;

    explicit operator bool() const { return found_; }
    JNIEnv* env() const { return info_.env; }

    template <class... Args>
    void callVoid(Args... args) {
        if (!found_) return;
        info_.env->CallStaticVoidMethod(info_.classID, info_.methodID, args...);
        JniHelper::clearPendingException(info_.env, name_);
    }

    template <class... Args>
    int callInt(int fallback, Args... args) {
        if (!found_) return fallback;
        jint result = info_.env->CallStaticIntMethod(info_.classID, info_.methodID, args...);
        return JniHelper::clearPendingException(info_.env, name_) ? fallback : result;
    }

    // The answer byte as it came; `fallback` when missing or thrown.
    template <class... Args>
    jboolean callBoolRaw(jboolean fallback, Args... args) {
        if (!found_) return fallback;
        jboolean result = info_.env->CallStaticBooleanMethod(info_.classID, info_.methodID, args...);
        return JniHelper::clearPendingException(info_.env, name_) ? fallback : result;
    }

    // True only for JNI_TRUE.
    template <class... Args>
    bool callBool(Args... args) {
        return callBoolRaw(JNI_FALSE, args...) == JNI_TRUE;
    }

    template <class... Args>
    std::string callString(Args... args) {
        if (!found_) return {};
        auto text = static_cast<jstring>(info_.env->CallStaticObjectMethod(info_.classID, info_.methodID, args...));
        if (JniHelper::clearPendingException(info_.env, name_)) text = nullptr;
        std::string result = JniHelper::jstring2string(info_.env, text);
        if (text) info_.env->DeleteLocalRef(text);
        return result;
    }

private:
    JniMethodInfo info_;
    const char* name_;
    bool found_ = false;
};

// A Java string argument, made just before the call and deleted after it; null text is "".
class JniString {
public:
    JniString(JNIEnv* env, const char* text) : env_(env) {
        if (env_) string_ = JniHelper::newStringUTF(env_, text ? text : "");
    }
    ~JniString() {
        if (string_) env_->DeleteLocalRef(string_);
    }
    JniString(const JniString&) = delete;
    JniString& operator=(const JniString&) = delete;

    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

inline jboolean toJniBoolean(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace zorvi
