// zorvi-make-packs ASSET_DIR SERVER_CONTENT_DIR ORIGIN
// Writes the picture packs and lists of every language, and the damaged archives under
// SERVER_CONTENT_DIR/pack-faults/. ORIGIN is the content storage's "https://host/root/".
#include <cstdio>
#include <string>

#include "tools/packs/PackWriter.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ASSET_DIR SERVER_CONTENT_DIR ORIGIN\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!zorvi::packs::writeLanguagePacks(argv[1], argv[2], argv[3], error) ||
        !zorvi::packs::writeFaultZips(std::string(argv[2]) + "/pack-faults", error)) {
        std::fprintf(stderr, "zorvi-make-packs: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
