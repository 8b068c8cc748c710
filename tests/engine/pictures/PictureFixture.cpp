/*
 * Gives each picture test a scratch folder of its own and fills it with files whose pixels are
 * known in advance. The writers encode what pattern() computes, so a test can call pattern() again
 * for the expected bytes. TearDown empties the texture cache and the autorelease pool before it
 * deletes the folder.
 */
#include "PictureFixture.h"

#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zorvi {
namespace testing {

void PictureTest::SetUp() {
    // mkdtemp() replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zorvi-pictures-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
}

void PictureTest::TearDown() {
    TextureCache::getInstance()->removeAllTextures();
    TextureCache::setPathResolver(nullptr);
    AutoreleasePool::getInstance()->drain();
    std::error_code ignored;
    // The error_code overload reports errors without throwing, so a failed clean-up does not fail
    // the test.
    std::filesystem::remove_all(dir_, ignored);
}

void PictureTest::writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary);
    out << bytes;
}

std::string PictureTest::readBytes(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<unsigned char> PictureTest::pattern(int width, int height, int channels) {
    std::vector<unsigned char> px(static_cast<std::size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &px[(static_cast<std::size_t>(y) * width + x) * channels];
            // Values wrap at 256: in a picture 8 pixels wide, x = 7 gives 280, stored as 24.
            const unsigned char values[4] = {static_cast<unsigned char>(x * 40),
                                             static_cast<unsigned char>(y * 50),
                                             static_cast<unsigned char>(x * 7 + y * 13),
                                             static_cast<unsigned char>(255 - x * 30 - y)};
            // With two channels the second one is alpha, so it takes values[3] instead of green.
            for (int c = 0; c < channels; ++c) p[c] = values[channels == 2 && c == 1 ? 3 : c];
        }
    }
    return px;
}

void PictureTest::writePng(const std::string& name, int width, int height, int channels) const {
    const auto px = pattern(width, height, channels);
    ASSERT_TRUE(stbi_write_png(path(name).c_str(), width, height, channels, px.data(),
                               width * channels));
}

void PictureTest::writeJpeg(const std::string& name, int width, int height) const {
    const auto px = pattern(width, height, 3);
    ASSERT_TRUE(stbi_write_jpg(path(name).c_str(), width, height, 3, px.data(), 95));
}

}  // namespace testing
}  // namespace zorvi
