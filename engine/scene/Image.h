#pragma once
// A picture decoded into memory: RGBA, 8 bits a channel, rows from the top.
//
// PNG and JPEG (anything stb_image reads) load from a file or from bytes in memory. Every
// picture is held as RGBA whatever its file had; `hasAlpha()` tells whether the file itself
// carried an alpha channel (a grey+alpha or RGBA PNG, or a palette with transparency), so a
// JPEG or an RGB PNG reports false and its pixels read back with alpha 255.
//
// Pixel coordinates are the picture's own: (0, 0) is the top-left pixel, y grows downward.
// A file that is missing or does not decode logs one line naming it and the reason, and the
// factory returns null.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace zorvi {

class Image : public Ref {
public:
    using PathResolver = std::function<std::string(const std::string& name)>;

    // `name` goes through the path resolver first (a full path is used as it is).
    static Image* createWithFile(const std::string& name);
    // Encoded PNG/JPEG bytes; `label` names the data in the log line when it fails.
    static Image* createWithData(const unsigned char* data, std::size_t size,
                                 const std::string& label = "memory");
    // `width` x `height` RGBA pixels, copied; `hasAlpha` is what the picture will report.
    static Image* createWithRawData(const unsigned char* rgba, int width, int height,
                                    bool hasAlpha);
    // A picture of one colour, for tools and tests; it has alpha unless the colour is opaque.
    static Image* createFilled(int width, int height, const Color4B& color);

    bool initWithFile(const std::string& name);
    bool initWithData(const unsigned char* data, std::size_t size, const std::string& label);
    bool initWithRawData(const unsigned char* rgba, int width, int height, bool hasAlpha);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasAlpha() const { return hasAlpha_; }
    // The full path the picture was read from ("" when it came from memory).
    const std::string& getFilePath() const { return filePath_; }

    // Outside the picture: transparent black, and nothing is written (setPixel returns false).
    Color4B getPixel(int x, int y) const;
    bool setPixel(int x, int y, const Color4B& color);

    // width * height * 4 bytes, row after row from the top.
    unsigned char* getData() { return pixels_.data(); }
    const unsigned char* getData() const { return pixels_.data(); }
    std::size_t getDataLength() const { return pixels_.size(); }

    // Writes a PNG (or a JPEG when the name ends in .jpg/.jpeg). The file appears whole or
    // not at all: the bytes go to a temporary file beside it that is then renamed.
    bool saveToFile(const std::string& path) const;

    // How relative picture names become full paths: FileUtils::fullPathForFilename unless a
    // resolver is set (tests set one); an empty function restores that. Render thread.
    static void setPathResolver(PathResolver resolver);
    static std::string fullPathFor(const std::string& name);

private:
    Image() = default;
    template <class Init>
    static Image* make(Init&& init);

    int width_ = 0;
    int height_ = 0;
    bool hasAlpha_ = false;
    std::string filePath_;
    std::vector<unsigned char> pixels_;
};

}  // namespace zorvi
