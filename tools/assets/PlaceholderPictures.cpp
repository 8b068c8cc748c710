/*
 * Turns a tab-separated picture list into placeholder image files, each a light flat colour
 * derived from its path with its name drawn in black. parsePictureManifest checks the lines and
 * collects entries; writePlaceholders makes the folders, has a single PlaceholderPainter paint
 * each entry, and saves the results. The painter keeps one FreeType face, whose current pixel size
 * is shared state: measuring and drawing depend on the last size set. Both functions append to the
 * caller's errors and return true only if they added none.
 */
#include "tools/assets/PlaceholderPictures.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/FontMapping.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Image.h"

namespace zorvi {
namespace assets {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kMinTextPixels = 6;
constexpr int kMaxTextPixels = 40;

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Why `path` cannot name a picture under the output folder, or "".
std::string pathProblem(const std::string& path) {
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path " + path;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return "bad folder in " + path;
    }
    // getline yields no empty last part for a trailing slash ("a/" gives just "a"), so the loop
    // above does not see this case.
    if (path.back() == '/') return "bad folder in " + path;
    // The comparison is case-sensitive: "a.PNG" is refused.
    if (!endsWith(path, ".png") && !endsWith(path, ".jpg") && !endsWith(path, ".jpeg")) {
        return "not a .png, .jpg or .jpeg name: " + path;
    }
    return "";
}

// A whole decimal number in 1..kMaxSide, or 0.
int parseSide(const std::string& text) {
    // Five digits at most keep the value within int for atoi. Leading zeros are allowed, so
    // "00012" gives 12.
    if (text.empty() || text.size() > 5) return 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
    }
    const int value = std::atoi(text.c_str());
    return value >= 1 && value <= kMaxSide ? value : 0;
}

// Empty fields are kept, so the caller's field count is exact: "a", two tabs and "5" give three
// fields, the middle one empty. A line without tabs gives one field.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// What is written on a picture, best first: the file name, without its extension, and its
// last "_" part (the digit of "num_number_3.png").
std::vector<std::string> nameCandidates(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    const std::string stem = name.substr(0, name.rfind('.'));
    // "ui/num_number_3.png" gives "num_number_3.png", "num_number_3" and then "3". A stem that
    // ends in "_" adds no third candidate.
    std::vector<std::string> out{name, stem};
    const std::size_t underscore = stem.rfind('_');
    if (underscore != std::string::npos && underscore + 1 < stem.size()) {
        out.push_back(stem.substr(underscore + 1));
    }
    return out;
}

}  // namespace

// A bad line is reported and skipped, and parsing goes on, so entries receives the good lines even
// when the result is false. Errors already in the vector on entry do not count against this call.
bool parsePictureManifest(const std::string& text, const std::string& label,
                          std::vector<PictureEntry>& entries, std::vector<std::string>& errors) {
    std::set<std::string> seen;
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    const std::size_t errorsBefore = errors.size();
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // text.
        ++number;
        // getline strips only the line feed, so text with CRLF endings still has its carriage
        // return here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        auto fail = [&](const std::string& reason) {
            errors.push_back(label + ":" + std::to_string(number) + ": " + reason);
        };
        const std::vector<std::string> fields = splitTabs(line);
        if (fields.size() != 3) {
            fail("expected path, width and height separated by tabs");
            continue;
        }
        const std::string problem = pathProblem(fields[0]);
        if (!problem.empty()) {
            fail(problem);
            continue;
        }
        PictureEntry entry{fields[0], parseSide(fields[1]), parseSide(fields[2]), number};
        if (entry.width == 0 || entry.height == 0) {
            fail("width and height must be whole numbers from 1 to " + std::to_string(kMaxSide));
            continue;
        }
        // The path is recorded only after the other checks pass, so a line refused for its size
        // does not make a later correct one a duplicate. Among valid duplicates the first is kept.
        if (!seen.insert(entry.path).second) {
            fail("listed twice: " + entry.path);
            continue;
        }
        entries.push_back(entry);
    }
    return errors.size() == errorsBefore;
}

Color4B placeholderColor(const std::string& path) {
    // FNV-1a of the path picks a hue; saturation and value stay light so black text reads.
    std::uint32_t hash = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, and the uint32_t product
    // wraps modulo 2^32 as the hash requires.
    for (unsigned char c : path) hash = (hash ^ c) * 16777619u;
    // Hue in sixths of the colour circle, from 0 to just under 6; its whole part selects the case
    // below. A remainder of 90 gives 1.5, which is case 1.
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    const float value = 0.9f, saturation = 0.45f;
    const float chroma = value * saturation;
    // The second-strongest channel, rising and falling between 0 and chroma across each pair of
    // sectors. At hue 1.5 it is half of 0.405, about 0.2.
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = chroma; g = x; break;
    case 1: r = x; g = chroma; break;
    case 2: g = chroma; b = x; break;
    case 3: g = x; b = chroma; break;
    case 4: r = x; b = chroma; break;
    default: r = chroma; b = x; break;
    }
    // Added to each channel so that the strongest reaches value and the weakest stays at 0.495.
    // Hue 1.5 thus gives red about 178, green about 230 and blue about 126.
    const float m = value - chroma;
    auto channel = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return Color4B(channel(r), channel(g), channel(b), 255);
}

// Owns the FreeType handles. Both methods need a pixel size set on the face first.
struct PlaceholderPainter::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // Width of the text in pixels at the face's current size.
    float measure(const std::string& text) {
        float width = 0;
        std::size_t pos = 0;
        char32_t c = 0;
        while (utf8::next(text, pos, c)) {
            // A character that fails to load adds no width, which matches paint(), where it is
            // skipped as well.
            if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0) {
                // FreeType gives advances and scaled metrics in 64ths of a pixel.
                width += static_cast<float>(face->glyph->advance.x) / 64;
            }
        }
        return width;
    }
    float lineHeight() const {
        // The descender is negative below the baseline, so subtracting it adds its depth.
        return static_cast<float>(face->size->metrics.ascender - face->size->metrics.descender) / 64;
    }
};

PlaceholderPainter::PlaceholderPainter() : font_(new Font) {
    const std::string file = fonts::primaryFontFile("arial");
    if (FT_Init_FreeType(&font_->library) != 0) {
        error_ = "FreeType did not start";
        return;
    }
    if (FT_New_Face(font_->library, file.c_str(), 0, &font_->face) != 0) {
        error_ = "cannot open the font " + file;
        font_->face = nullptr;
        return;
    }
    ready_ = true;
}

PlaceholderPainter::~PlaceholderPainter() {
    // The face goes first, because closing the library would destroy the faces that belong to it.
    if (font_->face) FT_Done_Face(font_->face);
    if (font_->library) FT_Done_FreeType(font_->library);
    delete font_;
}

Image* PlaceholderPainter::paint(const PictureEntry& entry) {
    Image* image = Image::createFilled(entry.width, entry.height, placeholderColor(entry.path));
    // Without a usable font the plain coloured picture is returned.
    if (!image || !ready_) return image;
    FT_Face face = font_->face;

    // The largest size at which a candidate fits; the last candidate at the smallest size
    // (cut at the edges) when none does.
    const std::vector<std::string> candidates = nameCandidates(entry.path);
    std::string text = candidates.back();
    int pixels = kMinTextPixels;
    // Six tenths of the height, held between 6 and 40: a height of 50 gives 30, and 100 gives 40.
    // Heights below 14 give less than 8, so the search below tries no size and the fallback text
    // is used.
    const int largest = std::clamp(entry.height * 6 / 10, kMinTextPixels, kMaxTextPixels);
    bool found = false;
    // Candidate order outranks size: the full file name at 8 pixels wins over the bare stem at 40.
    for (const std::string& candidate : candidates) {
        for (int size = largest; size >= 8 && !found; --size) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
            // The 4 pixels held back leave a small margin at the sides: a width of 100 admits text
            // up to 96.
            if (font_->measure(candidate) <= static_cast<float>(entry.width - 4) &&
                font_->lineHeight() <= static_cast<float>(entry.height)) {
                text = candidate;
                pixels = size;
                found = true;
            }
        }
        if (found) break;
    }
    // The search leaves the face at the last size it tried, which is not the chosen one when
    // nothing fitted.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));

    const float textWidth = font_->measure(text);
    const float ascender = static_cast<float>(face->size->metrics.ascender) / 64;
    // Negative when the text is wider than the picture, so the excess is cut from both ends.
    float pen = std::floor((static_cast<float>(entry.width) - textWidth) / 2);
    // Centres the line box, then moves down by the ascender. With a height of 50, a line height of
    // 30 and an ascender of 24, the baseline is at 34.
    const int baseline = static_cast<int>(
        std::floor((static_cast<float>(entry.height) - font_->lineHeight()) / 2 + ascender));

    unsigned char* pixelsData = image->getData();
    std::size_t pos = 0;
    char32_t c = 0;
    while (utf8::next(text, pos, c)) {
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = face->glyph;
        const FT_Bitmap& bitmap = glyph->bitmap;
        const int left = static_cast<int>(pen) + glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while picture rows count downwards, hence
        // the subtraction.
        const int top = baseline - glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const int y = top + static_cast<int>(row);
            // Fallback text may reach past the picture, so pixels outside it are dropped here and
            // in the column loop.
            if (y < 0 || y >= entry.height) continue;
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const int x = left + static_cast<int>(col);
                if (x < 0 || x >= entry.width) continue;
                // Rows are pitch bytes apart, which can be more than the glyph's width.
                const unsigned coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col];
                // Four bytes a pixel. Coverage 255 turns the colour black and 0 leaves it as it
                // is; 128 over a channel of 200 gives 99. The fourth byte, alpha, is not touched.
                unsigned char* out = pixelsData + (static_cast<std::size_t>(y) * entry.width + x) * 4;
                // Black text over the flat colour.
                for (int k = 0; k < 3; ++k) out[k] = static_cast<unsigned char>(out[k] * (255 - coverage) / 255);
            }
        }
        // The pen stays fractional between glyphs, so rounding does not build up along the text.
        pen += static_cast<float>(glyph->advance.x) / 64;
    }
    return image;
}

bool writePlaceholders(const std::vector<PictureEntry>& entries, const std::string& outputDir,
                       std::vector<std::string>& errors) {
    PlaceholderPainter painter;
    // Without a font no file is written at all, rather than a set of pictures without names.
    if (!painter.isReady()) {
        errors.push_back(painter.getError());
        return false;
    }
    const std::size_t errorsBefore = errors.size();
    for (const PictureEntry& entry : entries) {
        // Joining with an absolute path would discard outputDir, so entry.path must be relative,
        // as pathProblem ensures for parsed entries.
        const std::filesystem::path target = std::filesystem::path(outputDir) / entry.path;
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
        // A folder or picture that fails is reported and the remaining entries are still written.
        if (error) {
            errors.push_back("cannot make " + target.parent_path().string() + ": " + error.message());
            continue;
        }
        Image* image = painter.paint(entry);
        if (!image || !image->saveToFile(target.string())) {
            errors.push_back("cannot write " + target.string());
        }
        // One picture in memory at a time.
        AutoreleasePool::getInstance()->drain();
    }
    return errors.size() == errorsBefore;
}

}  // namespace assets
}  // namespace zorvi
