#pragma once
// Line breaking and measurement of label text with FreeType.
//
// The font name picks the face through fonts::primaryFontFile (every name, known or not,
// is DejaVu Sans); a character that face lacks comes from fonts::fallbackFontFile (IPA
// Gothic, for Japanese). Sizes are points, and a point is a pixel.
//
// Rules:
// - "\n" ends a line; n line feeds make n + 1 lines, so a text ending in "\n" ends with an
//   empty line. "\r" is ignored.
// - With a box width, lines wrap inside it (less the outline on both sides): at spaces for
//   Latin text, between any two CJK characters (a closing mark never starts a line, an
//   opening one never ends it), and inside a word only when the word alone is wider than
//   the line. The spaces at a wrap belong to no line. A character wider than the whole
//   line still gets a line of its own.
// - Spaces at the end of a line never count toward its width.
// - Line height is the face's (ascender - descender + gap), rounded up to a pixel.
// - Content size: the box's width and height where they are given (> 0); otherwise the
//   widest line rounded up to a pixel, and the lines' heights, each plus the outline on
//   both sides. An empty text has no lines and, without a box, a size of 0 x 0.
// - Line positions are in the content's own space, origin bottom-left, y up: each line's
//   box is `lineHeight` high and exactly as wide as the line, placed by the alignments
//   inside the content less the outline. Text taller than a fixed box overflows it as the
//   vertical alignment says (top: downward; centre: both ways; bottom: upward).
// Render thread only (the faces are shared).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace zorvi {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::string fontName;
    float fontSize = 12;
    // 0 x 0: sized to the text; width > 0 wraps inside it; height 0: as tall as the text.
    Size dimensions;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float outlineWidth = 0;

    bool operator==(const TextStyle& o) const {
        return fontName == o.fontName && fontSize == o.fontSize && dimensions.width == o.dimensions.width &&
               dimensions.height == o.dimensions.height && hAlignment == o.hAlignment &&
               vAlignment == o.vAlignment && outlineWidth == o.outlineWidth;
    }
    bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

struct TextLine {
    std::string text;  // the line's bytes of the source text, without the spaces at a wrap
    std::size_t offset = 0;  // where `text` starts in the source text
    float width = 0;   // trailing spaces not counted
    Vec2 origin;       // bottom-left of the line's box
};

struct TextLayoutResult {
    // False when the style cannot be measured (no font face, size not positive); the
    // content is then the box, and there are no lines. The reason was logged.
    bool ok = false;
    std::vector<TextLine> lines;
    Size contentSize;
    float lineHeight = 0;
    // Baseline of a line: origin.y + lineHeight - ascender. Descender is negative.
    float ascender = 0;
    float descender = 0;
    std::size_t fallbackGlyphs = 0;  // characters measured in the fallback face
    std::size_t missingGlyphs = 0;   // in neither face: measured as a missing-glyph box
};

class FontFace;

// One character of a laid-out text where it is drawn.
struct PlacedGlyph {
    char32_t c = 0;            // a tab is a space
    FontFace* face = nullptr;  // the face that measured it (primary, fallback, or the primary's box)
    Vec2 pen;                  // on the baseline, in the content's space
    std::size_t offset = 0;    // of its first byte in the source text
    bool space = false;
};

class TextLayout {
public:
    static TextLayoutResult layout(const TextStyle& style, const std::string& text);
    // Calls fn for every character of `layout`'s lines, as `layout` (made from `style`)
    // measured them: same faces, same advances.
    static void forEachGlyph(const TextStyle& style, const TextLayoutResult& layout,
                             const std::function<void(const PlacedGlyph&)>& fn);
};

}  // namespace zorvi
