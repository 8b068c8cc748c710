#pragma once
// The name entry screen. So far the layer, its factory and its way out: from the menu
// (fromMenu true) the back key returns to the title of the current mode; on the first run it
// opens the exit dialog. The entry form itself comes with the first run.
#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"

class IntroScene : public BackToTitleLayer {
public:
    static constexpr int TAG = 10004;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene(bool fromMenu);
    static IntroScene* create(bool fromMenu);
    bool init(bool fromMenu);

    bool isFromMenu() const { return m_fromMenu; }

private:
    bool m_fromMenu = false;
};
