/*
 * Carries clipboard and mail requests from the game to static Java methods, and the mail result
 * back. The result arrives separately, long after sendMail() may have returned, so the two share
 * no state here.
 */
#include "Classes/home/ReviewBridge.h"

#include "Classes/home/ReviewManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/jni/JniStaticCall.h"

using namespace zorvi;

void ReviewBridge::copyToClipBoard(const std::string& text) {
    JniStaticCall method("jp/co/quorvel/game/FileUtil", "copyToClipboard", "(Ljava/lang/String;)V");
    // This check must come before the Java string is made, which needs the method's env().
    if (!method) return;
    JniString arg(method.env(), text.c_str());
    method.callVoid(arg.get());
}

void ReviewBridge::sendMail(const char* to, const char* subject, const char* body) {
    JniStaticCall method("jp/co/quorvel/game/MainActivity", "sendMailForReview",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) return;
    JniString toArg(method.env(), to);
    JniString subjectArg(method.env(), subject);
    JniString bodyArg(method.env(), body);
    method.callVoid(toArg.get(), subjectArg.get(), bodyArg.get());
}

extern "C" {

JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSendMailResult(JNIEnv*, jclass, jboolean ok) {
    log("Java_jp_co_quorvel_game_MainActivity_onSendMailResult %d", static_cast<int>(ok));
    if (ok != JNI_TRUE) return;
    // ReviewManager::onSendMail() sets a plain static flag that the prompt reads on the rendering
    // thread, so it must run there too. The lambda captures nothing from this Java call.
    Director::getInstance()->runOnRenderThread([] { ReviewManager::onSendMail(); });
}

}  // extern "C"
