/*
 * Exercises JniHelper against a running JVM: static method lookups, string conversion, attaching
 * native threads, and a call from Java back into native code. The free functions come in two
 * kinds: versionCode and createUUID go through the helper as a game would, while the others make
 * plain JNI calls so that results are checked from Java's side and not by the code under test.
 * Profiles loaded by a test are read back through versionCode. Local references are deleted as
 * soon as they are done with, and pending exceptions are dealt with before JNI is used again.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;

namespace {

constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";
constexpr const char* kFileUtil = "jp/co/quorvel/game/FileUtil";

// What the game's bridge does: look up, call, delete the class; 0 when missing.
int versionCode() {
    JniMethodInfo m;
    // A failed lookup leaves no class reference to delete and no pending exception, so returning
    // at once is enough.
    if (!JniHelper::getStaticMethodInfo(m, kMainActivity, "getVersionCode", "()I")) return 0;
    jint code = m.env->CallStaticIntMethod(m.classID, m.methodID);
    // After an exception the returned number means nothing, so it is replaced by 0. The exception
    // has to be cleared here because few JNI calls are allowed while one is pending.
    if (JniHelper::clearPendingException(m.env, "getVersionCode")) code = 0;
    // A successful lookup hands the class over as a local reference, and deleting it is up to the
    // caller. On a long-lived native thread such references would otherwise pile up.
    m.env->DeleteLocalRef(m.classID);
    return code;
}

std::string createUUID() {
    JniMethodInfo m;
    if (!JniHelper::getStaticMethodInfo(m, kFileUtil, "createUUID", "()Ljava/lang/String;")) return {};
    auto text = static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID));
    // The result of a call that threw is not to be used. A null string converts to an empty one,
    // so the caller gets an empty text for a failed call just as for a failed lookup.
    if (JniHelper::clearPendingException(m.env, "createUUID")) text = nullptr;
    // The text is copied into a C++ string before the Java reference is deleted.
    std::string result = JniHelper::jstring2string(m.env, text);
    m.env->DeleteLocalRef(text);
    m.env->DeleteLocalRef(m.classID);
    return result;
}

// Test-side JNI calls that go wrong fail the test; checked after every call, as JNI wants.
bool ok(JNIEnv* env) {
    if (!env->ExceptionCheck()) return true;
    ADD_FAILURE() << JniHelper::takePendingException(env);
    return false;
}

// Java's own view of a string: its UTF-16 length and its UTF-8 bytes.
struct JavaView {
    // Counted in UTF-16 units, not characters: a character beyond U+FFFF takes a surrogate pair
    // and counts as 2, while its UTF-8 form has four bytes.
    int utf16Length;
    std::string utf8Bytes;
};

JavaView javaView(JNIEnv* env, jstring text) {
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID length = env->GetMethodID(stringClass, "length", "()I");
    // String.getBytes gives standard UTF-8. JNI's own GetStringUTFChars gives modified UTF-8,
    // where U+0000 takes two bytes and a surrogate pair six, so it could not be compared with the
    // expected bytes.
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = env->NewStringUTF("UTF-8");
    JavaView view{env->CallIntMethod(text, length), {}};
    ok(env);
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    if (ok(env) && bytes) {
        view.utf8Bytes.resize(static_cast<std::size_t>(env->GetArrayLength(bytes)));
        // An empty text has no bytes to copy, and this way the address of a first element is taken
        // only when there is one.
        if (!view.utf8Bytes.empty())
            env->GetByteArrayRegion(bytes, 0, env->GetArrayLength(bytes), reinterpret_cast<jbyte*>(&view.utf8Bytes[0]));
        env->DeleteLocalRef(bytes);
    }
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return view;
}

// A Java string made by Java from UTF-8 bytes (new String(bytes, "UTF-8")).
jstring javaStringFromUtf8(JNIEnv* env, const std::string& bytes) {
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID ctor = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    // The length comes from the string's size, not from a terminator, so text with a NUL inside
    // arrives whole. Building the string through Java's constructor also keeps
    // JniHelper::newStringUTF out of the test of the opposite direction.
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<const jbyte*>(bytes.data()));
    jstring charset = env->NewStringUTF("UTF-8");
    auto text = static_cast<jstring>(env->NewObject(stringClass, ctor, array, charset));
    ok(env);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(array);
    env->DeleteLocalRef(stringClass);
    return text;
}

// The name of Java's Thread.currentThread().
std::string currentJavaThreadName(JNIEnv* env) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jobject self = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;"));
    std::string result;
    if (ok(env)) {
        auto name = static_cast<jstring>(
            env->CallObjectMethod(self, env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;")));
        if (ok(env)) result = JniHelper::jstring2string(env, name);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(self);
    }
    env->DeleteLocalRef(threadClass);
    return result;
}

// Lists the live Java threads by taking the keys of Thread.getAllStackTraces(). The keys are
// copied to an array first, so the loop works on a fixed list while threads come and go.
std::vector<std::string> javaThreadNames(JNIEnv* env) {
    std::vector<std::string> names;
    jclass threadClass = env->FindClass("java/lang/Thread");
    jclass mapClass = env->FindClass("java/util/Map");
    jclass setClass = env->FindClass("java/util/Set");
    jobject traces = env->CallStaticObjectMethod(
        threadClass, env->GetStaticMethodID(threadClass, "getAllStackTraces", "()Ljava/util/Map;"));
    if (!ok(env)) return names;
    jobject keys = env->CallObjectMethod(traces, env->GetMethodID(mapClass, "keySet", "()Ljava/util/Set;"));
    if (!ok(env)) return names;
    auto threads = static_cast<jobjectArray>(
        env->CallObjectMethod(keys, env->GetMethodID(setClass, "toArray", "()[Ljava/lang/Object;")));
    if (!ok(env)) return names;
    jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
    for (jsize i = 0; i < env->GetArrayLength(threads); ++i) {
        jobject thread = env->GetObjectArrayElement(threads, i);
        auto name = static_cast<jstring>(env->CallObjectMethod(thread, getName));
        if (ok(env)) names.push_back(JniHelper::jstring2string(env, name));
        // Deleted in each round, so the number of local references does not grow with the number
        // of threads.
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(thread);
    }
    // The casts give every element the type jobject; a braced list of mixed JNI types would not
    // compile here.
    for (jobject ref : {static_cast<jobject>(threads), keys, traces, static_cast<jobject>(setClass),
                        static_cast<jobject>(mapClass), static_cast<jobject>(threadClass)})
        env->DeleteLocalRef(ref);
    return names;
}

class JniHelperTest : public test::JvmTest {};

}  // namespace

// Each load that succeeds changes what the Java method answers from the next call on, with no
// restart of the JVM. A number counts as an integer by its value and not by its spelling: 1e3 is
// accepted as 1000.
TEST_F(JniHelperTest, VersionCodeAnsweredFromTheProfileTable) {
    const struct {
        const char* name;
        std::string json;
        int versionCode;
    } cases[] = {
        {"empty object keeps the default", "{}", 100},
        {"set", R"({"version_code": 123})", 123},
        {"unknown keys and nested values ignored",
         R"({"later_key": [1, {"x": null, "y": [true, false]}], "version_code": 7, "device_language": "fr",
            "package_name": "p", "note": "\u00e9\ud83d\ude00"})",
         7},
        {"integral exponent", R"({"version_code": 1e3})", 1000},
        {"negative", R"({"version_code": -5})", -5},
        {"byte order mark", "\xEF\xBB\xBF{\"version_code\": 5}", 5},
        {"repeated key keeps the last", R"({"version_code": 1, "version_code": 2})", 2},
    };
    EXPECT_EQ(versionCode(), 100);
    for (const auto& c : cases) {
        std::string error;
        // Asserted, because after a failed load the version read next would belong to the case
        // before.
        ASSERT_TRUE(loadProfileText(c.json, &error)) << c.name << ": " << error;
        EXPECT_EQ(versionCode(), c.versionCode) << c.name;
    }
    // The last case left the version at 2, so the 100 read next shows that the default is back.
    ASSERT_TRUE(loadProfileFile(""));
    EXPECT_EQ(versionCode(), 100);
}

TEST_F(JniHelperTest, MalformedProfileIsAClearErrorAndKeepsTheProfileInUse) {
    const struct {
        std::string json;
        const char* reason;
    } cases[] = {
        {"", "malformed JSON at line 1, column 1: unexpected end of input"},
        {R"({"version_code": 12)", "line 1, column 20: expected ',' or '}' in the object"},
        {"{\"version_code\": 12,\n}", "line 2, column 1: expected a key in double quotes"},
        {"{'version_code': 12}", "expected a key in double quotes"},
        {R"({"version_code": 012})", "a number may not start with 0"},
        {R"({"version_code": NaN})", "unexpected character 'N', expected a value"},
        {R"({"a": tru})", "expected true"},
        {R"({"a": "\x"})", "unknown escape \\x"},
        {"{\"a\": \"line\nbreak\"}", "control character U+000A in a string"},
        {R"({"a": "\u12"})", "\\u needs four hex digits"},
        {"{}\n{}", "line 2, column 1: unexpected text after the value"},
        {R"({"version_code": 5} // note)", "unexpected text after the value"},
        {std::string(600, '['), "nested deeper than 512"},
        {"[1, 2]", "not a JSON object"},
        {R"("text")", "not a JSON object"},
        {R"({"version_code": "123"})", "version_code must be an integer, not the string \"123\""},
        {R"({"version_code": 1.5})", "version_code must be an integer, not 1.5"},
        {R"({"version_code": 99999999999})", "version_code must be an integer"},
        {R"({"version_code": null})", "version_code must be an integer, not null"},
        {R"({"device_language": 3})", "device_language must be a string, not 3"},
        {R"({"package_name": ["a"]})", "package_name must be a string, not an array"},
        {"{\"package_name\": \"\xFF\"}", "not UTF-8 text"},
    };
    // A value other than the default 100 is put in place first. Reading 42 after every failure
    // then shows that the old profile was kept, not merely that the default was restored.
    ASSERT_TRUE(loadProfileText(R"({"version_code": 42})"));
    for (const auto& c : cases) {
        const std::string path = writeFile("bad.json", c.json);
        // A new capture for each case, so a log line from an earlier failure cannot satisfy the
        // check below.
        LogCapture logs;
        std::string error;
        EXPECT_FALSE(loadProfileFile(path, &error)) << c.json;
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the file's path.
        EXPECT_EQ(error.rfind("device profile " + path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << "expected \"" << c.reason << "\" in: " << error;
        EXPECT_TRUE(logs.contains("JvmLauncher: device profile " + path)) << c.json;
        EXPECT_EQ(versionCode(), 42) << c.json;
    }
    // Here the failure comes from reading the file, before there is any text to parse, so the
    // message carries the Java exception instead of a line and column.
    std::string error;
    EXPECT_FALSE(loadProfileFile(filePath("missing.json"), &error));
    EXPECT_NE(error.find("cannot be read (java.nio.file.NoSuchFileException"), std::string::npos) << error;
}

TEST_F(JniHelperTest, CreateUUIDGivesANewVersion4UUIDEachCall) {
    // xxxxxxxx-xxxx-4xxx-Vxxx-xxxxxxxxxxxx: lower-case hex, version 4, variant V in 8-b.
    const auto isUuid4 = [](const std::string& text) {
        // In this pattern h stands for any lower-case hex digit and v for the variant digit; the
        // dashes and the 4 must match as they are.
        const std::string form = "hhhhhhhh-hhhh-4hhh-vhhh-hhhhhhhhhhhh";
        // Comparing the lengths first keeps text[i] within the text throughout the loop.
        if (text.size() != form.size()) return false;
        for (std::size_t i = 0; i < form.size(); ++i) {
            const char c = text[i];
            const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            const bool fits = form[i] == 'h' ? hex : form[i] == 'v' ? std::strchr("89ab", c) != nullptr : c == form[i];
            if (!fits) return false;
        }
        return true;
    };
    const std::string first = createUUID();
    const std::string second = createUUID();
    EXPECT_TRUE(isUuid4(first)) << first;
    EXPECT_TRUE(isUuid4(second)) << second;
    EXPECT_NE(first, second);
}

TEST_F(JniHelperTest, FailedLookupsTable) {
    // The entries fail at different steps: the class is not found, the method is not found by name
    // and signature, the method exists but belongs to an instance, or an argument is empty or
    // null.
    const struct {
        const char* className;
        const char* method;
        const char* signature;
    } cases[] = {
        {"jp/co/quorvel/game/NoSuchClass", "getVersionCode", "()I"},
        {kMainActivity, "noSuchMethod", "()V"},
        {kMainActivity, "getVersionCode", "()J"},          // another signature
        {kMainActivity, "getVersionCode", "not a signature"},
        {"java/lang/Object", "toString", "()Ljava/lang/String;"},  // not static
        {"", "getVersionCode", "()I"},
        {nullptr, "getVersionCode", "()I"},
        {kMainActivity, nullptr, "()I"},
        {kMainActivity, "getVersionCode", nullptr},
    };
    for (const auto& c : cases) {
        JniMethodInfo info;
        info.env = env;  // must be cleared by the failed lookup
        // The names are replaced by the word null in the message because streaming a null char
        // pointer is undefined.
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature))
            << (c.className ? c.className : "null") << " " << (c.method ? c.method : "null");
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
        // JNI reports a missing class or method by throwing. The helper has to clear that, or the
        // lookup in the next case would start with an exception pending.
        EXPECT_FALSE(env->ExceptionCheck()) << (c.method ? c.method : "null");
    }
    // The helper is still usable after all of them.
    EXPECT_EQ(versionCode(), 100);
}

TEST_F(JniHelperTest, StringsCrossBothWaysUnchangedTable) {
    // The lengths show how the pairs count: the mixed case is 1 + 2 + 1 + 2 = 6 units for four
    // characters. The NUL case is built with an explicit length of 7, since a plain literal would
    // stop at the NUL.
    const struct {
        std::string text;
        int utf16Length;
    } cases[] = {
        {"", 0},
        {"plain", 5},
        {"\xC3\xA9t\xC3\xA9", 3},                          // été
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},       // 日本語
        {"\xF0\x9F\x98\x80", 2},                          // 😀, beyond U+FFFF
        {"a\xF0\x9F\x92\x97" "b\xF0\xA0\xAE\xB7", 6},     // a💗b𠮷
        {std::string("nul\0mid", 7), 7},
    };
    // Each direction has Java at the other end, not a round trip through the helper, where two
    // matching mistakes could cancel out.
    for (const auto& c : cases) {
        jstring toJava = JniHelper::newStringUTF(env, c.text);
        ASSERT_NE(toJava, nullptr);
        const JavaView view = javaView(env, toJava);
        EXPECT_EQ(view.utf16Length, c.utf16Length) << c.text;
        EXPECT_EQ(view.utf8Bytes, c.text);
        env->DeleteLocalRef(toJava);

        jstring fromJava = javaStringFromUtf8(env, c.text);
        EXPECT_EQ(JniHelper::jstring2string(env, fromJava), c.text);
        env->DeleteLocalRef(fromJava);
    }

    // What is not text on either side becomes U+FFFD.
    jstring broken = JniHelper::newStringUTF(env, "a\xFF" "b");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(javaView(env, broken).utf8Bytes, "a\xEF\xBF\xBD" "b");
    env->DeleteLocalRef(broken);
    // 0xD83D is the first half of a surrogate pair, but the unit after it is y and not a second
    // half, so it stands for no character.
    const jchar lone[] = {'x', 0xD83D, 'y'};
    jstring unpaired = env->NewString(lone, 3);
    EXPECT_EQ(JniHelper::jstring2string(env, unpaired), "x\xEF\xBF\xBDy");
    env->DeleteLocalRef(unpaired);
    // createUUID depends on this when its Java call throws.
    EXPECT_EQ(JniHelper::jstring2string(env, nullptr), "");
}

TEST_F(JniHelperTest, NativeThreadIsAttachedFindsTheGameClassesAndIsDetachedWhenItEnds) {
    struct Seen {
        bool sameEnvTwice = false;
        int versionCode = 0;
        std::string javaName;
    } seen;
    std::thread native([&seen] {
        // The name is set before getEnv attaches the thread, because the attached Java thread is
        // expected to carry it. Linux allows at most 15 characters here.
        pthread_setname_np(pthread_self(), "zorvi-attach");
        JNIEnv* threadEnv = JniHelper::getEnv();
        // A failed assertion leaves only this lambda; the test goes on, and the untouched defaults
        // in seen then fail the checks after the join.
        ASSERT_NE(threadEnv, nullptr);
        seen.sameEnvTwice = JniHelper::getEnv() == threadEnv;
        // On a thread attached from native code, a plain FindClass searches the system class
        // loader and may miss application classes. Getting 100 and not 0 shows that the lookup
        // works here too.
        seen.versionCode = versionCode();
        seen.javaName = currentJavaThreadName(threadEnv);
    });
    // The join comes before seen is read, so the two threads need no lock, and before the threads
    // are listed, so the ended one has had its chance to detach.
    native.join();
    EXPECT_TRUE(seen.sameEnvTwice);
    EXPECT_EQ(seen.versionCode, 100);
    EXPECT_EQ(seen.javaName, "zorvi-attach");
    const auto names = javaThreadNames(env);
    EXPECT_EQ(std::count(names.begin(), names.end(), "zorvi-attach"), 0) << "the ended thread is still attached";
}

TEST_F(JniHelperTest, NativeEntryPointCalledFromAJavaThreadReachesTheRenderThreadQueue) {
    // The director is shared by the whole process, so it is reset before the test and again at the
    // end to keep queued work from crossing between tests.
    Director::getInstance()->reset();
    LogCapture logs;
    // The four-byte character makes the log checks cover the text's way through Java and back as
    // well as the call itself.
    const std::string text = "ping \xF0\x9F\x98\x80";
    JniMethodInfo ping;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(ping, kMainActivity, "pingFromJavaThread", "(Ljava/lang/String;)V"));
    jstring jtext = JniHelper::newStringUTF(env, text);
    env->CallStaticVoidMethod(ping.classID, ping.methodID, jtext);
    EXPECT_FALSE(JniHelper::clearPendingException(env, "pingFromJavaThread"));
    env->DeleteLocalRef(jtext);
    env->DeleteLocalRef(ping.classID);

    // The Java thread ran the entry point and only queued the work.
    EXPECT_TRUE(logs.contains("Java_jp_co_quorvel_game_MainActivity_nativePing " + text));
    // Checked before any frame has run: the message may appear only once mainLoop below serves the
    // queue.
    EXPECT_FALSE(logs.contains("nativePing reached the render thread"));

    Director::getInstance()->mainLoop(1.0f / 60);  // this thread is the render thread
    EXPECT_TRUE(logs.contains("nativePing reached the render thread: " + text));
    Director::getInstance()->reset();
}
