#pragma once
// Font faces by file and size, opened once with FreeType and kept until purged.
// Render thread only.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/scene/FontFace.h"

struct FT_LibraryRec_;

namespace zorvi {

class FontCache {
public:
    static FontCache* getInstance();

    // The face of `file` at `size` pixels; null when the file cannot be opened as a font
    // (logged once per file and size) or the size is not positive. The face belongs to the cache.
    FontFace* getFace(const std::string& file, float size);
    // Closes every face; pointers handed out before are invalid afterwards.
    void purge();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache();
    ~FontCache();

    FT_LibraryRec_* library_ = nullptr;
    // Keyed by file and size in 1/64 pixel, FreeType's own unit.
    std::map<std::pair<std::string, long>, std::unique_ptr<FontFace>> faces_;
    std::set<std::pair<std::string, long>> reportedFailures_;
};

}  // namespace zorvi
