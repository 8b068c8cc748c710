// The stand-in activity's `nativePing(String)`: the smallest round trip from a Java thread
// through the render-thread queue. The host and the tests use it to check that the Java side
// reaches native code as the game's own entry points will.
#include <jni.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_nativePing(JNIEnv* env, jclass /*cls*/,
                                                                                 jstring text) {
    const std::string message = zorvi::JniHelper::jstring2string(env, text);
    zorvi::log("Java_jp_co_quorvel_game_MainActivity_nativePing %s", message.c_str());
    zorvi::Director::getInstance()->runOnRenderThread(
        [message] { zorvi::log("nativePing reached the render thread: %s", message.c_str()); });
}
