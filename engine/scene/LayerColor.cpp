/*
 * Fills the layer's rectangle with one colour. The colour, alpha and size live in the inherited
 * node fields, so the ordinary node setters recolour, fade or resize it.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/DrawContext.h"

namespace zorvi {

bool LayerColor::init() { return init(Color4B(0, 0, 0, 0)); }

bool LayerColor::init(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return init(color, win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(color.rgb());
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(DrawContext& context) {
    // The rectangle starts at (0, 0) because the context already carries the node's transform; its
    // colour also includes what the parent passes down, which getColor4B() leaves out.
    context.fillRect(Rect(Vec2(), getContentSize()), context.getDisplayedColor());
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

}  // namespace zorvi
