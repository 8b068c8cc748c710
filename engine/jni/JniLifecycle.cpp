/*
 * Passes the activity's pause and resume from the calling Java thread to the application, by
 * queueing a member function for the render thread.
 */
#include "engine/jni/JniLifecycle.h"

#include "engine/base/Log.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace {

// The application is looked up when the queued call runs, not when it is queued, so no pointer to
// it is held in between.
void queueOnApplication(void (zorvi::Application::*handler)()) {
    zorvi::Director::getInstance()->runOnRenderThread([handler] {
        if (zorvi::Application* app = zorvi::Application::getInstance()) (app->*handler)();
    });
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_nativeOnPause(JNIEnv*, jclass) {
    zorvi::log("Java_jp_co_quorvel_game_MainActivity_nativeOnPause");
    queueOnApplication(&zorvi::Application::applicationDidEnterBackground);
}

extern "C" JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_nativeOnResume(JNIEnv*, jclass) {
    zorvi::log("Java_jp_co_quorvel_game_MainActivity_nativeOnResume");
    queueOnApplication(&zorvi::Application::applicationWillEnterForeground);
}
