#pragma once
// Placeholder pictures for the build's asset folder: one flat colour per picture, with the
// picture's file name written on it, at the size its manifest line gives.
//
// Manifest: one picture a line, "relative/path.png<TAB>width<TAB>height" (JPEG for .jpg and
// .jpeg). Blank lines and lines starting with '#' are skipped. The path is where the picture
// goes under the output folder, exactly as the game loads it ("Common/btn_ok.png"), or inside
// a language folder when the game names it so ("en/hd/Album/..."). A path that is absolute,
// holds ".." or an empty component, or has another extension, a size outside 1-4096, a line
// with another number of fields and a path listed twice are errors naming the line.
#include <string>
#include <vector>

#include "engine/base/Color.h"

namespace zorvi {

class Image;

namespace assets {

struct PictureEntry {
    std::string path;
    int width = 0;
    int height = 0;
    int line = 0;  // in the manifest, from 1
};

// Parses the whole manifest. On any error returns false, with one message a bad line
// ("<label>:<line>: <reason>") in `errors`; `entries` then holds the good lines.
bool parsePictureManifest(const std::string& text, const std::string& label,
                          std::vector<PictureEntry>& entries, std::vector<std::string>& errors);

// The flat colour of a picture: taken from its path, so each picture keeps its colour from
// build to build and neighbours differ.
Color4B placeholderColor(const std::string& path);

// Draws pictures with FreeType (the labels' own face).
class PlaceholderPainter {
public:
    PlaceholderPainter();
    ~PlaceholderPainter();
    PlaceholderPainter(const PlaceholderPainter&) = delete;
    PlaceholderPainter& operator=(const PlaceholderPainter&) = delete;

    // False (with the reason) when the font cannot be opened.
    bool isReady() const { return ready_; }
    const std::string& getError() const { return error_; }

    // The picture of `entry` (autoreleased), or null when it cannot be made.
    Image* paint(const PictureEntry& entry);

private:
    struct Font;
    Font* font_ = nullptr;
    bool ready_ = false;
    std::string error_;
};

// Paints every entry and writes it under `outputDir` (folders made as needed). Returns false
// with the reasons in `errors` when a picture could not be written; the others are written.
// Drains the autorelease pool after each picture: call it outside a frame.
bool writePlaceholders(const std::vector<PictureEntry>& entries, const std::string& outputDir,
                       std::vector<std::string>& errors);

}  // namespace assets
}  // namespace zorvi
