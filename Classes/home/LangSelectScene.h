#pragma once
// The language selection screen, so far only the hand-over of the Java side's choice: the
// entry point `onSelectedLanguage` stores the code and then raises req_update_lang (release)
// on the Java side's thread; the screen's per-frame update reads the flag (acquire), clears
// it and only then reads the code. The screen itself comes with the first run.
#include <atomic>

#include "engine/scene/Layer.h"

class LangSelectScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10004;

    // The language code last chosen on the Java side (0 at process start).
    static std::atomic<int> selected_lang;
    // A choice arrived.
    static std::atomic<bool> req_update_lang;

    // Stores the code, then raises the request. Any thread.
    static void onSelectedLang(int code);
};
