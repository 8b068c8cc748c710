#include "Classes/home/LangSelectScene.h"

std::atomic<int> LangSelectScene::selected_lang{0};
std::atomic<bool> LangSelectScene::req_update_lang{false};

void LangSelectScene::onSelectedLang(int code) {
    selected_lang.store(code, std::memory_order_relaxed);
    req_update_lang.store(true, std::memory_order_release);
}
