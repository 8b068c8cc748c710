#pragma once
// The how-to screen. Its content is built by the home screens; here it is the layer and the
// scene factory.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class HowtoScene : public zorvi::Layer {
public:
    static constexpr int TAG = 10003;

    // A new scene holding the how-to layer; afterPrologue: the form shown once, right after
    // the common prologue of the first run. Logs "HowtoScene::scene(%d)".
    static zorvi::Scene* scene(bool afterPrologue);

    bool isAfterPrologue() const { return m_afterPrologue; }

private:
    bool m_afterPrologue = false;
};
