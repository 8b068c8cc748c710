/*
 * Measures text, turns its glyphs into at most two textures and draws them tinted. Changes to text
 * or layout style go through change to relayout, which measures, resizes the node and marks the
 * ink stale; the next drawText then has rasterise rebuild the pictures and their common box.
 * Colours stay out of this cycle, since the textures are white with coverage as alpha and are
 * coloured when drawn.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/FontFace.h"
#include "engine/scene/Image.h"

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
    // The fields are assigned directly rather than through the setters, so the text is measured
    // once at the end instead of once per field.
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
    invalidateInk();
}

// Meant for fields that affect the layout. An equal value returns early, which keeps both the
// measurement and the rasterised picture.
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

// Keeps the fill alpha that setTextColor may have set. The ink stays valid, because its colour is
// applied at draw time.
void Label::setColor(const Color3B& color) {
    Node::setColor(color);
    textColor_ = Color4B(color, textColor_.a);
}

void Label::setTextColor(const Color4B& color) {
    Node::setColor(color.rgb());
    textColor_ = color;
}

void Label::enableStroke(const Color4B& color, float width) {
    // Written as !(width > 0) so that NaN, which fails every ordered comparison, is refused along
    // with zero and negative widths; infinity needs the second test. Returning here leaves the
    // colour unchanged too.
    if (!(width > 0) || !std::isfinite(width)) {
        log("Label: outline width %g is not valid; outline unchanged", static_cast<double>(width));
        return;
    }
    // Stored outside change because a colour needs no new measurement: a call with the same width
    // recolours the outline and keeps the ink.
    strokeColor_ = color;
    change(style_.outlineWidth, width);
}

void Label::disableStroke() { change(style_.outlineWidth, 0.0f); }

// npos is the largest std::size_t, so the byte limit cuts nothing off.
void Label::draw(DrawContext& context) { drawText(context, layout_, std::string::npos, Vec2()); }

void Label::drawText(DrawContext& context, const TextLayoutResult& layout, std::size_t byteLimit,
                     const Vec2& offset) {
    // The limit is part of what makes the ink reusable, but the offset is not: moving the text
    // just shifts the box below.
    if (!inkValid_ || inkLimit_ != byteLimit) rasterise(layout, byteLimit);
    const Rect box(inkBox_.origin + offset, inkBox_.size);
    if (inkStroke_) {
        // The stroke keeps its own colour and takes just the opacity from the context, whereas the
        // fill uses the context's displayed colour.
        context.drawTexture(inkStroke_.get(), Rect(Vec2(), inkStroke_->getContentSizeInPixels()), box,
                            Color4B(strokeColor_.rgb(), DrawContext::multiply(strokeColor_.a, context.getOpacity())));
    }
    if (inkFill_) {
        context.drawTexture(inkFill_.get(), Rect(Vec2(), inkFill_->getContentSizeInPixels()), box,
                            context.getDisplayedColor(textColor_.a));
    }
}

namespace {

// A glyph picture at its place: column and row of its top-left pixel, rows counted down from
// y = 0 of the label's space.
struct InkPiece {
    const FontFace::GlyphBitmap* bitmap;
    int x;
    int top;
    bool outline;
};

// Merges the pieces of one kind, fill or outline, into a width x height texture whose top-left
// pixel is column x0, row top0. The bounds must enclose those pieces, as writes are not clipped.
// Returns null when no pixel is covered.
Texture2D* coverageTexture(const std::vector<InkPiece>& pieces, bool outline, int x0, int top0, int width,
                           int height) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
    bool any = false;
    for (const InkPiece& piece : pieces) {
        if (piece.outline != outline) continue;
        const FontFace::GlyphBitmap& b = *piece.bitmap;
        for (int y = 0; y < b.rows; ++y) {
            // With width 10, a piece 3 columns right of x0 and 2 rows below top0 has its row y = 1
            // start at byte ((2 + 1) * 10 + 3) * 4 = 132; the alpha written first is byte 135.
            unsigned char* row = rgba.data() + (static_cast<std::size_t>(piece.top - top0 + y) * static_cast<std::size_t>(width) +
                                                static_cast<std::size_t>(piece.x - x0)) * 4;
            const unsigned char* cover = b.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b.width);
            for (int x = 0; x < b.width; ++x) {
                // Overlapping glyphs keep the stronger coverage.
                row[x * 4 + 3] = std::max(row[x * 4 + 3], cover[x]);
                any = any || cover[x] != 0;
            }
        }
    }
    if (!any) return nullptr;
    return Texture2D::createWithImage(Image::createWithRawData(rgba.data(), width, height, true));
}

}  // namespace

void Label::rasterise(const TextLayoutResult& layout, std::size_t byteLimit) {
    // Marked valid before any work, so that text without ink is remembered as well and not tried
    // again on each draw.
    inkValid_ = true;
    inkLimit_ = byteLimit;
    inkFill_.reset();
    inkStroke_.reset();
    inkBox_ = Rect();

    // Pixel rows are counted downward from y = 0 of the label's space: row r spans y from
    // -r - 1 to -r. Pens and baselines are rounded to whole pixels.
    std::vector<InkPiece> pieces;
    const float outline = style_.outlineWidth;
    int x0 = INT_MAX, top0 = INT_MAX, x1 = INT_MIN, bottom1 = INT_MIN;
    TextLayout::forEachGlyph(style_, layout, [&](const PlacedGlyph& g) {
        if (g.offset >= byteLimit || g.space) return;
        const int penX = static_cast<int>(std::lround(g.pen.x));
        // The label's y grows upward and rows grow downward, hence the sign change. A pen y of -12
        // gives baseline row 12; a bitmap with top 9 and 11 rows then fills rows 3 to 13, bottom1
        // becomes 14, and the box spans y from -14 to -3.
        const int baselineRow = -static_cast<int>(std::lround(g.pen.y));
        for (int pass = 0; pass < (outline > 0 ? 2 : 1); ++pass) {
            const FontFace::GlyphBitmap& b = g.face->getGlyphBitmap(g.c, pass == 1 ? outline : 0);
            if (b.width <= 0 || b.rows <= 0) continue;
            // The piece points at the face's bitmap instead of copying it, so that bitmap must
            // stay in place until both textures are built.
            const InkPiece piece{&b, penX + b.left, baselineRow - b.top, pass == 1};
            pieces.push_back(piece);
            // Fill and outline widen the same bounds, so their textures have equal size and line
            // up in one box.
            x0 = std::min(x0, piece.x);
            top0 = std::min(top0, piece.top);
            x1 = std::max(x1, piece.x + b.width);
            bottom1 = std::max(bottom1, piece.top + b.rows);
        }
    });
    // Without pieces the bounds still hold their INT_MAX and INT_MIN starting values, which must
    // not reach the subtraction.
    if (pieces.empty()) return;
    const int width = x1 - x0;
    const int height = bottom1 - top0;
    inkBox_ = Rect(static_cast<float>(x0), static_cast<float>(-bottom1), static_cast<float>(width),
                   static_cast<float>(height));
    inkFill_.reset(coverageTexture(pieces, false, x0, top0, width, height));
    if (outline > 0) inkStroke_.reset(coverageTexture(pieces, true, x0, top0, width, height));
}

}  // namespace zorvi
