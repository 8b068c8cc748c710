#pragma once
// A layer filled with one RGBA colour (its node colour and opacity, as displayed: see
// Node.h); layers of alpha 0 draw nothing and serve as containers and hit areas. Positioned
// by its bottom-left corner.
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace zorvi {

class LayerColor : public Layer {
public:
    // Transparent black, the size of the window.
    ZORVI_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color) { return createAutoreleased<LayerColor>(color); }
    static LayerColor* create(const Color4B& color, float width, float height) {
        return createAutoreleased<LayerColor>(color, width, height);
    }

    bool init() override;
    // The size of the window.
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    Color4B getColor4B() const { return Color4B(getColor(), getOpacity()); }

    void draw(DrawContext& context) override;

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
};

}  // namespace zorvi
