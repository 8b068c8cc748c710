/*
 * Opens fonts through one FreeType library and hands out the same face again for the same file and
 * size.
 */
#include "engine/scene/FontCache.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"

namespace zorvi {

FontCache* FontCache::getInstance() {
    static FontCache instance;
    return &instance;
}

FontCache::FontCache() {
    // With library_ null, getFace() returns null for every request.
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        log("FontCache: FreeType did not start; text measures as empty");
    }
}

FontCache::~FontCache() {
    // Faces must close before the library, because FT_Done_FreeType also frees the faces still
    // open and they would be freed twice.
    faces_.clear();
    if (library_ != nullptr) FT_Done_FreeType(library_);
}

void FontCache::purge() { faces_.clear(); }

FontFace* FontCache::getFace(const std::string& file, float size) {
    if (library_ == nullptr || !(size > 0) || !std::isfinite(size)) return nullptr;
    // Rounding makes near-equal sizes share a face: 12.3 * 64 = 787.2 becomes 787, so the face's
    // real size is 12.296875. Sizes that round to 0 are refused below.
    const long size26_6 = std::lround(size * 64.0f);
    if (size26_6 <= 0) return nullptr;
    const auto key = std::make_pair(file, size26_6);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();

    FT_Face face = nullptr;
    FT_Error error = FT_New_Face(library_, file.c_str(), 0, &face);
    if (error == 0 && !FT_IS_SCALABLE(face)) error = FT_Err_Invalid_File_Format;
    // 72 dpi makes a point a pixel.
    if (error == 0) error = FT_Set_Char_Size(face, 0, size26_6, 72, 72);
    if (error != 0) {
        if (face != nullptr) FT_Done_Face(face);
        // Only the log is limited to once; the file is tried again at each call, so a font that
        // appears later is found.
        if (reportedFailures_.insert(key).second) {
            const char* reason = FT_Error_String(error);  // null unless FreeType keeps them
            log("FontCache: cannot open font [%s] at size %g: FreeType error 0x%02x %s",
                file.c_str(), static_cast<double>(size), static_cast<unsigned>(error),
                reason != nullptr ? reason : "");
        }
        return nullptr;
    }
    std::unique_ptr<FontFace> made(new FontFace(face, file, static_cast<float>(size26_6) / 64.0f));
    FontFace* result = made.get();
    faces_.emplace(key, std::move(made));
    return result;
}

}  // namespace zorvi
