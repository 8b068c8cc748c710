/*
 * Decodes encoded pictures into RGBA memory, gives bounds-checked access to single pixels and
 * encodes the result back to disk. The factories go through make, which runs one init method on a
 * new object; a file is read whole and then handed to the same decoder as bytes in memory. A
 * successful init replaces size, alpha flag, pixels and path together, so pixels_ holds width_ *
 * height_ * 4 bytes, which the pixel accessors rely on. The path resolver is a single setting
 * shared by the whole program.
 */
#include "engine/scene/Image.h"

#include "engine/storage/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include <sys/stat.h>

// The implementations of both live in libstb.
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/base/Log.h"

namespace zorvi {
namespace {

// A function-local static is built on first use, so a resolver can be set even while other globals
// are still being constructed.
Image::PathResolver& pathResolver() {
    static Image::PathResolver resolver;
    return resolver;
}

// The suffix must be given in lower case, because just the characters of s are folded, and folding
// covers A to Z alone. For "A.PNG" and ".png" n is 4, so the comparison starts at index 1.
bool endsWithNoCase(const std::string& s, const char* suffix) {
    const std::size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const char a = s[s.size() - n + i];
        const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
        if (lower != suffix[i]) return false;
    }
    return true;
}

// Plain stdio: a folder or an unreadable file is an error to report, never an exception.
bool readWholeFile(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Opening a folder for reading can succeed on some systems, and a pipe or device has no useful
    // st_size, so the type is settled before fopen.
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    // The buffer takes the size stat reported. A file that shrank since then gives a short read
    // and fails below; an empty file skips fread and succeeds with no bytes, leaving the refusal
    // to initWithData.
    out.resize(static_cast<std::size_t>(st.st_size));
    const std::size_t got = out.empty() ? 0 : std::fread(out.data(), 1, out.size(), file);
    // The error flag has to be read before fclose, after which the stream may not be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got != out.size()) {
        error = "read error";
        return false;
    }
    return true;
}

// stb_image_write may deliver its output in several pieces, so each call appends to the vector
// passed as context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

// new + init + autorelease, as create() does everywhere; null when init fails.
template <class Init>
Image* Image::make(Init&& init) {
    auto* image = new Image();
    if (!init(*image)) {
        // The object has not been autoreleased at this point, so it is deleted directly.
        delete image;
        return nullptr;
    }
    image->autorelease();
    return image;
}

void Image::setPathResolver(PathResolver resolver) { pathResolver() = std::move(resolver); }

std::string Image::fullPathFor(const std::string& name) {
    const PathResolver& resolver = pathResolver();
    // By default pictures resolve like every other file: writable folder, then assets.
    return resolver ? resolver(name) : FileUtils::getInstance()->fullPathForFilename(name);
}

Image* Image::createWithFile(const std::string& name) {
    return make([&](Image& i) { return i.initWithFile(name); });
}

Image* Image::createWithData(const unsigned char* data, std::size_t size,
                             const std::string& label) {
    return make([&](Image& i) { return i.initWithData(data, size, label); });
}

Image* Image::createWithRawData(const unsigned char* rgba, int width, int height,
                                bool hasAlpha) {
    return make([&](Image& i) { return i.initWithRawData(rgba, width, height, hasAlpha); });
}

Image* Image::createFilled(int width, int height, const Color4B& color) {
    if (width <= 0 || height <= 0) {
        log("Image: cannot make a %dx%d picture", width, height);
        return nullptr;
    }
    // The cast comes first so that the product is computed in std::size_t rather than int. A 2 x 3
    // picture takes 24 bytes.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    return createWithRawData(rgba.data(), width, height, color.a != 255);
}

bool Image::initWithFile(const std::string& name) {
    const std::string path = fullPathFor(name);
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readWholeFile(path, bytes, error)) {
        log("Image: cannot open [%s] -> [%s]: %s", name.c_str(), path.c_str(), error.c_str());
        return false;
    }
    if (!initWithData(bytes.data(), bytes.size(), path)) return false;
    // Set after decoding, because initWithData clears filePath_ on success.
    filePath_ = path;
    return true;
}

bool Image::initWithData(const unsigned char* data, std::size_t size, const std::string& label) {
    if (data == nullptr || size == 0) {
        log("Image: cannot decode [%s]: no data", label.c_str());
        return false;
    }
    // stb_image takes the length as an int, so a larger size would be mangled by the cast below.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        log("Image: cannot decode [%s]: %zu bytes is too large", label.c_str(), size);
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for four channels whatever the data holds, while channels receives the
    // count found in the source: a colour JPEG gives 3 there, yet decoded still has four bytes a
    // pixel.
    unsigned char* decoded =
        stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (decoded == nullptr) {
        log("Image: cannot decode [%s]: %s", label.c_str(), stbi_failure_reason());
        return false;
    }
    // Members change only from here on, so a failed decode leaves an existing picture as it was.
    width_ = w;
    height_ = h;
    // Grey+alpha or RGBA in the file itself (palette transparency counts).
    hasAlpha_ = channels == 2 || channels == 4;
    pixels_.assign(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    filePath_.clear();
    return true;
}

// The caller must supply at least width * height * 4 bytes; the length of the buffer cannot be
// checked here.
bool Image::initWithRawData(const unsigned char* rgba, int width, int height, bool hasAlpha) {
    if (rgba == nullptr || width <= 0 || height <= 0) {
        log("Image: no pixels for a %dx%d picture", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    hasAlpha_ = hasAlpha;
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    filePath_.clear();
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    // Row y starts after y * width_ pixels of four bytes each: in a picture 10 wide, pixel (3, 2)
    // is at byte (2 * 10 + 3) * 4 = 92.
    const unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

bool Image::setPixel(int x, int y, const Color4B& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (pixels_.empty()) {
        log("Image: nothing to save to [%s]", path.c_str());
        return false;
    }
    // Encoding goes to memory first, so an unknown extension or an encoder failure leaves the disk
    // untouched.
    std::vector<unsigned char> encoded;
    int ok = 0;
    if (endsWithNoCase(path, ".jpg") || endsWithNoCase(path, ".jpeg")) {
        // JPEG stores no alpha, so the fourth channel is lost; 90 is the quality setting.
        ok = stbi_write_jpg_to_func(appendBytes, &encoded, width_, height_, 4, pixels_.data(), 90);
    } else if (endsWithNoCase(path, ".png")) {
        ok = stbi_write_png_to_func(appendBytes, &encoded, width_, height_, 4, pixels_.data(),
                                    width_ * 4);
    } else {
        log("Image: cannot save [%s]: the name must end in .png, .jpg or .jpeg", path.c_str());
        return false;
    }
    if (!ok) {
        log("Image: cannot encode [%s]", path.c_str());
        return false;
    }
    // The temporary file shares the target's folder, so the rename stays within one file system
    // and on POSIX replaces the target in one step. Until then an older file at path stays intact.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(encoded.data()),
                  static_cast<std::streamsize>(encoded.size()));
        // Closing flushes the buffered bytes, so testing the stream afterwards also catches a late
        // failure such as a full disk.
        out.close();
        if (!out) {
            log("Image: cannot write [%s]: %s", path.c_str(), std::strerror(errno));
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        log("Image: cannot write [%s]: %s", path.c_str(), std::strerror(errno));
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace zorvi
