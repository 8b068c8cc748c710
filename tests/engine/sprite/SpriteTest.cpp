/*
 * Checks how a sprite takes its picture, size, colours and single pixels, from image files in the
 * scratch folder or from textures built in memory. A picture goes from image to texture, for files
 * through the shared cache, and then to the sprite, which turns pixels into points with the
 * director's scale factor. Several tests read pixels back by point. Points count from the bottom
 * left, while image pixels and texture rectangles count from the top left.
 */
#include <gtest/gtest.h>

#include <string>

#include "SpriteFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace zorvi::testing {
namespace {

constexpr Color4B kRed(255, 0, 0, 255);
constexpr Color4B kGreen(0, 255, 0, 255);
constexpr Color4B kBlue(0, 0, 255, 255);
constexpr Color4B kWhite(255, 255, 255, 255);
// Transparent black is also what getPixelAtPoint gives for a point outside the sprite.
constexpr Color4B kClear(0, 0, 0, 0);

using SpriteContentScale = SpriteTest;

// A picture's size in points is its size in pixels divided by the factor of the moment it
// is set; the game sets 640 / window width, so a 640-px design picture spans the window.
TEST_F(SpriteContentScale, PointsArePixelsOverTheFactorWhenThePictureIsSet) {
    const std::string frame = picture("frame.png", 564, 40);
    const struct {
        float factor;
        Size points;
    } cases[] = {
        {1.0f, Size(564, 40)},
        {640.0f / 1080, Size(951.75f, 67.5f)},  // 564 × 1080 / 640
        {480.0f / 1080, Size(1269, 90)},        // 564 × 1080 / 480
        {2.0f, Size(282, 20)},
    };
    for (const auto& c : cases) {
        director()->setContentScaleFactor(c.factor);
        Sprite* sprite = Sprite::create(frame);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getContentSize().width, c.points.width) << c.factor;
        EXPECT_FLOAT_EQ(sprite->getContentSize().height, c.points.height) << c.factor;
        EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 564, 40)) << "pixels stay pixels";
    }

    // A later factor leaves existing sprites as they are, until their picture is set again.
    director()->setContentScaleFactor(1);
    RefPtr<Sprite> sprite(Sprite::create(frame));
    director()->setContentScaleFactor(640.0f / 1080);
    EXPECT_EQ(sprite->getContentSize(), Size(564, 40));
    sprite->setPicture(frame);
    EXPECT_FLOAT_EQ(sprite->getContentSize().width, 951.75f);
    director()->setContentScaleFactor(2);
    // A new rectangle on the same texture is enough to take up the current factor: 100 / 2 = 50
    // and 40 / 2 = 20.
    sprite->setTextureRect(Rect(0, 0, 100, 40));
    EXPECT_EQ(sprite->getContentSize(), Size(50, 20));
}

TEST_F(SpriteTest, CreatesFromPngAndJpegFilesThroughTheCache) {
    // JPEG has no alpha and does not keep colours exactly, so this picture is opaque and the exact
    // pixel is compared on the PNG only.
    RefPtr<Image> opaque(Image::createFilled(6, 3, Color4B(10, 200, 30, 255)));
    ASSERT_TRUE(opaque->saveToFile(path("photo.jpg")));
    const std::string png = picture("button.png", 8, 4, Color4B(10, 20, 30, 128));

    for (const std::string& file : {png, path("photo.jpg")}) {
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr) << file;
        Texture2D* texture = sprite->getTexture();
        ASSERT_NE(texture, nullptr);
        // The same pointer from the cache shows that the sprite did not make a texture of its own.
        EXPECT_EQ(texture, TextureCache::getInstance()->getTextureForKey(file)) << "one decode";
        EXPECT_EQ(sprite->getTextureRect(), Rect(Vec2(), texture->getContentSizeInPixels()));
        // Points equal pixels here because the scale factor is 1.
        EXPECT_EQ(sprite->getContentSize(), texture->getContentSizeInPixels());
        EXPECT_EQ(sprite->getPictureName(), file);
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(Sprite::create(file)->getTexture(), texture) << "shared by the next sprite";
    }
    // The colour bytes come back as they were written. Multiplied by the alpha of 128 they would
    // read about 5, 10, 15.
    EXPECT_EQ(Sprite::create(png)->getPixelAtPoint(Vec2(1, 1)), Color4B(10, 20, 30, 128));
}

TEST_F(SpriteTest, MissingPictureGivesNullAndOnlyTheCacheLogs) {
    LogCapture logs;
    EXPECT_EQ(Sprite::create(path("absent.png")), nullptr);
    EXPECT_EQ(Sprite::create(path("absent.png"), Rect(0, 0, 2, 2)), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_TRUE(logs.contains("absent.png"));
    // A missing picture is reported where loading fails; the sprite adds no line under its own
    // prefix.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("Sprite:"), std::string::npos) << line;
    }
    // A failed load leaves no entry behind in the cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(SpriteTest, ChangesPictureInPlace) {
    const std::string first = picture("face_1.png", 10, 20);
    const std::string second = picture("face_2.png", 30, 12, kBlue);
    // The parent keeps the sprite alive and lets the test find it again by its tag.
    RefPtr<Node> parent(Node::create());
    Sprite* sprite = Sprite::create(first);
    sprite->setPosition(5, 6);
    sprite->setTag(7);
    parent->addChild(sprite);

    // The game's own way: the new texture, then its whole rectangle.
    Texture2D* texture = TextureCache::getInstance()->addImage(second);
    sprite->setTexture(texture);
    // The old rectangle belonged to the 10 x 20 picture, so the 30 x 12 one needs its own before
    // the size is checked.
    sprite->setTextureRect(Rect(Vec2(), texture->getContentSizeInPixels()));
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 12));
    // On this route no file name is passed to the sprite, so its name comes from the texture's
    // key.
    EXPECT_EQ(sprite->getPictureName(), texture->getKey());
    EXPECT_EQ(sprite->getPixelAtPoint(Vec2(15, 6)), kBlue);

    // The convenience: one call, and the name is the one given.
    ASSERT_TRUE(sprite->setPicture(first));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 10, 20));
    EXPECT_EQ(sprite->getPictureName(), first);

    // A missing picture changes nothing.
    EXPECT_FALSE(sprite->setPicture(path("face_9.png")));
    EXPECT_EQ(sprite->getPictureName(), first);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 20));

    // Same node all along.
    EXPECT_EQ(parent->getChildByTag(7), sprite);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
}

TEST_F(SpriteTest, EmptySpriteWithARectangleIsAPlainRectangleInPoints) {
    // A factor other than 1 makes the test tell something: scaled like a picture, 120 would become
    // 120 * 1080 / 640 = 202.5.
    director()->setContentScaleFactor(640.0f / 1080);
    Sprite* rect = Sprite::create();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->getContentSize(), Size());
    rect->setTextureRect(Rect(0, 0, 120, 44));
    rect->setColor(Color3B(255, 128, 0));
    rect->setOpacity(77);
    EXPECT_EQ(rect->getTexture(), nullptr);
    EXPECT_EQ(rect->getContentSize(), Size(120, 44)) << "no picture, no scaling";
    EXPECT_EQ(rect->getPictureName(), "");
    EXPECT_EQ(rect->getDisplayedColor(), Color4B(255, 128, 0, 77));
    // The pixel is the plain white of the rectangle, before colour and opacity, which show up in
    // getDisplayedColor alone.
    EXPECT_EQ(rect->getPixelAtPoint(Vec2(60, 22)), kWhite);
    EXPECT_EQ(rect->getPixelAtPoint(Vec2(121, 22)), kClear);
    // Hit areas use the box: anchored at its centre.
    rect->setPosition(100, 100);
    // The default anchor is the centre, so the box starts at 100 - 120 / 2 = 40 and 100 - 44 / 2 =
    // 78.
    EXPECT_EQ(rect->getBoundingBox(), Rect(40, 78, 120, 44));
}

// A 4 x 2 picture: red left half, green right half, with a blue top-right pixel, so that
// rectangles and both flips show.
class SpriteQuadrants : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        RefPtr<Image> image(Image::createFilled(4, 2, kRed));
        for (int y = 0; y < 2; ++y) {
            for (int x = 2; x < 4; ++x) image->setPixel(x, y, kGreen);
        }
        // Row 0 is the top row, so the rows read red, red, green, blue above red, red, green,
        // green.
        image->setPixel(3, 0, kBlue);
        // The key given here is the name that sprites of this texture report.
        texture_.reset(Texture2D::createWithImage(image.get(), "quadrants"));
    }
    RefPtr<Texture2D> texture_;
};

TEST_F(SpriteQuadrants, FlipsMirrorWhatEachPointShows) {
    // Each flip moves another corner of the picture under the same point. With flipX the bottom
    // left shows the picture's bottom right, green, and the top right shows its top left, red.
    // With both flips the bottom left shows the top right pixel, the only blue one.
    const struct {
        bool flipX, flipY;
        Color4B bottomLeft, topRight;
    } cases[] = {
        {false, false, kRed, kBlue},
        {true, false, kGreen, kRed},
        {false, true, kRed, kGreen},
        {true, true, kBlue, kRed},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture_.get());
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->isFlipX(), c.flipX);
        EXPECT_EQ(sprite->isFlipY(), c.flipY);
        // Half coordinates hit the middle of a pixel, which keeps the result clear of rounding at
        // pixel borders.
        EXPECT_EQ(sprite->getPixelAtPoint(Vec2(0.5f, 0.5f)), c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(sprite->getPixelAtPoint(Vec2(3.5f, 1.5f)), c.topRight) << c.flipX << c.flipY;
        // The point (4, 2) lies on the outer border. Rounded down it would name column 4 of a
        // picture whose last column is 3, so the edge has to count as part of the last pixel.
        EXPECT_EQ(sprite->getPixelAtPoint(Vec2(4, 2)), c.topRight) << "far edges belong in";
    }
}

TEST_F(SpriteQuadrants, TextureRectanglesArePixelsFromTheTopLeft) {
    Sprite* right = Sprite::createWithTexture(texture_.get(), Rect(2, 0, 2, 2));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getContentSize(), Size(2, 2));
    // Inside the rectangle, (1.5, 1.5) is column 2 + 1 = 3 in the top row, the blue pixel; (0.5,
    // 0.5) is column 2 in the bottom row.
    EXPECT_EQ(right->getPixelAtPoint(Vec2(1.5f, 1.5f)), kBlue);
    EXPECT_EQ(right->getPixelAtPoint(Vec2(0.5f, 0.5f)), kGreen);
    EXPECT_EQ(right->getPictureName(), "quadrants") << "the texture's key";

    LogCapture logs;
    // From pixel (1, 1) a 4 x 2 picture has 4 - 1 = 3 columns and 2 - 1 = 1 row left.
    right->setTextureRect(Rect(1, 1, 10, 10));
    EXPECT_EQ(right->getTextureRect(), Rect(1, 1, 3, 1)) << "cut to the picture";
    EXPECT_TRUE(logs.contains("reaches outside"));

    // Rectangles that cannot be shown are refused: the sprite keeps what it had.
    for (const Rect& bad : {Rect(0, 0, -1, 2), Rect(0, 0, 2, NAN), Rect(INFINITY, 0, 1, 1)}) {
        logs.clear();
        right->setTextureRect(bad);
        EXPECT_EQ(right->getTextureRect(), Rect(1, 1, 3, 1));
        EXPECT_TRUE(logs.contains("not valid"));
        // At creation there is no earlier rectangle to keep, so the same bad input gives null.
        EXPECT_EQ(Sprite::createWithTexture(texture_.get(), bad), nullptr);
    }
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

TEST_F(SpriteQuadrants, SpriteFramesCarryTextureRectangleAndName) {
    Sprite* sprite = Sprite::createWithTexture(texture_.get(), Rect(0, 0, 2, 2));
    RefPtr<SpriteFrame> before(sprite->getSpriteFrame());
    // True although this frame was never set on the sprite: what counts is the texture and
    // rectangle shown, not the frame object.
    EXPECT_TRUE(sprite->isFrameDisplayed(before.get()));

    ASSERT_TRUE(sprite->setPicture(picture("other.png", 5, 5)));
    EXPECT_FALSE(sprite->isFrameDisplayed(before.get()));
    // One call brings back texture, rectangle, size and name after the other picture had replaced
    // them.
    sprite->setSpriteFrame(before.get());
    EXPECT_EQ(sprite->getTexture(), texture_.get());
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    EXPECT_EQ(sprite->getPictureName(), "quadrants");
    EXPECT_TRUE(sprite->isFrameDisplayed(before.get()));
}

TEST_F(SpriteTest, OpacityModifiesColourOnlyWhenAsked) {
    Sprite* sprite = Sprite::create(picture("glow.png", 2, 2));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
    sprite->setColor(Color3B(200, 100, 0));

    // When opacity modifies the colour, each channel is scaled by opacity / 255: 200 * 128 / 255
    // gives 100 and 100 * 128 / 255 gives 50. Otherwise opacity only becomes the alpha. The rows
    // run on one sprite, and the last one leaves the switch on, which the final check of this test
    // needs.
    const struct {
        bool modify;
        uint8_t opacity;
        Color4B shown;
    } cases[] = {
        {false, 255, Color4B(200, 100, 0, 255)},
        {false, 128, Color4B(200, 100, 0, 128)},
        {true, 255, Color4B(200, 100, 0, 255)},
        {true, 128, Color4B(100, 50, 0, 128)},
        {true, 0, Color4B(0, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        sprite->setOpacityModifyRGB(c.modify);
        sprite->setOpacity(c.opacity);
        EXPECT_EQ(sprite->getDisplayedColor(), c.shown) << c.modify << " " << int(c.opacity);
    }

    sprite->setBlendFunc({BlendFunc::SRC_ALPHA, BlendFunc::ONE});
    // Blend functions compare by their two factors, so a pair written out by hand equals the named
    // constant.
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
    ASSERT_TRUE(sprite->setPicture(picture("other.png", 3, 3)));
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE) << "kept across pictures";
    EXPECT_TRUE(sprite->isOpacityModifyRGB());
}

// The game's silhouette: a picture read into memory, painted white where it is not
// transparent, made into a texture and shown as an additive glow.
TEST_F(SpriteTest, RecolouredImageBecomesASpriteThroughATexture) {
    RefPtr<Image> source(Image::createFilled(4, 3, Color4B(0, 0, 0, 0)));
    source->setPixel(1, 1, Color4B(90, 40, 10, 255));
    source->setPixel(2, 1, Color4B(90, 40, 10, 100));
    // Saving and loading again shows that partial alpha, here 100, survives the PNG file.
    RefPtr<Image> image(Image::createWithFile(save("hero.png", *source)));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->hasAlpha());
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            const Color4B p = image->getPixel(x, y);
            // The alpha is kept, so soft edges stay soft. Fully transparent pixels are skipped and
            // stay transparent black, which the check at (0.5, 0.5) expects.
            if (p.a != 0) image->setPixel(x, y, Color4B(255, 255, 255, p.a));
        }
    }
    // No key is passed for this texture, and so the sprite's picture name is empty.
    Sprite* fill = Sprite::createWithTexture(Texture2D::createWithImage(image.get()));
    ASSERT_NE(fill, nullptr);
    fill->setBlendFunc({BlendFunc::SRC_ALPHA, BlendFunc::ONE});
    fill->setOpacityModifyRGB(true);
    // Opacity 0 with colour modification makes the displayed colour fully clear, while the
    // texture's pixels can still be read unchanged.
    fill->setOpacity(0);

    EXPECT_EQ(fill->getContentSize(), Size(4, 3));
    EXPECT_EQ(fill->getPictureName(), "");
    // Pixel (1, 1) from the top is at (1.5, 1.5) from the bottom of a 3-high sprite.
    EXPECT_EQ(fill->getPixelAtPoint(Vec2(1.5f, 1.5f)), kWhite);
    EXPECT_EQ(fill->getPixelAtPoint(Vec2(2.5f, 1.5f)), Color4B(255, 255, 255, 100));
    EXPECT_EQ(fill->getPixelAtPoint(Vec2(0.5f, 0.5f)), kClear);
    EXPECT_EQ(fill->getDisplayedColor(), kClear);
    // Later edits of the image do not reach the texture.
    image->setPixel(1, 1, kRed);
    EXPECT_EQ(fill->getPixelAtPoint(Vec2(1.5f, 1.5f)), kWhite);
}

// A sprite keeps its texture even when the cache lets go of it.
TEST_F(SpriteTest, HoldsItsTextureWhenTheCacheDropsIt) {
    RefPtr<Sprite> sprite(Sprite::create(picture("kept.png", 3, 2, kGreen)));
    TextureCache::getInstance()->removeAllTextures();
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getPixelAtPoint(Vec2(1, 1)), kGreen);
    // Taking the texture away also clears the name, so the sprite does not go on naming a picture
    // it no longer has.
    sprite->setTexture(nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getPictureName(), "");
}

}  // namespace
}  // namespace zorvi::testing
