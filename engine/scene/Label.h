#pragma once
// A node that shows UTF-8 text in a system font, measured with FreeType (TextLayout).
//
// Every change of text or style (font name, size, box, alignments, outline) measures the
// text again and sets the content size: the box where it is given, else the text's own size
// (TextLayout.h has the rules). Font sizes are points and are used as given: the content scale
// factor, which scales pictures, does not touch text (callers scale their own font sizes).
// A size that cannot be measured (not positive) is logged by the layout; the label then has
// the box's size and no lines, and keeps its style until it is given a good one.
//
// Colour: the fill colour is the node's colour; setTextColor also sets the fill's own alpha
// (default opaque), which is apart from the node's opacity. The outline has its own colour
// and width and widens the content by its width on each side.
//
// Drawing: the glyphs of the measured lines, FreeType's anti-aliased coverage at the places
// TextLayout gave them, the outline in the stroke colour under the fill. Ink that reaches
// outside the content (a glyph's overhang, text taller than a fixed box) is drawn as it falls.
// The label's displayed opacity and colour apply to its glyphs. The glyphs are rasterised once
// into a picture of the label, drawn again only when the text or style changes.
//
// Anchor point (0.5, 0.5). Render thread only.
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/TextLayout.h"
#include "engine/scene/Texture2D.h"

namespace zorvi {

class Label : public Node {
public:
    // Empty text in the default face at 12 points, sized to its text.
    ZORVI_CREATE_FUNC(Label)
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         const Size& dimensions = Size(),
                         TextHAlignment hAlignment = TextHAlignment::LEFT,
                         TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment,
                      TextVAlignment vAlignment);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    std::string getDisplayText() const override { return text_; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return style_.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return style_.fontSize; }
    // 0 x 0: sized to the text; a width wraps inside it; a height of 0 is as tall as the text.
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return style_.vAlignment; }

    // The fill colour: the node's colour (and the fill's alpha for setTextColor).
    void setColor(const Color3B& color) override;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }

    // An outline of `width` points around the glyphs; a width that is not positive (or not a
    // number) is logged and ignored.
    void enableStroke(const Color4B& color, float width);
    void enableStroke(const Color3B& color, float width) { enableStroke(Color4B(color, 255), width); }
    void disableStroke();
    bool isStrokeEnabled() const { return style_.outlineWidth > 0; }
    const Color4B& getStrokeColor() const { return strokeColor_; }
    float getStrokeWidth() const { return style_.outlineWidth; }

    // The last measurement: lines with their widths and places in the label's space.
    const TextLayoutResult& getLayout() const { return layout_; }
    const std::vector<TextLine>& getLines() const { return layout_.lines; }

    void draw(DrawContext& context) override;

protected:
    const TextStyle& getTextStyle() const { return style_; }
    // Draws the characters of `layout` (laid out in this label's style) whose bytes start
    // before `byteLimit`, moved by `offset` in the label's space. The rasterised picture is
    // kept until the label's text or style changes, invalidateInk() is called (for a new
    // `layout`), or the limit changes.
    void drawText(DrawContext& context, const TextLayoutResult& layout, std::size_t byteLimit, const Vec2& offset);
    void invalidateInk() { inkValid_ = false; }

private:
    void rasterise(const TextLayoutResult& layout, std::size_t byteLimit);

    void relayout();
    // Sets a field of text or style and measures again when it changed.
    template <class T>
    void change(T& field, const T& value);

    std::string text_;
    TextStyle style_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B strokeColor_{0, 0, 0, 255};
    TextLayoutResult layout_;

    // The rasterised glyphs: white with the coverage as alpha, fill and outline apart so that
    // their colours apply when drawn. Null when there is no ink.
    RefPtr<Texture2D> inkFill_;
    RefPtr<Texture2D> inkStroke_;
    Rect inkBox_;  // where the pictures go, in the label's space
    bool inkValid_ = false;
    std::size_t inkLimit_ = 0;
};

}  // namespace zorvi
