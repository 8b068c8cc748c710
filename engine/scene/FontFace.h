#pragma once
// One font file at one size, for measuring and drawing text. Made and owned by FontCache.
//
// Sizes are in pixels (a point of the window is a pixel) and may be fractional. Advances are
// the font's own, unhinted, and kerning is not applied, so a text measures the same on every
// machine with the same font file. Glyph pictures are FreeType's anti-aliased coverage of the
// same unhinted outlines, made once per character and outline width and kept.
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct FT_FaceRec_;

namespace zorvi {

class FontFace {
public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getFile() const { return file_; }
    float getSize() const { return size_; }

    bool hasGlyph(char32_t c) const;
    // Horizontal advance of `c`; a character the face lacks measures as its missing-glyph box.
    float getAdvance(char32_t c);

    // Above the baseline (positive) and below it (negative), and the distance between the
    // baselines of two lines, rounded up to a whole pixel.
    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }
    float getLineHeight() const { return lineHeight_; }

    // The coverage of one glyph, placed from the pen position on the baseline.
    struct GlyphBitmap {
        int left = 0;  // pen position to the first column
        int top = 0;   // baseline up to the first row
        int width = 0;
        int rows = 0;
        std::vector<unsigned char> coverage;  // rows from the top, 0-255
    };
    // The glyph of `c` (the missing-glyph box when the face lacks it), grown into an outline
    // of `outline` pixels on every side when that is positive. Empty when FreeType cannot
    // draw it (logged once per character).
    const GlyphBitmap& getGlyphBitmap(char32_t c, float outline = 0);

private:
    friend class FontCache;
    FontFace(FT_FaceRec_* face, std::string file, float size);

    FT_FaceRec_* face_;
    std::string file_;
    float size_;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
    std::unordered_map<char32_t, float> advances_;
    // Keyed by character and outline width in 1/64 pixel.
    std::map<std::pair<char32_t, long>, GlyphBitmap> glyphs_;
};

}  // namespace zorvi
