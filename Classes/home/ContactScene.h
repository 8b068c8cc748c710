#pragma once
// The contact screen. So far the layer, its factory and its way back: the back button
// "Common/btn_to_top.png" and the back key return to the title of the current mode. The FAQ
// link, the mail button and the web strips come with the contact screen's own work.
#include "Classes/home/BackToTitleLayer.h"
#include "engine/scene/Scene.h"

class ContactScene : public BackToTitleLayer {
public:
    static constexpr int TAG = 10012;

    // A new scene holding the layer tagged TAG; null when it cannot be made.
    static zorvi::Scene* scene();
    ZORVI_CREATE_FUNC(ContactScene)
    bool init() override;
};
