#pragma once
// The activity's lifecycle as the Java side reports it: going to the background and coming
// back. Each entry logs and queues the application's handler on the rendering thread
// (Director::runOnRenderThread, which runs while the frame loop is stopped too), in arrival
// order; with no application the queued call does nothing. Any thread; the environment is
// not used, so callers without a Java VM may call them too.
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_nativeOnPause(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_nativeOnResume(JNIEnv*, jclass);
}
