#include "engine/scene/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/FontMapping.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/FontCache.h"

namespace zorvi {
namespace {

struct Glyph {
    std::size_t begin;  // byte range in the source text
    std::size_t end;
    char32_t c;
    float advance;
    bool space;
};

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Control characters other than the tab (which is a space).
bool takesNoRoom(char32_t c) { return c == U'\r' || (c < 0x20 && c != U'\t'); }

// Scripts written without spaces, where a line may break between any two characters.
bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals, ideographic description
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, kanbun, katakana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Marks that may not begin a line next to CJK text.
bool isClosingMark(char32_t c) {
    static const std::u32string marks =
        U"、。，．・：；？！ー）」』】〕〉》〙〗〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…"
        U"）］｝,.!?:;)]}";
    return marks.find(c) != std::u32string::npos;
}

// Marks that may not end a line next to CJK text.
bool isOpeningMark(char32_t c) {
    static const std::u32string marks = U"（「『【〔〈《〘〖〝‘“［｛([{";
    return marks.find(c) != std::u32string::npos;
}

bool canBreakBetween(const Glyph& before, const Glyph& after) {
    if (after.space) return false;  // the break comes after the spaces
    if (before.space) return true;
    if (!isCjk(before.c) && !isCjk(after.c)) return false;
    return !isClosingMark(after.c) && !isOpeningMark(before.c);
}

class Measurer {
public:
    Measurer(FontFace* primary, FontFace* fallback) : primary_(primary), fallback_(fallback) {}

    // The face that measures and draws `c`.
    FontFace* face(char32_t c) {
        if (primary_->hasGlyph(c)) return primary_;
        if (fallback_ != nullptr && fallback_->hasGlyph(c)) {
            ++fallbackGlyphs;
            return fallback_;
        }
        ++missingGlyphs;
        return primary_;
    }
    float advance(char32_t c) { return face(c)->getAdvance(c); }

    std::size_t fallbackGlyphs = 0;
    std::size_t missingGlyphs = 0;

private:
    FontFace* primary_;
    FontFace* fallback_;
};

// Glyphs of text[begin, end), one paragraph (no line feed inside).
std::vector<Glyph> shapeParagraph(const std::string& text, std::size_t begin, std::size_t end,
                                  Measurer& measurer) {
    std::vector<Glyph> glyphs;
    std::size_t pos = begin;
    char32_t c = 0;
    while (pos < end) {
        const std::size_t start = pos;
        // A cut sequence before the line feed decodes as one replacement character.
        if (!utf8::next(text, pos, c)) break;
        if (takesNoRoom(c)) continue;
        const float advance = measurer.advance(c == U'\t' ? U' ' : c);
        glyphs.push_back(Glyph{start, pos, c, advance, isSpace(c)});
    }
    return glyphs;
}

// glyphs[begin, end) as one line. At a wrap, the spaces before the break are left out.
// `paragraph` is where the paragraph starts in the text (the offset of an empty line).
void addLine(const std::string& text, const std::vector<Glyph>& glyphs, std::size_t begin,
             std::size_t end, bool atWrap, std::size_t paragraph, std::vector<TextLine>& lines) {
    std::size_t inkEnd = end;  // trailing spaces never count toward the width
    while (inkEnd > begin && glyphs[inkEnd - 1].space) --inkEnd;
    TextLine line;
    line.offset = begin < glyphs.size() ? glyphs[begin].begin : paragraph;
    for (std::size_t i = begin; i < inkEnd; ++i) line.width += glyphs[i].advance;
    const std::size_t last = atWrap ? inkEnd : end;
    if (last > begin) {
        line.text = text.substr(glyphs[begin].begin, glyphs[last - 1].end - glyphs[begin].begin);
    }
    lines.push_back(std::move(line));
}

// Greedy wrapping: each line takes as much as fits, broken at the last allowed place.
void wrapParagraph(const std::string& text, const std::vector<Glyph>& glyphs, float maxWidth,
                   std::size_t paragraph, std::vector<TextLine>& lines) {
    if (glyphs.empty()) {
        TextLine empty;
        empty.offset = paragraph;
        lines.push_back(empty);
        return;
    }
    std::size_t start = 0;
    const std::size_t n = glyphs.size();
    while (start < n) {
        float width = 0;                // of glyphs[start, i), spaces included
        std::size_t lastBreak = start;  // a line may end before this glyph
        bool inkSeen = false;           // no break before the line's first visible glyph
        std::size_t end = n;
        for (std::size_t i = start; i < n; ++i) {
            const Glyph& g = glyphs[i];
            if (inkSeen && canBreakBetween(glyphs[i - 1], g)) lastBreak = i;
            // Spaces never overflow: at the end of a line they take no room.
            if (!g.space && inkSeen && width + g.advance > maxWidth) {
                end = lastBreak > start ? lastBreak : i;
                break;
            }
            width += g.advance;
            inkSeen = inkSeen || !g.space;
        }
        addLine(text, glyphs, start, end, end < n, paragraph, lines);
        start = end;
        while (start < n && glyphs[start].space) ++start;  // spaces at the wrap
    }
}

}  // namespace

TextLayoutResult TextLayout::layout(const TextStyle& style, const std::string& text) {
    TextLayoutResult result;
    Size box(std::max(0.0f, style.dimensions.width), std::max(0.0f, style.dimensions.height));
    if (style.dimensions.width < 0 || style.dimensions.height < 0) {
        log("TextLayout: box %gx%g has a negative side; taken as 0",
            static_cast<double>(style.dimensions.width),
            static_cast<double>(style.dimensions.height));
    }
    result.contentSize = box;
    const std::string primaryFile = fonts::primaryFontFile(style.fontName);
    FontFace* primary = FontCache::getInstance()->getFace(primaryFile, style.fontSize);
    if (primary == nullptr) {
        log("TextLayout: cannot measure text in font [%s] -> [%s] at size %g",
            style.fontName.c_str(), primaryFile.c_str(), static_cast<double>(style.fontSize));
        return result;
    }
    FontFace* fallback = FontCache::getInstance()->getFace(fonts::fallbackFontFile(), style.fontSize);
    Measurer measurer(primary, fallback);

    const float outline = std::max(0.0f, style.outlineWidth);
    const bool wraps = box.width > 0;
    const float maxWidth = box.width - 2 * outline;
    if (!text.empty()) {
        std::size_t begin = 0;
        while (true) {
            const std::size_t feed = text.find('\n', begin);
            const std::size_t end = feed == std::string::npos ? text.size() : feed;
            const std::vector<Glyph> glyphs = shapeParagraph(text, begin, end, measurer);
            if (wraps) {
                wrapParagraph(text, glyphs, maxWidth, begin, result.lines);
            } else {
                addLine(text, glyphs, 0, glyphs.size(), false, begin, result.lines);
            }
            if (feed == std::string::npos) break;
            begin = feed + 1;
        }
    }

    result.ok = true;
    result.lineHeight = primary->getLineHeight();
    result.ascender = primary->getAscender();
    result.descender = primary->getDescender();
    result.fallbackGlyphs = measurer.fallbackGlyphs;
    result.missingGlyphs = measurer.missingGlyphs;
    if (result.lines.empty()) return result;

    float widest = 0;
    for (const TextLine& line : result.lines) widest = std::max(widest, line.width);
    const float textHeight = result.lineHeight * static_cast<float>(result.lines.size());
    if (box.width <= 0) result.contentSize.width = std::ceil(widest) + 2 * outline;
    if (box.height <= 0) result.contentSize.height = textHeight + 2 * outline;

    const float innerWidth = result.contentSize.width - 2 * outline;
    const float innerHeight = result.contentSize.height - 2 * outline;
    float top = outline + innerHeight;
    if (style.vAlignment == TextVAlignment::CENTER) top -= (innerHeight - textHeight) / 2;
    if (style.vAlignment == TextVAlignment::BOTTOM) top -= innerHeight - textHeight;
    for (std::size_t i = 0; i < result.lines.size(); ++i) {
        TextLine& line = result.lines[i];
        float x = outline;
        if (style.hAlignment == TextHAlignment::CENTER) x += (innerWidth - line.width) / 2;
        if (style.hAlignment == TextHAlignment::RIGHT) x += innerWidth - line.width;
        line.origin = Vec2(x, top - result.lineHeight * static_cast<float>(i + 1));
    }
    return result;
}

void TextLayout::forEachGlyph(const TextStyle& style, const TextLayoutResult& layout,
                              const std::function<void(const PlacedGlyph&)>& fn) {
    if (!layout.ok) return;
    FontFace* primary = FontCache::getInstance()->getFace(fonts::primaryFontFile(style.fontName), style.fontSize);
    if (primary == nullptr) return;
    Measurer measurer(primary, FontCache::getInstance()->getFace(fonts::fallbackFontFile(), style.fontSize));
    for (const TextLine& line : layout.lines) {
        PlacedGlyph glyph;
        glyph.pen = Vec2(line.origin.x, line.origin.y + layout.lineHeight - layout.ascender);
        std::size_t pos = 0;
        char32_t c = 0;
        while (pos < line.text.size()) {
            const std::size_t start = pos;
            if (!utf8::next(line.text, pos, c)) break;
            if (takesNoRoom(c)) continue;
            glyph.c = c == U'\t' ? U' ' : c;
            glyph.face = measurer.face(glyph.c);
            glyph.offset = line.offset + start;
            glyph.space = isSpace(c);
            fn(glyph);
            glyph.pen.x += glyph.face->getAdvance(glyph.c);
        }
    }
}

}  // namespace zorvi
