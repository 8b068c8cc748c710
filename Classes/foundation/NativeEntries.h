#pragma once
// The native methods of the activity (and of the Ad Generation plug-in) that the Java side
// calls, exported under their JNI names. Declared here for tests and the host, which may call
// them without a Java VM (every entry but receiveAdMessage leaves the environment unused).
//
// Threads: the Java side calls from threads of its own. Each entry writes its log line at once
// ("<exported name> <arguments>"). setTimezoneOffset, openingMovieEnd and onSelectedLanguage
// store their value and then raise their flag (release; the pollers acquire). addTicket acts at
// once under TicketManager's lock. The store's three entries (onSuccessGetProductId, onPurchase,
// onFinishedPurchase) hand their results to InAppPurchaseManager on the calling thread, which
// keeps them for the heart shop's polling layer. Every other entry hands its handler call to
// the rendering thread (Director::runOnRenderThread, which runs while the frame loop is stopped
// too), in the order the entries arrived: the state those handlers touch lives there.
//
// A Java boolean counts as true only when its byte is 1.
#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_addTicket(JNIEnv*, jclass, jint count);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_gameEnd(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_keyBackEvent(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_openingMovieEnd(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAdColonyAdFinished(JNIEnv*, jclass, jboolean, jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onMaioAdFinished(JNIEnv*, jclass, jboolean, jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onVungleAdFinished(JNIEnv*, jclass, jboolean, jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSmaadAdFinished(JNIEnv*, jclass, jboolean, jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSmaadCloseEndCard(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCBAdFinished(JNIEnv*, jclass, jboolean, jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCBCloseEndCard(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAdmobRewardVideoFinished(JNIEnv*, jclass, jboolean,
                                                                                      jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onAppLovinRewardVideoFinished(JNIEnv*, jclass, jboolean,
                                                                                         jint);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_enableBGMSound(JNIEnv*, jclass, jboolean on);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onRewardCompleteFromRewardWebView(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onCloseFromRewardWebView(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onReloadFromRewardWebView(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onGotoDLPageFromRewardWebView(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_setTimezoneOffset(JNIEnv*, jclass, jint minutes);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSelectedLanguage(JNIEnv*, jclass, jint language);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onInitializedSDK(JNIEnv*, jclass);
// The store: the products it offers (four arrays read up to the shortest, at most six), a
// purchase started, a purchase finished.
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSuccessGetProductId(JNIEnv*, jclass, jobjectArray ids,
                                                                                 jobjectArray titles,
                                                                                 jobjectArray descriptions,
                                                                                 jobjectArray prices);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onPurchase(JNIEnv*, jclass, jstring productId);
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onFinishedPurchase(JNIEnv*, jclass, jboolean success,
                                                                              jstring productId);
// The Ad Generation plug-in's message (class jp/co/quorvel/game/AdgPlugin).
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_AdgPlugin_receiveAdMessage(JNIEnv*, jclass, jstring message,
                                                                         jstring id);
}
