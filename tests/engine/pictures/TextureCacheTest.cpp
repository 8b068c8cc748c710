/*
 * Checks which texture the cache hands back for a key, what it keeps and what it lets go. Pictures
 * enter by path, decoded from a file, or as an Image under a key the caller chooses; both are then
 * found by the same lookup. The cache is one shared instance, so the exact counts below hold only
 * if it starts each test empty.
 */
#include <gtest/gtest.h>

#include "PictureFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace zorvi {
namespace {

using TextureCacheTest = testing::PictureTest;

TEST_F(TextureCacheTest, OnePicturePathIsDecodedOnce) {
    writePng("hero.png", 6, 4, 4);
    // Leaves a name starting with '/' alone and puts any other in the scratch folder, so both
    // spellings reach one key. The lambda captures the fixture and calls front(), so it needs a
    // live test and a name that is not empty.
    TextureCache::setPathResolver([this](const std::string& name) {
        return name.front() == '/' ? name : path(name);
    });
    TextureCache* cache = TextureCache::getInstance();

    Texture2D* texture = cache->addImage("hero.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(6, 4));
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_EQ(texture->getKey(), path("hero.png"));
    // The relative name and the full path are the same picture.
    EXPECT_EQ(cache->addImage(path("hero.png")), texture);
    EXPECT_EQ(cache->getTextureForKey("hero.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(path("hero.png")), texture);
    EXPECT_EQ(cache->getTextureCount(), 1u);

    // The capture has to exist before the failing load to record its message. The failure leaves
    // no entry behind, so the count stays at 1.
    LogCapture logs;
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_TRUE(logs.contains("TextureCache: no picture [missing.png]"));
    EXPECT_EQ(cache->getTextureForKey("missing.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, TextureFromAnEditedImageKeepsItsOwnCopy) {
    Image* image = Image::createFilled(3, 3, Color4B(0, 0, 0, 255));
    ASSERT_NE(image, nullptr);
    image->setPixel(1, 1, Color4B(255, 255, 255, 128));
    TextureCache* cache = TextureCache::getInstance();

    Texture2D* texture = cache->addImage(image, "silhouette:hero.png");
    ASSERT_NE(texture, nullptr);
    // Edits the source after the texture was made; shared pixels would show up as (5, 5, 5, 5) in
    // the next check.
    image->setPixel(1, 1, Color4B(5, 5, 5, 5));
    EXPECT_EQ(texture->getPixel(1, 1), Color4B(255, 255, 255, 128));
    EXPECT_EQ(cache->getTextureForKey("silhouette:hero.png"), texture);
    // A second image under the same key does not replace the first.
    EXPECT_EQ(cache->addImage(Image::createFilled(1, 1, Color4B()), "silhouette:hero.png"),
              texture);
    EXPECT_EQ(cache->addImage(nullptr, "nothing"), nullptr);
    EXPECT_EQ(Texture2D::createWithImage(nullptr), nullptr);
}

TEST_F(TextureCacheTest, RemovalDropsOnlyWhatIsAsked) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* kept = cache->addImage(Image::createFilled(1, 1, Color4B()), "kept");
    Texture2D* unused = cache->addImage(Image::createFilled(1, 1, Color4B()), "unused");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(unused, nullptr);
    cache->addImage(Image::createFilled(1, 1, Color4B()), "by key");
    cache->addImage(Image::createFilled(1, 1, Color4B()), "by pointer");
    kept->retain();  // as a sprite showing it would

    cache->removeTextureForKey("by key");
    cache->removeTexture(cache->getTextureForKey("by pointer"));
    cache->removeTextureForKey("never added");
    EXPECT_EQ(cache->getTextureForKey("by key"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("by pointer"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // Gives up the references still waiting in the pool, so that "unused" is held by nothing but
    // the cache, while the retain above still marks "kept" as in use.
    AutoreleasePool::getInstance()->drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("kept"), kept);
    EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);

    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // The holder's reference still keeps the texture usable.
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(kept->getPixelsWide(), 1);
    // Balances the retain above. The count was 1, so this frees the texture and the pointer must
    // not be used afterwards.
    kept->release();
}

}  // namespace
}  // namespace zorvi
