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

template <class T>
void Label::change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    relayout();
}

void Label::setString(const std::string& text) { change(text_, text); }
void Label::setFontName(const std::string& fontName) { change(style_.fontName, fontName); }
void Label::setFontSize(float fontSize) { change(style_.fontSize, fontSize); }
void Label::setDimensions(const Size& dimensions) { change(style_.dimensions, dimensions); }
void Label::setHorizontalAlignment(TextHAlignment alignment) { change(style_.hAlignment, alignment); }
void Label::setVerticalAlignment(TextVAlignment alignment) { change(style_.vAlignment, alignment); }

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
    change(style_.outlineWidth, width);
}

void Label::disableStroke() { change(style_.outlineWidth, 0.0f); }

}  // namespace zorvi
