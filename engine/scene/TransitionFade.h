#pragma once
// A transition through a colour (black by default): the outgoing scene fades out to the
// colour in the first half of the duration, the incoming scene fades in from it in the
// second. It draws the scene shown, then the colour at the fade opacity over the whole frame.
#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace zorvi {

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene) {
        return createAutoreleased<TransitionFade>(duration, scene, Color3B::BLACK);
    }
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color) {
        return createAutoreleased<TransitionFade>(duration, scene, color);
    }
    bool init(float duration, Scene* scene, const Color3B& color);

    const Color3B& getFadeColor() const { return fadeColor_; }
    // The colour's opacity over the scenes: 0 -> 255 in the first half, 255 -> 0 in the second.
    uint8_t getFadeOpacity() const;
    // The scene that shows through the colour: the outgoing one in the first half, then the
    // incoming one (the incoming one too when there is no outgoing scene).
    Scene* getShownScene() const;

    // Only the scene shown, then the transition's own children.
    void visitInDrawOrder(const std::function<void(Node*)>& fn) override;
    void draw(DrawContext& context) override;

private:
    Color3B fadeColor_ = Color3B::BLACK;
};

}  // namespace zorvi
