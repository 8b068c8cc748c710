#pragma once
// The review prompt's calls to the Java side: the clipboard and the support mail. Each looks
// its static Java method up through JniHelper and does nothing when it is missing; the Java
// strings made from the texts are deleted after the call.
//
// The mail's outcome comes back through the entry
// Java_jp_co_quorvel_game_MainActivity_onSendMailResult, on a Java thread: it hands the result
// to the rendering thread, where a sent mail marks the review finished
// (ReviewManager::onSendMail); a mail not sent changes nothing.
#include <jni.h>

#include <string>

class ReviewBridge {
public:
    // FileUtil.copyToClipboard(String).
    static void copyToClipBoard(const std::string& text);
    // MainActivity.sendMailForReview(to, subject, body): the Java side opens the mail composer
    // and reports the outcome later.
    static void sendMail(const char* to, const char* subject, const char* body);

    ReviewBridge() = delete;
};

extern "C" {
JNIEXPORT void JNICALL Java_jp_co_quorvel_game_MainActivity_onSendMailResult(JNIEnv*, jclass, jboolean ok);
}
