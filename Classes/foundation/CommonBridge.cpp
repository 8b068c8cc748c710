#include "Classes/foundation/CommonBridge.h"

#include <jni.h>

#include "Classes/foundation/AppConfigUtils.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using namespace zorvi;

std::atomic<bool> CommonBridge::isPlayAdMovie{false};
std::atomic<bool> CommonBridge::isStopBGM{false};
std::atomic<bool> CommonBridge::isBackground{false};

namespace {

constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";
constexpr const char* kFileUtil = "jp/co/quorvel/game/FileUtil";
constexpr const char* kDebugUtil = "jp/co/quorvel/game/DebugUtil";

// One static Java method, looked up for one call. The class reference it holds is deleted
// with it; a failed lookup leaves it empty and every call a no-op answering the fallback.
class StaticMethod {
public:
    StaticMethod(const char* className, const char* name, const char* signature) : name_(name) {
        found_ = JniHelper::getStaticMethodInfo(info_, className, name, signature);
    }
    ~StaticMethod() {
        if (found_) info_.env->DeleteLocalRef(info_.classID);
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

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

    // True only for JNI_TRUE.
    template <class... Args>
    bool callBool(Args... args) {
        if (!found_) return false;
        jboolean result = info_.env->CallStaticBooleanMethod(info_.classID, info_.methodID, args...);
        return !JniHelper::clearPendingException(info_.env, name_) && result == JNI_TRUE;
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

// A Java string argument, made just before the call and deleted after it.
class JavaString {
public:
    JavaString(JNIEnv* env, const char* text) : env_(env) {
        if (env_) string_ = JniHelper::newStringUTF(env_, text ? text : "");
    }
    ~JavaString() {
        if (string_) env_->DeleteLocalRef(string_);
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;

    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

void callVoid(const char* className, const char* name) {
    StaticMethod method(className, name, "()V");
    method.callVoid();
}

// Most wrappers' log line is "CommonBridge::" and the Java method's name.
void callVoidLogged(const char* className, const char* name) {
    log("CommonBridge::%s", name);
    callVoid(className, name);
}

void callVoidWithText(const char* name, const std::string& text) {
    log("CommonBridge::%s", name);
    StaticMethod method(kMainActivity, name, "(Ljava/lang/String;)V");
    if (!method) return;
    JavaString arg(method.env(), text.c_str());
    method.callVoid(arg.get());
}

jboolean toJava(bool value) { return value ? JNI_TRUE : JNI_FALSE; }

}  // namespace

CommonBridge::CommonBridge() { Node::init(); }

CommonBridge::~CommonBridge() { log("CommonBridge::~CommonBridge"); }

bool CommonBridge::init() { return Node::init(); }

void CommonBridge::onExit() { Node::onExit(); }

int CommonBridge::getVersionCode() {
    log("CommonBridge::getVersionCode start");
    StaticMethod method(kMainActivity, "getVersionCode", "()I");
    int code = method.callInt(0);
    log("CommonBridge::getVersionCode end(%d)", code);
    return code;
}

std::string CommonBridge::getDeviceLanguage() {
    StaticMethod method(kMainActivity, "getDeviceLanguage", "()Ljava/lang/String;");
    return method.callString();
}

void CommonBridge::showSelectLangListView() {
    log("CommonBridge::showSelectLangListView");
    StaticMethod method(kMainActivity, "showSelectLangListView", "(I)V");
    method.callVoid(static_cast<jint>(LanguageManager::getSelectedLanguage()));
}

void CommonBridge::RequestLocalPush(int seconds, const char* message, const char* label) {
    log("CommonBridge::RequestLocalPush() time=%d", seconds);
    StaticMethod method(kMainActivity, "RequestLocalPush", "(ILjava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    JavaString text(method.env(), message);
    JavaString id(method.env(), label);
    method.callVoid(static_cast<jint>(seconds), text.get(), id.get());
}

void CommonBridge::CancelLocalPush(const char* label) {
    log("CommonBridge::CancelLocalPush() label=%s", label ? label : "");
    StaticMethod method(kMainActivity, "CancelLocalPush", "(Ljava/lang/String;)V");
    if (!method) return;
    JavaString id(method.env(), label);
    method.callVoid(id.get());
}

std::string CommonBridge::createUUID() {
    log("createUUID::start");
    StaticMethod method(kFileUtil, "createUUID", "()Ljava/lang/String;");
    std::string uuid = method.callString();
    log("createUUID::fin:%s", uuid.c_str());
    return uuid;
}

void CommonBridge::showAdmobHeader() {
    callVoidWithText("showAdmobHeader", AppConfigUtils::getIdAdmobOrAdxHeaderBanner());
}

void CommonBridge::hideAdmobHeader() { callVoidLogged(kMainActivity, "hideAdmobHeader"); }

void CommonBridge::showAdmobFooter() {
    callVoidWithText("showAdmobFooter", AppConfigUtils::getIdAdmobOrAdxFooterBanner());
}

void CommonBridge::hideAdmobFooter() { callVoidLogged(kMainActivity, "hideAdmobFooter"); }

void CommonBridge::showAdgenerationHeader() { callVoidLogged(kMainActivity, "showAdgenerationHeader"); }

void CommonBridge::hideAdgenerationHeader() { callVoidLogged(kMainActivity, "hideAdgenerationHeader"); }

void CommonBridge::showAdgenerationFooter() { callVoidLogged(kMainActivity, "showAdgenerationFooter"); }

void CommonBridge::hideAdgenerationFooter() { callVoidLogged(kMainActivity, "hideAdgenerationFooter"); }

void CommonBridge::showAdgRect(bool show, const char* locationId, int kind) {
    StaticMethod method(kMainActivity, "showAdgRect", "(ZLjava/lang/String;I)V");
    if (!method) return;
    JavaString location(method.env(), locationId);
    method.callVoid(toJava(show), location.get(), static_cast<jint>(kind));
}

void CommonBridge::showAdmobRect() { callVoid(kMainActivity, "showAdmobNativeAd"); }

void CommonBridge::hideAdmobRect() { callVoid(kMainActivity, "hideAdmobNativeAd"); }

void CommonBridge::showAppLovinRect(bool show) {
    StaticMethod method(kMainActivity, "showAppLovinRect", "(Z)V");
    method.callVoid(toJava(show));
}

void CommonBridge::showAdmobInterstatial() { callVoidLogged(kMainActivity, "showAdmobInterstatial"); }

bool CommonBridge::isReadyAdmobInterstatial() {
    log("CommonBridge::isReadyAdmobInterstatial start");
    StaticMethod method(kMainActivity, "isReadyAdmobInterstatial", "()Z");
    const bool ready = method.callBool();
    log("CommonBridge::isReadyAdmobInterstatial end(%d)", ready ? 1 : 0);
    return ready;
}

void CommonBridge::showAdgenerationInterstatial() { callVoidLogged(kMainActivity, "showAdgenerationInterstatial"); }

void CommonBridge::startTouchEvent() { callVoidLogged(kDebugUtil, "startTouchEvent"); }

void CommonBridge::stopTouchEvent() { callVoidLogged(kDebugUtil, "stopTouchEvent"); }
