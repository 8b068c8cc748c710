#pragma once
// What the Java stand-in recorded of the library's calls and of the entries it sent
// (MainActivity's record methods).
#include <gtest/gtest.h>
#include <jni.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/jni/JniHelper.h"

namespace zorvi {
namespace testing {

// The String[] answer of a static MainActivity method without arguments.
inline std::vector<std::string> javaStrings(JNIEnv* env, const char* method) {
    std::vector<std::string> out;
    zorvi::JniMethodInfo m;
    if (!zorvi::JniHelper::getStaticMethodInfo(m, "jp/co/quorvel/game/MainActivity", method, "()[Ljava/lang/String;")) {
        ADD_FAILURE() << "the stand-in lacks " << method;
        return out;
    }
    auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(m.classID, m.methodID));
    if (zorvi::JniHelper::clearPendingException(env, method) || !array) {
        ADD_FAILURE() << method << " gave no array";
    } else {
        for (jsize i = 0; i < env->GetArrayLength(array); ++i) {
            auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            out.push_back(zorvi::JniHelper::jstring2string(env, text));
            env->DeleteLocalRef(text);
        }
        env->DeleteLocalRef(array);
    }
    env->DeleteLocalRef(m.classID);
    return out;
}

// The calls since the last take, oldest first.
inline std::vector<std::string> takeJavaCalls(JNIEnv* env) { return javaStrings(env, "takeRecordedCalls"); }

// The entries the stand-in sent since the last take, oldest first.
inline std::vector<std::string> takeJavaEntries(JNIEnv* env) { return javaStrings(env, "takeRecordedEntries"); }

// The same, added to `entries`; how many it holds then.
inline std::size_t takeJavaEntries(JNIEnv* env, std::vector<std::string>& entries) {
    for (std::string& entry : takeJavaEntries(env)) entries.push_back(std::move(entry));
    return entries.size();
}

// Returns once the stand-in's Java thread has sent every entry that is due by now (a round
// trip through that thread). What it sends later, such as the return from an outside screen,
// the test that opened the screen has to wait for itself.
inline void waitForJavaThread(JNIEnv* env) {
    zorvi::JniMethodInfo m;
    ASSERT_TRUE(zorvi::JniHelper::getStaticMethodInfo(m, "jp/co/quorvel/game/MainActivity", "pingFromJavaThread",
                                                      "(Ljava/lang/String;)V"));
    jstring text = env->NewStringUTF("waitForJavaThread");
    env->CallStaticVoidMethod(m.classID, m.methodID, text);
    if (zorvi::JniHelper::clearPendingException(env, "pingFromJavaThread")) ADD_FAILURE() << "the Java thread did not answer";
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(m.classID);
}

// "identifier seconds message" per pending notification.
inline std::vector<std::string> pendingNotifications(JNIEnv* env) {
    return javaStrings(env, "getPendingNotifications");
}

struct JavaMail {
    std::string to;
    std::string subject;
    std::string body;
    bool operator==(const JavaMail& other) const {
        return to == other.to && subject == other.subject && body == other.body;
    }
};

// The mails composed since the last take, oldest first, with their three texts (which the
// calls record only as address, subject and the body's length).
inline std::vector<JavaMail> takeJavaMails(JNIEnv* env) {
    const std::vector<std::string> texts = javaStrings(env, "takeSentMails");
    std::vector<JavaMail> mails;
    for (std::size_t i = 0; i + 2 < texts.size(); i += 3) mails.push_back({texts[i], texts[i + 1], texts[i + 2]});
    return mails;
}

inline void clearJavaRecords(JNIEnv* env) {
    zorvi::JniMethodInfo m;
    ASSERT_TRUE(zorvi::JniHelper::getStaticMethodInfo(m, "jp/co/quorvel/game/MainActivity", "clearRecords", "()V"));
    env->CallStaticVoidMethod(m.classID, m.methodID);
    zorvi::JniHelper::clearPendingException(env, "clearRecords");
    env->DeleteLocalRef(m.classID);
}

}  // namespace testing
}  // namespace zorvi
