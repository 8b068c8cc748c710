/*
 * Forwards overlay requests to static methods of the Java main activity, looking the method up
 * anew on each call. Nothing is remembered here, so callers must keep the id themselves.
 */
#include "Classes/foundation/ServiceManager.h"

#include "engine/base/Log.h"
#include "engine/jni/JniStaticCall.h"

using namespace zorvi;

namespace {
constexpr const char* kMainActivity = "jp/co/quorvel/game/MainActivity";
}  // namespace

void ServiceManager::ServiceRequest(const char* text, const Rect& rect, int id, int kind, int alignment) {
    log("ServiceManager::ServiceRequest");
    if (kind != 1) return;
    // Both Java methods take the same arguments, so alignment changes only the name.
    JniStaticCall method(kMainActivity, alignment == 1 ? "ServiceRequestLocalLeft" : "ServiceRequestLocalCenter",
                         "(Ljava/lang/String;FFFFI)V");
    // The string below is built from the method's env, so a failed lookup has to return first.
    if (!method) return;
    JniString arg(method.env(), text);
    method.callVoid(arg.get(), static_cast<jfloat>(rect.origin.x), static_cast<jfloat>(rect.origin.y),
                    static_cast<jfloat>(rect.size.width), static_cast<jfloat>(rect.size.height), static_cast<jint>(id));
}

void ServiceManager::ServiceRemove(int id) {
    log("ServiceManager::ServiceRemove");
    JniStaticCall method(kMainActivity, "ServiceRemove", "(I)V");
    method.callVoid(static_cast<jint>(id));
}

bool ServiceManager::ServiceExist(int id) {
    log("ServiceManager::ServiceExist");
    JniStaticCall method(kMainActivity, "ServiceExist", "(I)I");
    // The leading 0 is the answer when the method is missing.
    return method.callInt(0, static_cast<jint>(id)) == 1;
}
