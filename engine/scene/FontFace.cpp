/*
 * Measures characters and renders their coverage from one FreeType face, which it owns. Each
 * result is kept after the first request, failures included, so later calls only look it up.
 */
#include "engine/scene/FontFace.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "engine/base/Log.h"

namespace zorvi {

// With 2048 units per em and size 16 the scale is 1/128, so a height of 2355 units is 18.4 pixels
// and becomes a line height of 19.
FontFace::FontFace(FT_FaceRec_* face, std::string file, float size)
    : face_(face), file_(std::move(file)), size_(size) {
    // From the design units, unrounded, so fractional sizes scale smoothly.
    const float scale = size / static_cast<float>(face_->units_per_EM);
    ascender_ = static_cast<float>(face_->ascender) * scale;
    descender_ = static_cast<float>(face_->descender) * scale;
    lineHeight_ = std::ceil(static_cast<float>(face_->height) * scale);
}

FontFace::~FontFace() { FT_Done_Face(face_); }

bool FontFace::hasGlyph(char32_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

float FontFace::getAdvance(char32_t c) {
    auto it = advances_.find(c);
    if (it != advances_.end()) return it->second;
    FT_Fixed advance = 0;  // 16.16 pixels
    const FT_UInt index = FT_Get_Char_Index(face_, c);
    float pixels = 0;
    // The index is 0 for a character the face lacks, which selects the missing-glyph box. If the
    // call fails, a width of 0 is stored.
    if (FT_Get_Advance(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0) {
        pixels = static_cast<float>(advance) / 65536.0f;
    }
    advances_.emplace(c, pixels);
    return pixels;
}

const FontFace::GlyphBitmap& FontFace::getGlyphBitmap(char32_t c, float outline) {
    // Negative outlines, and ones that round to 0, share the entry of the plain glyph.
    const long outline64 = outline > 0 ? static_cast<long>(std::lround(outline * 64)) : 0;
    const auto key = std::make_pair(c, outline64);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Entered before rendering, so a failure leaves an empty bitmap that is returned next time
    // without another attempt or log line. References into a std::map stay valid as it grows.
    GlyphBitmap& out = glyphs_[key];

    FT_Glyph glyph = nullptr;
    FT_Error error = FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    if (error == 0) error = FT_Get_Glyph(face_->glyph, &glyph);
    if (error == 0 && outline64 > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker stroker = nullptr;
        error = FT_Stroker_New(face_->glyph->library, &stroker);
        if (error == 0) {
            FT_Stroker_Set(stroker, outline64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            // The 1 makes FreeType free the old glyph when it puts the stroked one in its place;
            // the bitmap conversion below does the same.
            error = FT_Glyph_Stroke(&glyph, stroker, 1);
            FT_Stroker_Done(stroker);
        }
    }
    if (error == 0) error = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1);
    if (error != 0) {
        log("FontFace: cannot draw U+%04X of [%s] at %g (FreeType error %d)", static_cast<unsigned>(c),
            file_.c_str(), static_cast<double>(size_), error);
        // A failed step leaves the glyph it was given alive, so it is released here.
        if (glyph != nullptr) FT_Done_Glyph(glyph);
        return out;
    }
    const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.rows = static_cast<int>(bitmap.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.rows));
    for (int y = 0; y < out.rows; ++y) {
        // pitch is the distance in bytes between rows and can be more than the width, so rows are
        // copied one by one into a packed array.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    // Frees the bitmap as well, which is why the coverage is copied first.
    FT_Done_Glyph(glyph);
    return out;
}

}  // namespace zorvi
