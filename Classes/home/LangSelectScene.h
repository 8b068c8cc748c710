#pragma once
// The language selection screen. So far the layer, its factory and its way out, and the
// hand-over of the Java side's choice: the entry point `onSelectedLanguage` stores the code
// and then raises req_update_lang (release) on the Java side's thread; the screen's per-frame
// update reads the flag (acquire), clears it and only then reads the code.
//
// From the menu (fromMenu true) the back key returns to the title of the current mode; on the
// first run it opens the exit dialog. The choice itself comes with the first run.
#include <atomic>

#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"

class LangSelectScene : public BackToTitleLayer {
public:
    static constexpr int TAG = 10004;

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

    bool isFromMenu() const { return m_fromMenu; }

private:
    bool m_fromMenu = false;
};
