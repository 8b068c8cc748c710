// Generates the placeholder pictures of a picture manifest into an asset folder.
//
//   zorvi-make-assets MANIFEST OUTPUT_DIR
//
// Exits 1, naming every bad manifest line, before writing anything when the manifest has
// errors; exits 1 after writing the rest when a picture cannot be written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assets/PlaceholderPictures.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvi-make-assets MANIFEST OUTPUT_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zorvi-make-assets: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    std::vector<zorvi::assets::PictureEntry> entries;
    std::vector<std::string> errors;
    bool ok = zorvi::assets::parsePictureManifest(text.str(), argv[1], entries, errors);
    if (ok) ok = zorvi::assets::writePlaceholders(entries, argv[2], errors);
    for (const std::string& error : errors) std::fprintf(stderr, "zorvi-make-assets: %s\n", error.c_str());
    if (!ok) return 1;
    std::printf("zorvi-make-assets: %zu pictures in %s\n", entries.size(), argv[2]);
    return 0;
}
