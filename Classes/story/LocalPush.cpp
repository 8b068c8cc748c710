#include "Classes/story/LocalPush.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"

using namespace zorvi;

namespace {

constexpr const char* kAppReturnLabel = "push_app_return";
constexpr int kAppReturnDelaySeconds = 259200;  // three days

constexpr const char* kAppReturnLines[] = {
    "「会いたい…待ってるよ」",
    "「今日って時間ある？」",
    "「久しぶりに会いたい」",
    "「忙しそうで心配だ。愚痴いつでも聞くから気軽に遊びに来いよ」",
    "「最近会えてないな…もう俺のこと嫌いになった？」",
};
constexpr int kAppReturnLineCount = sizeof(kAppReturnLines) / sizeof(kAppReturnLines[0]);

}  // namespace

void updateLocalPush() {
    log("updateLocalPush() time=%d", kAppReturnDelaySeconds);
    std::string lines[kAppReturnLineCount];
    for (int i = 0; i < kAppReturnLineCount; ++i) lines[i] = LanguageManager::LocalizedString(kAppReturnLines[i], "none");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string& line = lines[std::rand() % kAppReturnLineCount];
    CommonBridge::CancelLocalPush(kAppReturnLabel);
    CommonBridge::RequestLocalPush(kAppReturnDelaySeconds, line.c_str(), kAppReturnLabel);
}
