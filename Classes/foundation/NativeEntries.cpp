/*
 * Receives the Java side's calls and passes them on to the game's managers, scenes and bridge
 * handlers. Most entries log and then queue a small closure through handOver, so the work happens
 * on the rendering thread, possibly after the entry has returned to Java. The others call their
 * target directly on the calling thread. Java strings and arrays are turned into C++ values before
 * anything is passed on, because their references and the environment belong to the current call.
 */
#include "Classes/foundation/NativeEntries.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/foundation/AudioManager.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/NtpManager.h"
#include "Classes/home/LangSelectScene.h"
#include "Classes/home/OpeningScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/InAppPurchaseManager.h"
#include "Classes/story/TicketManager.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"

using namespace zorvi;

// Yields a string literal, so it joins with a literal next to it at compile time:
// ZORVI_ENTRY_NAME(addTicket) " %d" is a single format string. The activity's prefix is fixed,
// which is why the plug-in entry at the end spells its name out.
#define ZORVI_ENTRY_NAME(name) "Java_jp_co_quorvel_game_MainActivity_" #name

namespace {

// A handler passed here must own what it uses. A JNIEnv pointer or a local reference must not be
// captured, since neither is valid on another thread.
void handOver(std::function<void()> handler) { Director::getInstance()->runOnRenderThread(std::move(handler)); }

bool isTrue(jboolean value) { return value == JNI_TRUE; }

// An advert result: (shown, request code) to its bridge handler on the rendering thread.
void handOverResult(const char* entry, jboolean shown, jint code, void (*handler)(bool, int)) {
    // Logs the raw byte before isTrue reduces it, so a value of 2 appears as 2 in the log although
    // the handler receives false.
    log("%s %d %d", entry, static_cast<int>(shown), static_cast<int>(code));
    const bool isShown = isTrue(shown);
    const int requestCode = code;
    // Captures a function pointer and two plain values by copy, because the parameters are gone by
    // the time the closure runs.
    handOver([handler, isShown, requestCode] { handler(isShown, requestCode); });
}

// Takes a plain function pointer, so static functions and lambdas without captures fit. An entry
// that has to carry a value uses handOver directly, as enableBGMSound does.
void handOverCall(const char* entry, void (*handler)()) {
    log("%s", entry);
    handOver(handler);
}

// GetArrayLength must not be given null. Counting a null array as length 0 makes the shortest
// length 0, so no product is read.
jsize arrayLength(JNIEnv* env, jobjectArray array) { return array ? env->GetArrayLength(array) : 0; }

// The i-th text of a String[]; "" for a null element.
std::string arrayText(JNIEnv* env, jobjectArray array, jsize i) {
    auto text = static_cast<jstring>(env->GetObjectArrayElement(array, i));
    // A pending Java exception has to be cleared before further JNI calls such as the string
    // conversion below. The element then reads as an empty text and the loop goes on.
    if (JniHelper::clearPendingException(env, "onSuccessGetProductId")) return {};
    std::string out = JniHelper::jstring2string(env, text);
    // Six products with four texts each create up to 24 local references in one call, while JNI
    // guarantees room for only 16 unless more is requested. Releasing each at once keeps the
    // number low.
    if (text) env->DeleteLocalRef(text);
    return out;
}

// At most this many products are taken from one answer.
constexpr jsize kMaxProducts = 6;

}  // namespace

extern "C" {

// Not queued: the call to TicketManager has finished by the time control returns to Java.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_addTicket(JNIEnv*, jclass, jint count) {
    log(ZORVI_ENTRY_NAME(addTicket) " %d", static_cast<int>(count));
    TicketManager::getInstance()->addTicket(count, true);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_gameEnd(JNIEnv*, jclass) {
    // Director::end is a member call, so a lambda without captures wraps it into the function
    // pointer handOverCall expects.
    handOverCall(ZORVI_ENTRY_NAME(gameEnd), [] { Director::getInstance()->end(); });
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_keyBackEvent(JNIEnv*, jclass) {
    // Posted from the rendering thread, so the notification is not raised on the Java thread that
    // reported the key.
    handOverCall(ZORVI_ENTRY_NAME(keyBackEvent),
                 [] { NotificationCenter::getInstance()->postNotification("EVENT_KEY_BACK"); });
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_openingMovieEnd(JNIEnv*, jclass) {
    log(ZORVI_ENTRY_NAME(openingMovieEnd));
    OpeningScene::onOpeningMovieEnd();
}

// Pattern of the advert result entries: the exported name goes to the log, the code passes through
// unchanged, and the function pointer selects the handler. The exported name, the macro argument
// and the handler are written separately, so a new entry has to keep all three in step by hand.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAdColonyAdFinished(JNIEnv*, jclass, jboolean shown,
                                                                                jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onAdColonyAdFinished), shown, code, CommonBridge::onAdColonyAdFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onMaioAdFinished(JNIEnv*, jclass, jboolean shown,
                                                                            jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onMaioAdFinished), shown, code, CommonBridge::onMaioAdFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onVungleAdFinished(JNIEnv*, jclass, jboolean shown,
                                                                              jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onVungleAdFinished), shown, code, CommonBridge::onVungleAdFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSmaadAdFinished(JNIEnv*, jclass, jboolean shown,
                                                                             jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onSmaadAdFinished), shown, code, CommonBridge::onSmaadAdFinished);
}

// Carries no data of its own. It shares the queue with the result entries, so a result that
// arrived earlier is handled before this closing notice.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSmaadCloseEndCard(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onSmaadCloseEndCard), CommonBridge::onSmaadCloseEndCard);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCBAdFinished(JNIEnv*, jclass, jboolean shown,
                                                                          jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onCBAdFinished), shown, code, CommonBridge::onCBAdFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCBCloseEndCard(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onCBCloseEndCard), CommonBridge::onCBCloseEndCard);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAdmobRewardVideoFinished(JNIEnv*, jclass,
                                                                                      jboolean shown, jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onAdmobRewardVideoFinished), shown, code,
                   CommonBridge::onAdmobRewardVideoFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAppLovinRewardVideoFinished(JNIEnv*, jclass,
                                                                                         jboolean shown, jint code) {
    handOverResult(ZORVI_ENTRY_NAME(onAppLovinRewardVideoFinished), shown, code,
                   CommonBridge::onAppLovinRewardVideoFinished);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_enableBGMSound(JNIEnv*, jclass, jboolean on) {
    log(ZORVI_ENTRY_NAME(enableBGMSound) " %d", static_cast<int>(on));
    const bool enable = isTrue(on);
    // The flag and the audio call sit in one closure, so other work on the rendering thread cannot
    // run between them and find one changed without the other. Passing 1 clears isStopBGM and
    // resumes the music; 0 sets it and pauses.
    handOver([enable] {
        CommonBridge::isStopBGM = !enable;
        if (enable) {
            AudioManager::getInstance()->resumeBGM();
        } else {
            AudioManager::getInstance()->pauseBGM();
        }
    });
}

// This and the next three entries report separate events of the same web view. They keep their
// order in the queue, so a completion followed by a close is handled as completion first.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onRewardCompleteFromRewardWebView(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onRewardCompleteFromRewardWebView), CommonBridge::onRewardCompleteFromRewardWebView);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCloseFromRewardWebView(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onCloseFromRewardWebView), CommonBridge::onCloseFromRewardWebView);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onReloadFromRewardWebView(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onReloadFromRewardWebView), CommonBridge::onReloadFromRewardWebView);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onGotoDLPageFromRewardWebView(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onGotoDLPageFromRewardWebView), CommonBridge::onGotoDLPageFromRewardWebView);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_setTimezoneOffset(JNIEnv*, jclass, jint minutes) {
    log(ZORVI_ENTRY_NAME(setTimezoneOffset) " %d", static_cast<int>(minutes));
    // An atomic store needs no queue and no lock. NtpManager reads the value whenever it computes
    // a time and multiplies it by 60, so 540 becomes 32400 seconds.
    NtpManager::timezone_diff.store(minutes, std::memory_order_release);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSelectedLanguage(JNIEnv*, jclass, jint language) {
    log(ZORVI_ENTRY_NAME(onSelectedLanguage) " %d", static_cast<int>(language));
    // LanguageManager belongs to the rendering thread, so the chosen code goes to the scene, which
    // holds it for its poller, and is not stored as the selected language here.
    LangSelectScene::onSelectedLang(language);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onInitializedSDK(JNIEnv*, jclass) {
    handOverCall(ZORVI_ENTRY_NAME(onInitializedSDK), CommonBridge::onInitializedSDK);
}

// The four arrays are parallel: index i in each describes the same product, so only indexes
// present in all of them can be used.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSuccessGetProductId(JNIEnv* env, jclass,
                                                                                 jobjectArray ids,
                                                                                 jobjectArray titles,
                                                                                 jobjectArray descriptions,
                                                                                 jobjectArray prices) {
    const jsize lengths[] = {arrayLength(env, ids), arrayLength(env, titles), arrayLength(env, descriptions),
                             arrayLength(env, prices)};
    log("Java_onSuccessGetProductId:%d:", static_cast<int>(lengths[0]));
    const jsize shortest = *std::min_element(std::begin(lengths), std::end(lengths));
    // The longest equals the shortest only when all four lengths agree. Lengths 3, 3, 2, 3 are
    // logged as unequal and give two products; the third is dropped.
    if (*std::max_element(std::begin(lengths), std::end(lengths)) != shortest) {
        log("Java_onSuccessGetProductId: arrays of unequal length (%d ids, %d titles, %d descriptions, %d prices); "
            "%d products read",
            static_cast<int>(lengths[0]), static_cast<int>(lengths[1]), static_cast<int>(lengths[2]),
            static_cast<int>(lengths[3]), static_cast<int>(std::min(shortest, kMaxProducts)));
    }
    const jsize count = std::min(shortest, kMaxProducts);
    // Lives on this call's stack, so the pointer handed to the manager below is valid only until
    // that call returns.
    PurchaseProductInfo products[kMaxProducts];
    for (jsize i = 0; i < count; ++i) {
        PurchaseProductInfo& product = products[i];
        product.productId = arrayText(env, ids, i);
        product.title = arrayText(env, titles, i);
        product.description = arrayText(env, descriptions, i);
        product.price = arrayText(env, prices, i);
        log("Java_onSuccessGetProductId:yen:%s:", product.price.c_str());
    }
    // Called even when count is 0, so the manager also learns of an answer without products.
    InAppPurchaseManager::getInstance()->onSuccessGetProductId(products, static_cast<int>(count));
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onPurchase(JNIEnv* env, jclass, jstring productId) {
    // Converted to a std::string first, so the log and the manager work on a C++ copy and not on
    // the Java reference.
    std::string id = JniHelper::jstring2string(env, productId);
    log(ZORVI_ENTRY_NAME(onPurchase) " %s", id.c_str());
    InAppPurchaseManager::getInstance()->onPurchase(id);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onFinishedPurchase(JNIEnv* env, jclass, jboolean success,
                                                                              jstring productId) {
    std::string id = JniHelper::jstring2string(env, productId);
    log(ZORVI_ENTRY_NAME(onFinishedPurchase) " %d %s", static_cast<int>(success), id.c_str());
    InAppPurchaseManager::getInstance()->onFinishedPurchase(isTrue(success), id);
}

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_AdgPlugin_receiveAdMessage(JNIEnv* env, jclass, jstring message,
                                                                         jstring id) {
    std::string text = JniHelper::jstring2string(env, message);
    std::string ident = JniHelper::jstring2string(env, id);
    log("Java_jp_co_quorvel_game_AdgPlugin_receiveAdMessage %s %s", text.c_str(), ident.c_str());
    // The texts are moved only after the log line has read them. The closure then owns both, so
    // the c_str pointers stay valid while receiveAdMessage runs, but not beyond the closure's
    // life.
    handOver([text = std::move(text), ident = std::move(ident)] {
        AdManager::getInstance()->receiveAdMessage(text.c_str(), ident.c_str());
    });
}

}  // extern "C"
