#pragma once
// One font file at one size, for measuring text. Made and owned by FontCache.
//
// Sizes are in pixels (a point of the window is a pixel) and may be fractional. Advances are
// the font's own, unhinted, and kerning is not applied, so a text measures the same on every
// machine with the same font file.
#include <string>
#include <unordered_map>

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
};

}  // namespace zorvi
