/*
 * Checks how pictures are decoded, edited and saved by writing small files into a scratch folder
 * and comparing pixels. The files hold a computed pattern, so the expected bytes can be worked out
 * for any size and channel count. Failures are checked through a null or false result together
 * with the captured log, which has to name the picture. No test releases its images; the fixture
 * drains the autorelease pool afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PictureFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Image.h"

namespace zorvi {
namespace {

using ImageTest = testing::PictureTest;

TEST_F(ImageTest, PngLoadsEveryPixelInPlace) {
    writePng("rgba.png", 5, 3, 4);
    Image* image = Image::createWithFile(path("rgba.png"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 5);
    EXPECT_EQ(image->getHeight(), 3);
    EXPECT_EQ(image->getFilePath(), path("rgba.png"));
    // Four bytes per pixel, 60 in all. The check is fatal because the comparison below reads that
    // many bytes from the image.
    ASSERT_EQ(image->getDataLength(), 5u * 3u * 4u);
    // In this pattern the pixel at x = 4, y = 2 is red 4 * 40 = 160, green 2 * 50 = 100, blue 4 *
    // 7 + 2 * 13 = 54 and alpha 255 - 4 * 30 - 2 = 133.
    const auto expected = pattern(5, 3, 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image->getData()));
    // Row 0 is the top row of the file.
    EXPECT_EQ(image->getPixel(4, 2), Color4B(160, 100, 54, 133));

    // The same bytes from memory decode the same, with no file path.
    const std::string bytes = readBytes("rgba.png");
    Image* fromMemory = Image::createWithData(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), fromMemory->getData()));
    EXPECT_EQ(fromMemory->getFilePath(), "");
}

TEST_F(ImageTest, HasAlphaFollowsTheFileChannels) {
    struct Case {
        const char* name;
        int channels;  // 0 = JPEG
        bool hasAlpha;
    };
    const Case cases[] = {
        {"grey.png", 1, false}, {"grey_alpha.png", 2, true}, {"rgb.png", 3, false},
        {"rgba.png", 4, true},  {"photo.jpg", 0, false},
    };
    for (const Case& c : cases) {
        if (c.channels == 0) {
            writeJpeg(c.name, 8, 8);
        } else {
            writePng(c.name, 4, 4, c.channels);
        }
        Image* image = Image::createWithFile(path(c.name));
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->hasAlpha(), c.hasAlpha) << c.name;
        // Pictures without alpha read back opaque.
        if (!c.hasAlpha) {
            // The four-channel pattern would have alpha 162 at this spot, so 255 shows that the
            // loader fills in alpha that the file lacks.
            EXPECT_EQ(image->getPixel(3, 3).a, 255) << c.name;
        }
    }
}

TEST_F(ImageTest, EditedPixelsSurviveSaveAndReload) {
    writePng("in.png", 4, 4, 4);
    Image* image = Image::createWithFile(path("in.png"));
    ASSERT_NE(image, nullptr);
    // The silhouette recolouring: paint every visible pixel white.
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            const Color4B p = image->getPixel(x, y);
            // The lowest alpha in a 4 by 4 pattern is 162, so every pixel turns white here; the
            // transparent one is made by hand below.
            if (p.a != 0) {
                EXPECT_TRUE(image->setPixel(x, y, Color4B(255, 255, 255, p.a)));
            }
        }
    }
    // Colour under zero alpha must survive too. Premultiplying by alpha on the way out would turn
    // it into 0, 0, 0.
    EXPECT_TRUE(image->setPixel(1, 2, Color4B(1, 2, 3, 0)));
    ASSERT_TRUE(image->saveToFile(path("out.png")));
    // After a successful save nothing may remain under the target's name with ".part" added.
    EXPECT_FALSE(std::filesystem::exists(path("out.png.part")));

    Image* reloaded = Image::createWithFile(path("out.png"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->hasAlpha());
    ASSERT_EQ(reloaded->getDataLength(), image->getDataLength());
    EXPECT_TRUE(std::equal(image->getData(), image->getData() + image->getDataLength(),
                           reloaded->getData()));
    EXPECT_EQ(reloaded->getPixel(1, 2), Color4B(1, 2, 3, 0));
    EXPECT_EQ(reloaded->getPixel(0, 0), Color4B(255, 255, 255, 255));
}

TEST_F(ImageTest, PixelsOutsideThePictureAreNeitherReadNorWritten) {
    Image* image = Image::createFilled(2, 2, Color4B(9, 8, 7, 255));
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->hasAlpha());
    // The first four lie one step beyond each edge. The huge pair would overflow an int offset, so
    // the range has to be checked before an index is computed.
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {1 << 30, 1 << 30}};
    for (const auto& xy : outside) {
        EXPECT_EQ(image->getPixel(xy[0], xy[1]), Color4B(0, 0, 0, 0));
        EXPECT_FALSE(image->setPixel(xy[0], xy[1], Color4B(1, 1, 1, 1)));
    }
    // i % 2 and i / 2 visit all four pixels, to show that no refused write landed on a neighbour.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image->getPixel(i % 2, i / 2), Color4B(9, 8, 7, 255));
}

TEST_F(ImageTest, UnreadablePicturesGiveNullAndNameTheFile) {
    writePng("good.png", 4, 4, 4);
    const std::string png = readBytes("good.png");
    writeBytes("empty.png", "");
    writeBytes("garbage.png", "this is not a picture at all");
    // Half a file still has a valid PNG signature, so the failure comes later, in the decoding.
    writeBytes("truncated.png", png.substr(0, png.size() / 2));
    // Twenty bytes end inside the PNG header, after the width and before the height.
    writeBytes("png_named.jpg", png.substr(0, 20));
    std::filesystem::create_directory(path("folder.png"));

    for (const char* name :
         {"missing.png", "empty.png", "garbage.png", "truncated.png", "png_named.jpg",
          "folder.png"}) {
        // A new capture for each name, so a message about an earlier file cannot satisfy the
        // checks.
        LogCapture logs;
        EXPECT_EQ(Image::createWithFile(path(name)), nullptr) << name;
        EXPECT_TRUE(logs.contains("Image: cannot")) << name;
        EXPECT_TRUE(logs.contains(path(name))) << name;
    }
    LogCapture logs;
    // With no file, the third argument is the name that appears in the log.
    EXPECT_EQ(Image::createWithData(nullptr, 0, "downloaded"), nullptr);
    EXPECT_TRUE(logs.contains("[downloaded]"));
    EXPECT_EQ(Image::createFilled(0, 3, Color4B()), nullptr);
}

TEST_F(ImageTest, FailedSaveLeavesNoFile) {
    Image* image = Image::createFilled(2, 2, Color4B(1, 2, 3, 4));
    ASSERT_NE(image, nullptr);
    // One target fails because its folder does not exist, the other because of its extension.
    for (const std::string& target : {path("no/such/folder/out.png"), path("out.bmp")}) {
        LogCapture logs;
        EXPECT_FALSE(image->saveToFile(target)) << target;
        EXPECT_TRUE(logs.contains("Image: cannot save") || logs.contains("Image: cannot write"))
            << target;
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    }
    // A JPEG keeps the size and drops alpha.
    ASSERT_TRUE(image->saveToFile(path("out.JPG")));
    Image* jpeg = Image::createWithFile(path("out.JPG"));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_FALSE(jpeg->hasAlpha());
    EXPECT_EQ(jpeg->getWidth(), 2);
}

TEST_F(ImageTest, RelativeNamesGoThroughThePathResolver) {
    writePng("btn.png", 3, 2, 4);
    Image::setPathResolver([this](const std::string& name) { return path(name); });
    Image* image = Image::createWithFile("btn.png");
    ASSERT_NE(image, nullptr);
    // The image reports the resolved path, not the short name it was asked for.
    EXPECT_EQ(image->getFilePath(), path("btn.png"));

    LogCapture logs;
    EXPECT_EQ(Image::createWithFile("gone.png"), nullptr);
    EXPECT_TRUE(logs.contains("[gone.png] -> [" + path("gone.png") + "]"));
}

}  // namespace
}  // namespace zorvi
