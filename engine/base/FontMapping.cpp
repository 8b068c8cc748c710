/*
 * Chooses a font file from the ending of a name and from what exists on disk, falling back to
 * fixed system paths.
 */
#include "engine/base/FontMapping.h"

#include <sys/stat.h>

namespace zorvi {
namespace fonts {
namespace {

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kIpaGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

bool hasSuffix(const std::string& s, const char* suffix) {
    // The size check below comes first so that the subtraction cannot wrap for short names. Case
    // matters: "A.TTF" does not match ".ttf".
    const std::string suf(suffix);
    return s.size() >= suf.size() && s.compare(s.size() - suf.size(), suf.size(), suf) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool isSystemFontName(const std::string& fontName) {
    return !hasSuffix(fontName, ".ttf") && !hasSuffix(fontName, ".otf") &&
           fontName.find('/') == std::string::npos;
}

std::string primaryFontFile(const std::string& fontName) {
    // A file name that leads to no regular file, such as a missing "menu.ttf", falls through to
    // the default face.
    if (!isSystemFontName(fontName) && isRegularFile(fontName)) return fontName;
    return kDejaVuSans;
}

std::string fallbackFontFile() { return kIpaGothic; }

}  // namespace fonts
}  // namespace zorvi
