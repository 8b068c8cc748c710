/*
 * Gives each sprite test its own scratch folder with generated pictures, and clears the texture
 * cache and the folder afterwards. Set-up has to run before any picture is made, since the paths
 * start with the folder it creates.
 */
#include "SpriteFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Ref.h"
#include "engine/scene/TextureCache.h"

namespace zorvi::testing {

void SpriteTest::SetUp() {
    DirectorFixture::SetUp();
    char pattern[] = "/tmp/zorvi-sprites-XXXXXX";
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
}

void SpriteTest::TearDown() {
    DirectorFixture::TearDown();
    TextureCache::getInstance()->removeAllTextures();
    std::error_code ignored;
    // The overload with an error code does not throw when removal fails.
    std::filesystem::remove_all(dir_, ignored);
}

std::string SpriteTest::picture(const std::string& name, int width, int height,
                                const Color4B& color) const {
    RefPtr<Image> image(Image::createFilled(width, height, color));
    return save(name, *image);
}

std::string SpriteTest::save(const std::string& name, const Image& image) const {
    const std::string full = path(name);
    EXPECT_TRUE(image.saveToFile(full)) << full;
    return full;
}

}  // namespace zorvi::testing
