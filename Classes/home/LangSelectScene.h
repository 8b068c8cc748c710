#pragma once
// The language selection screen: a dark layer behind the Java side's language list. The
// choice comes back through the entry point `onSelectedLanguage` (onSelectedLang), which
// stores the code and then raises req_update_lang (release) on the Java side's thread; the
// per-frame update reads the flag (acquire), clears it and only then reads the code, and opens
// one confirmation (LangChangePopup) per choice. OK writes 0 to "select_character_id" and
// "select_event_character_id" and shows the language-set popup, which applies the language.
// Cancel returns to the title from the menu, and on the first run builds a fresh first-run
// screen (0.3 s fade), which shows the Java list again.
//
// From the menu (fromMenu true) the back key returns to the title of the current mode and the
// text advert is asked for; on the first run the back key opens the Java side's exit dialog
// and the screen stays. A choice that arrives while no language screen exists is dropped by
// the next screen's initialiser.
//
// Rendering thread, except onSelectedLang.
#include <atomic>
#include <string>

#include "Classes/home/BackToTitleLayer.h"
#include "Classes/home/LangChangePopupListener.h"
#include "engine/scene/Scene.h"

class LangSelectScene : public BackToTitleLayer, public LangChangePopupListener {
public:
    static constexpr int TAG = 10004;
    static constexpr float RESTART_FADE_DURATION = 0.3f;

    // The language code last chosen on the Java side (0 at process start).
    static std::atomic<int> selected_lang;
    // A choice arrived.
    static std::atomic<bool> req_update_lang;

    // Stores the code, then raises the request. Any thread.
    static void onSelectedLang(int code);

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene(bool fromMenu);
    static LangSelectScene* create(bool fromMenu);
    bool init(bool fromMenu);

    void onEnter() override;
    void update(float dt) override;

    void onClickOk() override;
    void onClickCancel() override;

    // Logs "LangSelectScene::onBtnEnter" and plays sound effect 0. No screen has the button.
    void onBtnEnter(zorvi::Ref* sender);
    // The message popup of type OK with `text`, tag 1000, on the layer's parent.
    void showPopup(const std::string& text);

    bool isFromMenu() const { return m_fromMenu; }

private:
    bool m_fromMenu = false;
};
