#pragma once
// Which font file a label's font name uses. Every name ("arial", "Helvetica", an unknown
// one) maps to DejaVu Sans; IPA Gothic covers the glyphs DejaVu Sans lacks (Japanese).
#include <string>

namespace zorvi {
namespace fonts {

// Full path of the face used for `fontName` (a path to an existing .ttf/.otf is used as is).
std::string primaryFontFile(const std::string& fontName);
// Full path of the fallback face for missing glyphs.
std::string fallbackFontFile();
// True for names that stand for a system face rather than a file ("arial", "Helvetica").
bool isSystemFontName(const std::string& fontName);

}  // namespace fonts
}  // namespace zorvi
