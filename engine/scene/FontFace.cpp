#include "engine/scene/FontFace.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace zorvi {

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
    if (FT_Get_Advance(face_, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP, &advance) == 0) {
        pixels = static_cast<float>(advance) / 65536.0f;
    }
    advances_.emplace(c, pixels);
    return pixels;
}

}  // namespace zorvi
