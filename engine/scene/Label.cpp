#include "engine/scene/Label.h"

#include <cmath>

#include "engine/base/Log.h"

namespace zorvi {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment,
                     TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    return init("", "", 12, Size(), TextHAlignment::LEFT, TextVAlignment::TOP);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize,
                 const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_.fontName = fontName;
    style_.fontSize = fontSize;
    style_.dimensions = dimensions;
    style_.hAlignment = hAlignment;
    style_.vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::relayout() {
    layout_ = TextLayout::layout(style_, text_);
    setContentSize(layout_.contentSize);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontName(const std::string& fontName) {
    if (fontName == style_.fontName) return;
    style_.fontName = fontName;
    relayout();
}

void Label::setFontSize(float fontSize) {
    if (fontSize == style_.fontSize) return;
    style_.fontSize = fontSize;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions == style_.dimensions) return;
    style_.dimensions = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == style_.hAlignment) return;
    style_.hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == style_.vAlignment) return;
    style_.vAlignment = alignment;
    relayout();
}

void Label::setColor(const Color3B& color) {
    Node::setColor(color);
    textColor_ = Color4B(color, textColor_.a);
}

void Label::setTextColor(const Color4B& color) {
    Node::setColor(color.rgb());
    textColor_ = color;
}

void Label::enableStroke(const Color4B& color, float width) {
    if (!(width > 0) || !std::isfinite(width)) {
        log("Label: outline width %g is not valid; outline unchanged", static_cast<double>(width));
        return;
    }
    strokeColor_ = color;
    if (width == style_.outlineWidth) return;
    style_.outlineWidth = width;
    relayout();
}

void Label::disableStroke() {
    if (style_.outlineWidth == 0) return;
    style_.outlineWidth = 0;
    relayout();
}

}  // namespace zorvi
