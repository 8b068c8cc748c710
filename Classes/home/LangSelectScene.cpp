#include "Classes/home/LangSelectScene.h"

#include "engine/base/Log.h"

using namespace zorvi;

std::atomic<int> LangSelectScene::selected_lang{0};
std::atomic<bool> LangSelectScene::req_update_lang{false};

void LangSelectScene::onSelectedLang(int code) {
    selected_lang.store(code, std::memory_order_relaxed);
    req_update_lang.store(true, std::memory_order_release);
}

Scene* LangSelectScene::scene(bool fromMenu) {
    log("LangSelectScene::scene(%d)", fromMenu ? 1 : 0);
    Scene* scene = Scene::create();
    LangSelectScene* layer = LangSelectScene::create(fromMenu);
    if (!scene || !layer) return nullptr;
    scene->addChild(layer, 0, TAG);
    return scene;
}

LangSelectScene* LangSelectScene::create(bool fromMenu) { return createAutoreleased<LangSelectScene>(fromMenu); }

bool LangSelectScene::init(bool fromMenu) {
    if (!BackToTitleLayer::init("LangSelectScene", fromMenu)) return false;
    m_fromMenu = fromMenu;
    addBackgroundAndBars(10);
    return true;
}
