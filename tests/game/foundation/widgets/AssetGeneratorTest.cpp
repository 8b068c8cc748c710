// The placeholder pictures: every manifest picture is in the build's asset folder at its
// size, bad manifest lines are named, and a picture shows its colour and its name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Image.h"
#include "tools/assets/PlaceholderPictures.h"

using namespace zorvi;
using zorvi::assets::PictureEntry;

namespace widgets_test {
namespace {

// Tests the placeholder pictures from both ends: the manifest that lists them and the image files
// made from it. parsePictureManifest turns text into entries and errors, and the tests look at
// both lists, since a bad line must be reported without losing the good ones. Pictures are then
// loaded through Image and compared with their entry, first those in the asset folder and then
// some freshly written to a temporary folder. The tests that load images drain the autorelease
// pool themselves at the end.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AssetGeneratorTest, EveryManifestPictureIsInTheAssetFolderAtItsSize) {
    const std::string manifest = std::string(ZORVI_SOURCE_DIR) + "/content/pictures.tsv";
    std::vector<PictureEntry> entries;
    std::vector<std::string> errors;
    // The message is built only when the check fails, and the list is tested for being empty
    // before its front is read.
    ASSERT_TRUE(assets::parsePictureManifest(readFile(manifest), manifest, entries, errors))
        << (errors.empty() ? "" : errors.front());
    // With no entries the loop below would pass without having looked at a single picture.
    ASSERT_FALSE(entries.empty());
    for (const PictureEntry& entry : entries) {
        SCOPED_TRACE(entry.path);
        // The path is joined without a separator, so the asset folder must end in a slash;
        // manifest paths cannot bring one, as absolute paths are refused.
        RefPtr<Image> image(Image::createWithFile(std::string(ZORVI_TEST_ASSET_DIR) + entry.path));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), entry.width);
        EXPECT_EQ(image->getHeight(), entry.height);
    }
    AutoreleasePool::getInstance()->drain();
}

TEST(AssetGeneratorTest, BadManifestLinesAreNamed) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Fields are parted by tabs, so the row with spaces counts as a single field. 0 and 4097 lie
    // just outside the allowed sizes, and 1e2 fails because a size must be written in plain
    // digits.
    const std::vector<Case> cases = {
        {"a.png\t10", "expected path, width and height"},
        {"a.png 10 10", "expected path, width and height"},
        {"/etc/a.png\t10\t10", "absolute path"},
        {"../a.png\t10\t10", "bad folder"},
        {"x//a.png\t10\t10", "bad folder"},
        {"a.gif\t10\t10", "not a .png, .jpg or .jpeg"},
        {"a.png\t0\t10", "whole numbers from 1 to 4096"},
        {"a.png\t10\t4097", "whole numbers from 1 to 4096"},
        {"a.png\t1e2\t10", "whole numbers from 1 to 4096"},
        {"a.png\t-5\t10", "whole numbers from 1 to 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<PictureEntry> entries;
        std::vector<std::string> errors;
        // The bad line comes fourth, after a comment, an empty line and a good entry. The expected
        // "m.tsv:4: " therefore also shows that skipped lines are counted.
        const std::string text = std::string("# comment\n\nok.png\t4\t4\n") + c.line + "\n";
        EXPECT_FALSE(assets::parsePictureManifest(text, "m.tsv", entries, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("m.tsv:4: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // One bad line makes the whole call return false, but the good entry read before it stays
        // in the list.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].path, "ok.png");
    }
    std::vector<PictureEntry> entries;
    std::vector<std::string> errors;
    EXPECT_FALSE(assets::parsePictureManifest("a.png\t1\t1\r\na.png\t2\t2\n", "m.tsv", entries, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "m.tsv:2: listed twice: a.png");
}

// Written pictures: PNG and JPEG at their sizes, inside language folders where named so,
// the flat colour at the corners and dark text in the middle.
TEST(AssetGeneratorTest, WrittenPicturesShowTheirColourAndName) {
    // mkdtemp overwrites the X's with the name it chose, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/zorvi-assets-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string out = pattern;
    const std::vector<PictureEntry> entries = {
        {"Common/wide_button.png", 300, 80, 1},
        {"en/hd/Album/still_\xE6\x84\x9B.jpg", 200, 120, 2},  // a non-ASCII name
        {"Numbers/num_number_7.png", 28, 40, 3},
        {"tiny/\xE6\x84.png", 3, 3, 4},  // a name whose last character is cut short
    };
    std::vector<std::string> errors;
    // The temporary folder starts empty, so the writer has to create the nested folders of each
    // path itself.
    ASSERT_TRUE(assets::writePlaceholders(entries, out, errors)) << errors.front();
    for (const PictureEntry& entry : entries) {
        SCOPED_TRACE(entry.path);
        RefPtr<Image> image(Image::createWithFile(out + "/" + entry.path));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), entry.width);
        EXPECT_EQ(image->getHeight(), entry.height);
        // The 3 by 3 picture has no room for readable text; it is there for its broken name, so
        // its size is enough.
        if (entry.width < 20) continue;
        const Color4B flat = assets::placeholderColor(entry.path);
        // The text sits in the middle, which leaves the corner pixel with the plain background
        // colour.
        const Color4B corner = image->getPixel(0, 0);
        EXPECT_NEAR(corner.r, flat.r, 3);  // JPEG rounds a little
        EXPECT_NEAR(corner.g, flat.g, 3);
        EXPECT_NEAR(corner.b, flat.b, 3);
        int dark = 0;
        for (int y = 0; y < entry.height; ++y) {
            for (int x = 0; x < entry.width; ++x) {
                const Color4B p = image->getPixel(x, y);
                // The channels are added as ints, so the sum can reach 765 without wrapping. A
                // pixel of 40, 40, 40 sums to 120 and counts as dark; one of 60, 60, 60 sums to
                // 180 and does not.
                dark += p.r + p.g + p.b < 150;
            }
        }
        EXPECT_GT(dark, 10) << "no text drawn";
    }
    AutoreleasePool::getInstance()->drain();
    std::error_code ignored;
    // Passing an error code keeps a failed removal from throwing and failing the test.
    std::filesystem::remove_all(out, ignored);
}

}  // namespace
}  // namespace widgets_test
