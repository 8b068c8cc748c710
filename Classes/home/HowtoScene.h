#pragma once
// The how-to screen. So far the layer, its factory and its way back: the back button
// "Common/btn_to_top.png" and the back key return to the title of the current mode. The
// instructions and the re-download link come with the how-to screen's own work.
#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"

class HowtoScene : public BackToTitleLayer {
public:
    static constexpr int TAG = 10003;

    // A new scene holding the how-to layer; afterPrologue: the form shown once, right after
    // the common prologue of the first run. Logs "HowtoScene::scene(%d)".
    static zorvi::Scene* scene(bool afterPrologue);
    static HowtoScene* create(bool afterPrologue);
    bool init(bool afterPrologue);

    bool isAfterPrologue() const { return m_afterPrologue; }

private:
    bool m_afterPrologue = false;
};
