/*
 * Checks how a picture is cut into nine slices and how these are laid out for a content size. The
 * three tests share one helper that proves the slices tile both the source and the content, and
 * add the exact values of their own case. Source rectangles count rows from the top of the
 * picture, destination rectangles from the bottom of the node, so the rows run in opposite
 * directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SpriteFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Scale9Sprite.h"

namespace zorvi::testing {
namespace {

using Slices = std::array<Scale9Sprite::Slice, 9>;

// Sizes of zero pass, since a cap or the centre may be empty. Negative ones must not: a width of
// -5 followed by one that is 5 too large would still give the right sum.
bool finite(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

// The slices must tile both the source rectangle and the content, row by row, whatever the
// caps: no gaps, no overlaps, nothing negative or NaN.
void expectTiles(const Scale9Sprite& s) {
    const Slices& slices = s.getSlices();
    const Rect& rect = s.getRect();
    const Size& size = s.getContentSize();
    for (int row = 0; row < 3; ++row) {
        float srcX = rect.origin.x;
        float dstX = 0;
        for (int col = 0; col < 3; ++col) {
            // The array holds the top row first, each row from left to right.
            const auto& slice = slices[static_cast<std::size_t>(row * 3 + col)];
            SCOPED_TRACE(::testing::Message() << "slice " << row * 3 + col);
            // A failed assertion here leaves only this helper; the calling test goes on with its
            // own checks.
            ASSERT_TRUE(finite(slice.source));
            ASSERT_TRUE(finite(slice.dest));
            // Every slice has to start where the one before it ended. The total alone would miss a
            // gap and an overlap that cancel out.
            EXPECT_FLOAT_EQ(slice.source.origin.x, srcX);
            EXPECT_FLOAT_EQ(slice.dest.origin.x, dstX);
            srcX += slice.source.size.width;
            dstX += slice.dest.size.width;
        }
        EXPECT_FLOAT_EQ(srcX, rect.getMaxX());
        EXPECT_NEAR(dstX, size.width, 1e-3);
    }
    // Rows: down the picture from its top, down the node from its top.
    float srcY = rect.origin.y;
    float dstTop = size.height;
    for (int row = 0; row < 3; ++row) {
        const auto& slice = slices[static_cast<std::size_t>(row * 3)];
        EXPECT_FLOAT_EQ(slice.source.origin.y, srcY);
        EXPECT_NEAR(slice.dest.getMaxY(), dstTop, 1e-3);
        srcY += slice.source.size.height;
        dstTop -= slice.dest.size.height;
    }
    EXPECT_FLOAT_EQ(srcY, rect.getMaxY());
    // The tolerance is absolute because the running subtraction ends near 0, where a comparison
    // relative to the value would allow almost no rounding.
    EXPECT_NEAR(dstTop, 0, 1e-3);
}

TEST_F(SpriteTest, NineSlicesStretchTheCentreAndKeepTheCaps) {
    const std::string file = picture("frame.png", 30, 30);
    // Caps keep their size and the centre takes the rest: with caps of 10 on both sides, content
    // 100 wide leaves 80. In the row without a top cap the bottom cap is 30 - 20 = 10 high, so the
    // centre starts at y 10 and is 50 high. Content too small for the caps shrinks them: 10 x 4
    // gives caps 5 wide and 2 high around an empty centre.
    const struct {
        const char* what;
        Rect rect, insets;
        Size content;
        Rect centreSource, centreDest;
    } cases[] = {
        {"ordinary caps", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10), Size(100, 60),
         Rect(10, 10, 10, 10), Rect(10, 10, 80, 40)},
        {"no side caps", Rect(0, 0, 30, 30), Rect(0, 10, 30, 10), Size(100, 60),
         Rect(0, 10, 30, 10), Rect(0, 10, 100, 40)},
        {"no top cap", Rect(0, 0, 30, 30), Rect(10, 0, 10, 20), Size(100, 60),
         Rect(10, 0, 10, 20), Rect(10, 10, 80, 50)},
        {"insets are the whole rectangle", Rect(0, 0, 30, 2), Rect(0, 0, 30, 2), Size(30, 560),
         Rect(0, 0, 30, 2), Rect(0, 0, 30, 560)},
        {"a zero-width centre", Rect(0, 0, 30, 30), Rect(15, 10, 0, 10), Size(100, 60),
         Rect(15, 10, 0, 10), Rect(15, 10, 70, 40)},
        {"default: middle thirds", Rect(0, 0, 30, 30), Rect(), Size(90, 90),
         Rect(10, 10, 10, 10), Rect(10, 10, 70, 70)},
        {"content shorter than the caps", Rect(0, 0, 30, 30), Rect(10, 10, 10, 10), Size(10, 4),
         Rect(10, 10, 10, 10), Rect(5, 2, 0, 0)},
        {"no size at all", Rect(0, 0, 30, 2), Rect(0, 0, 30, 2), Size(0, 0),
         Rect(0, 0, 30, 2), Rect(0, 0, 0, 0)},
        {"a part of the picture", Rect(5, 5, 20, 20), Rect(5, 5, 10, 10), Size(40, 40),
         Rect(10, 10, 10, 10), Rect(5, 5, 30, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scale9Sprite* s = Scale9Sprite::create(file, c.rect, c.insets);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.rect.size) << "starts at the rectangle's size";
        s->setContentSize(c.content);
        EXPECT_EQ(s->getContentSize(), c.content);
        expectTiles(*s);
        const auto& centre = s->getSlices()[Scale9Sprite::CENTER];
        // Insets count from the rectangle's corner, not the picture's: insets at (5, 5) in a
        // rectangle at (5, 5) put the centre at pixel (10, 10).
        EXPECT_EQ(centre.source, c.centreSource);
        EXPECT_EQ(centre.dest, c.centreDest);
    }
}

// The game's popup body: a 564-px strip whose rectangle and insets are both the whole
// picture, stretched to the popup's height, under the factor 640 / 1080.
TEST_F(SpriteTest, PopupBodyStretchesAtWindowScale) {
    const std::string file = picture("popup_window_body.png", 564, 2);
    director()->setContentScaleFactor(640.0f / 1080);
    Scale9Sprite* body = Scale9Sprite::create(file, Rect(0, 0, 564, 2), Rect(0, 0, 564, 2));
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getOriginalSize().width, 951.75f);
    EXPECT_EQ(body->getPictureName(), file);
    // The preferred size has to become the content size, because that is what expectTiles reads.
    body->setPreferredSize(Size(951.75f, 945));
    expectTiles(*body);
    // Insets as large as the rectangle leave no caps, so the centre slice alone covers the whole
    // body.
    EXPECT_EQ(body->getSlices()[Scale9Sprite::CENTER].dest, Rect(0, 0, 951.75f, 945));
    EXPECT_EQ(body->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(SpriteTest, BadNineSliceInputIsLoggedAndCut) {
    const std::string file = picture("form.png", 30, 30);
    LogCapture logs;
    EXPECT_EQ(Scale9Sprite::create(path("absent.png"), Rect(), Rect()), nullptr);

    // An empty rectangle means the whole 30 x 30 picture. From (20, 25) only 10 columns and 5 rows
    // are left, so the 40 x 40 insets are cut to 10 x 5.
    Scale9Sprite* s = Scale9Sprite::create(file, Rect(), Rect(20, 25, 40, 40));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getCapInsets(), Rect(20, 25, 10, 5));
    EXPECT_TRUE(logs.contains("reach outside"));

    logs.clear();
    // Insets that are not numbers fall back to the middle thirds; the earlier insets are not kept.
    s->setCapInsets(Rect(0, 0, NAN, 4));
    EXPECT_EQ(s->getCapInsets(), Rect(10, 10, 10, 10));
    EXPECT_TRUE(logs.contains("not valid"));

    logs.clear();
    // A valid size other than the picture's own comes first, so that keeping the old size can be
    // told from going back to 30 x 30.
    s->setContentSize(Size(80, 80));
    for (const Size& bad : {Size(-1, 5), Size(NAN, 5), Size(5, INFINITY)}) {
        s->setContentSize(bad);
        EXPECT_EQ(s->getContentSize(), Size(80, 80));
    }
    EXPECT_TRUE(logs.contains("not valid"));
    expectTiles(*s);
}

}  // namespace
}  // namespace zorvi::testing
