/*
 * Passes an address, a subject and a text to a static Java method, or logs and returns when the
 * lookup fails.
 */
#include "Classes/home/NativeBridge.h"

#include "engine/base/Log.h"
#include "engine/jni/JniStaticCall.h"

using namespace zorvi;

void NativeBridge::sendMail(const char* to, const char* subject, const char* body) {
    // The signature must match the Java method: three strings in, nothing returned, in callVoid's
    // argument order.
    JniStaticCall method("jp/co/quorvel/game/MainActivity", "sendMail",
                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    if (!method) {
        log("NativeBridge::sendMail: the Java side has no mail composer");
        return;
    }
    JniString javaTo(method.env(), to);
    JniString javaSubject(method.env(), subject);
    JniString javaBody(method.env(), body);
    method.callVoid(javaTo.get(), javaSubject.get(), javaBody.get());
}
