/*
 * Turns the transition's progress into a colour opacity and a choice of scene, both switching at
 * 0.5 so that the swap happens under full colour.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/render/DrawContext.h"

namespace zorvi {

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::init(duration, scene)) return false;
    fadeColor_ = color;
    return true;
}

uint8_t TransitionFade::getFadeOpacity() const {
    const float p = getProgress();
    const float level = p < 0.5f ? p * 2 : (1 - p) * 2;
    // Progress 0.25 and 0.75 both give level 0.5, which is 127.5 before rounding and 128 after;
    // progress 0.5 gives 255.
    return static_cast<uint8_t>(std::lround(level * 255));
}

Scene* TransitionFade::getShownScene() const {
    if (getOutScene() && getProgress() < 0.5f) return getOutScene();
    return getInScene();
}

void TransitionFade::visitInDrawOrder(const std::function<void(Node*)>& fn) {
    if (RefPtr<Scene> shown = getShownScene()) shown->visitInDrawOrder(fn);
    // Calls Scene, not TransitionScene, whose version would visit the outgoing and incoming scenes
    // as well.
    Scene::visitInDrawOrder(fn);
}

void TransitionFade::draw(DrawContext& context) {
    context.drawTree(getShownScene());
    context.fillFrame(Color4B(fadeColor_, DrawContext::multiply(getFadeOpacity(), context.getOpacity())));
}

}  // namespace zorvi
