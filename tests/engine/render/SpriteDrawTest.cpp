// Sprites and colour layers read back from the frame: where they cover, how transforms move
// their pixels, how colour, opacity and blend functions mix, and which node ends on top.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderFixture.h"

namespace zorvi::testing {
namespace {

// Tests build a small scene, draw it and read pixels back by frame point, with y growing upwards.
// The quadrant picture has a different colour in each corner, so a turn, a mirror or swapped rows
// changes what quadrants() returns.
class SpriteDrawTest : public RenderFixture {
protected:
    // An 8 x 8 picture: red top-left, green top-right, blue bottom-left, white bottom-right.
    static Texture2D* quadrantTexture() {
        Image* image = Image::createFilled(8, 8, Color4B(0, 0, 0, 255));
        const Color3B colours[4] = {kRed, kGreen, kBlue, kWhite};
        for (int y = 0; y < 8; ++y) {
            // Integer division picks the quadrant, with image row 0 at the top: (5, 2) gives 0 * 2
            // + 1 = 1, green, and (1, 6) gives 1 * 2 + 0 = 2, blue.
            for (int x = 0; x < 8; ++x) image->setPixel(x, y, Color4B(colours[(y / 4) * 2 + x / 4], 255));
        }
        return Texture2D::createWithImage(image, "quadrants");
    }
    // The quadrant sprite as a 16 x 16 block centred on (32, 24).
    static Sprite* quadrantSprite() {
        Sprite* sprite = Sprite::createWithTexture(quadrantTexture());
        sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        sprite->setPosition(32, 24);
        // Doubles 8 pixels to 16, so the block spans x 24 to 40 and y 16 to 32 in the frame, ends
        // exclusive.
        sprite->setScale(2);
        return sprite;
    }
    // Colours of the block's quadrants: top-left, top-right, bottom-left, bottom-right.
    std::vector<Color3B> quadrants() const {
        // Each point lies 4 pixels from the centre on both axes, in the middle of its 8 x 8
        // quadrant and away from the edges. Frame y grows upwards, so 28 is the top row and 20 the
        // bottom one.
        return {rgbAt(28, 28), rgbAt(36, 28), rgbAt(28, 20), rgbAt(36, 20)};
    }
};

TEST_F(SpriteDrawTest, AnEmptyFrameIsBlackAndNullDrawsNothing) {
    draw(nullptr);
    EXPECT_EQ(frame_->getWidth(), width_);
    EXPECT_EQ(frame_->getHeight(), height_);
    EXPECT_EQ(mismatches(0, 0, width_, height_, kBlack), "");
    // The comparison above ignores alpha, so the frame's opacity is checked on its own.
    EXPECT_EQ(at(0, 0).a, 255);
}

TEST_F(SpriteDrawTest, ASpriteCoversExactlyItsRectangle) {
    struct Case {
        Vec2 position;
        Vec2 anchor;
        int x0, y0;  // expected bottom-left pixel of a 10 x 6 picture
    };
    // The expected corner is the position less the anchor's share of the size: (20, 20) less half
    // of 10 x 6 is (15, 17), and (30, 40) less all of it is (20, 34).
    const Case cases[] = {
        {{5, 7}, {0, 0}, 5, 7},
        {{20, 20}, {0.5f, 0.5f}, 15, 17},
        {{30, 40}, {1, 1}, 20, 34},
    };
    for (const Case& c : cases) {
        RefPtr<Sprite> sprite(Sprite::createWithTexture(plainTexture(10, 6, Color4B(kRed, 255))));
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        draw(sprite.get());
        SCOPED_TRACE("at " + std::to_string(c.x0) + "," + std::to_string(c.y0));
        // The two checks need each other: this one finds holes or wrong colours inside the
        // rectangle, and the ink box finds pixels that spill outside it.
        EXPECT_EQ(mismatches(c.x0, c.y0, c.x0 + 10, c.y0 + 6, kRed), "");
        EXPECT_EQ(inkBox(), std::to_string(c.x0) + " " + std::to_string(c.y0) + " " + std::to_string(c.x0 + 10) +
                                " " + std::to_string(c.y0 + 6));
    }
}

TEST_F(SpriteDrawTest, ALayerColorFillsItsRectangleAndAPlainSpriteItsColour) {
    RefPtr<Node> root(Node::create());
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 20, 10);
    layer->setPosition(4, 6);
    root->addChild(layer);
    root->addChild(plainRect(Rect(40, 30, 8, 8), kGreen));
    draw(root.get());
    EXPECT_EQ(mismatches(4, 6, 24, 16, kBlue), "");
    EXPECT_EQ(mismatches(40, 30, 48, 38, kGreen), "");
    // These points lie one pixel outside the shapes. The layer covers x 4 to 23 and y 6 to 15, so
    // they are just left of it, just right and just above; the last is just right of the green
    // square, which ends at x 47.
    EXPECT_EQ(rgbAt(3, 6), kBlack);
    EXPECT_EQ(rgbAt(24, 15), kBlack);
    EXPECT_EQ(rgbAt(4, 16), kBlack);
    EXPECT_EQ(rgbAt(48, 30), kBlack);
}

TEST_F(SpriteDrawTest, TransformsMoveThePixelsWhereTheySay) {
    struct Case {
        const char* name;
        float rotation;
        bool flipX, flipY;
        std::vector<Color3B> expected;  // top-left, top-right, bottom-left, bottom-right
    };
    // A flip in x swaps the two columns, so red, green on top becomes green, red; a flip in y
    // swaps the two rows.
    const Case cases[] = {
        {"upright", 0, false, false, {kRed, kGreen, kBlue, kWhite}},
        // Clockwise: the top-left quadrant goes to the top-right.
        {"rotated 90", 90, false, false, {kBlue, kRed, kWhite, kGreen}},
        {"flipped x", 0, true, false, {kGreen, kRed, kWhite, kBlue}},
        {"flipped y", 0, false, true, {kBlue, kWhite, kRed, kGreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> sprite(quadrantSprite());
        sprite->setRotation(c.rotation);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        draw(sprite.get());
        EXPECT_EQ(quadrants(), c.expected);
        // The block is square and turns or flips about its centre, so its outline is the same in
        // all four cases and the quadrant colours alone tell them apart.
        EXPECT_EQ(inkBox(), "24 16 40 32");
    }
}

TEST_F(SpriteDrawTest, TurnedPicturesAreDrawnWholeWithoutSeams) {
    // A half-transparent picture turned a quarter is drawn as two triangles: their shared
    // edge must be neither blended twice nor left out.
    RefPtr<Sprite> sprite(Sprite::createWithTexture(plainTexture(16, 16, Color4B(kWhite, 255))));
    sprite->setPosition(32, 24);
    sprite->setRotation(90);
    // Partial opacity is what makes an overlap visible: at 255, white blended twice would look the
    // same as white blended once.
    sprite->setOpacity(128);
    draw(sprite.get());
    EXPECT_EQ(inkBox(), "24 16 40 32");
    // Compares the block with its own centre pixel instead of a computed colour, so rounding in
    // the blend does not matter. A seam or a doubled edge would still differ from the rest.
    EXPECT_EQ(mismatches(24, 16, 40, 32, rgbAt(32, 24)), "");

    // At 45 degrees it covers a diamond around its centre.
    sprite->setRotation(45);
    sprite->setOpacity(255);
    draw(sprite.get());
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // A dark frame gives "none", which yields no numbers, so the count of 4 stops the test before
    // it uses a box that was never read.
    ASSERT_EQ(sscanf(inkBox().c_str(), "%d %d %d %d", &x0, &y0, &x1, &y1), 4);
    // The diagonal of a 16 pixel square is 16 * 1.4142, about 22.6; the tolerance of 2 allows for
    // how the slanted edges fall on whole pixels.
    EXPECT_NEAR(x1 - x0, 16 * 1.4142, 2);
    EXPECT_NEAR(y1 - y0, 16 * 1.4142, 2);
    EXPECT_EQ(rgbAt(32, 24), kWhite);
    // The corner of the bounding box lies outside the diamond and must stay black, while the point
    // just above the lowest tip, in the centre column, is inside it. An upright square would fail
    // the first of these.
    EXPECT_EQ(rgbAt(x0, y0), kBlack);
    EXPECT_EQ(rgbAt(32, y0 + 1), kWhite);
}

TEST_F(SpriteDrawTest, ScaleAndContentScaleFactorSetTheCoveredRectangle) {
    RefPtr<Texture2D> texture(plainTexture(20, 12, Color4B(kRed, 255)));
    RefPtr<Sprite> scaled(Sprite::createWithTexture(texture.get()));
    scaled->setAnchorPoint(Vec2());
    scaled->setPosition(2, 3);
    // 20 * 2 = 40 wide and 12 * 0.5 = 6 high, which from (2, 3) ends at (42, 9).
    scaled->setScaleX(2);
    scaled->setScaleY(0.5f);
    draw(scaled.get());
    EXPECT_EQ(inkBox(), "2 3 42 9");

    // With a factor of 2 the same 20 x 12 pixels count as 10 x 6 points, so the box ends at (12,
    // 9). The second sprite is created after the change, so its size is taken under the new
    // factor.
    director()->setContentScaleFactor(2);
    RefPtr<Sprite> halved(Sprite::createWithTexture(texture.get()));
    halved->setAnchorPoint(Vec2());
    halved->setPosition(2, 3);
    draw(halved.get());
    EXPECT_EQ(inkBox(), "2 3 12 9");
    EXPECT_EQ(mismatches(2, 3, 12, 9, kRed), "");
}

TEST_F(SpriteDrawTest, TintAndOpacityBlendByTheFormula) {
    // A white picture tinted (200, 100, 50) at opacity 128 gives tint * 128/255 over black.
    RefPtr<Sprite> alone(Sprite::createWithTexture(plainTexture(8, 8, Color4B(255, 255, 255, 255))));
    alone->setPosition(32, 24);
    alone->setColor(Color3B(200, 100, 50));
    alone->setOpacity(128);
    draw(alone.get());
    EXPECT_NEAR(rgbAt(32, 24).r, 200 * 128 / 255.0, 1);
    EXPECT_NEAR(rgbAt(32, 24).g, 100 * 128 / 255.0, 1);
    EXPECT_NEAR(rgbAt(32, 24).b, 50 * 128 / 255.0, 1);

    // Over a grey background (100, 150, 200) it adds background * 127/255. SDL blends in
    // 8-bit steps that divide by 256 rather than 255, so within 2 here.
    RefPtr<Node> root(Node::create());
    root->addChild(LayerColor::create(Color4B(100, 150, 200, 255), width_, height_));
    Sprite* sprite = Sprite::createWithTexture(plainTexture(8, 8, Color4B(255, 255, 255, 255)));
    sprite->setPosition(32, 24);
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    root->addChild(sprite);
    draw(root.get());
    const Color3B got = rgbAt(32, 24);
    // Red, for example, is (200 * 128 + 100 * 127) / 255, about 150.2; green and blue come to
    // about 124.9 and 124.7.
    const auto expect = [](int tint, int below) { return (tint * 128 + below * 127) / 255.0; };
    EXPECT_NEAR(got.r, expect(200, 100), 2);
    EXPECT_NEAR(got.g, expect(100, 150), 2);
    EXPECT_NEAR(got.b, expect(50, 200), 2);
    // The picture's own alpha multiplies too: half-transparent pixels at full opacity.
    sprite->setOpacity(255);
    // Tint and opacity go back to neutral so that the picture's alpha is the one thing left to
    // blend. Its black adds nothing, which leaves 127/255 of the background: green 150 becomes
    // about 74.7.
    sprite->setColor(kWhite);
    sprite->setTexture(plainTexture(8, 8, Color4B(0, 0, 0, 128)));
    draw(root.get());
    EXPECT_NEAR(rgbAt(32, 24).g, 150 * 127 / 255.0, 2);
}

TEST_F(SpriteDrawTest, BlendFunctionsMapToTheirModes) {
    struct Case {
        const char* name;
        BlendFunc blend;
        Color3B expected;  // a (200, 100, 0) picture at alpha 128 over (50, 100, 200)
        bool logged;
    };
    // Red shows the arithmetic: alpha gives (200 * 128 + 50 * 127) / 255, about 125; additive
    // gives 50 + 200 * 128 / 255, about 150; copy ignores alpha and gives 200; multiply gives 200
    // * 50 / 255, about 39. The last pair is expected to look like the first and to be logged.
    const Case cases[] = {
        {"alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, {125, 100, 100}, false},
        {"additive", BlendFunc::ADDITIVE, {150, 150, 200}, false},
        {"copy", BlendFunc::DISABLE, {200, 100, 0}, false},
        {"multiply", {BlendFunc::DST_COLOR, BlendFunc::ZERO}, {39, 39, 0}, false},
        {"other pair", BlendFunc::ALPHA_PREMULTIPLIED, {125, 100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root(Node::create());
        root->addChild(LayerColor::create(Color4B(50, 100, 200, 255), width_, height_));
        Sprite* sprite = Sprite::createWithTexture(plainTexture(8, 8, Color4B(200, 100, 0, 128)));
        sprite->setPosition(32, 24);
        sprite->setBlendFunc(c.blend);
        root->addChild(sprite);
        LogCapture log;
        draw(root.get());
        // The second frame must look like the first and must not log again: the count below
        // expects one line after two draws.
        draw(root.get());
        const Color3B got = rgbAt(32, 24);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        std::size_t lines = 0;
        for (const std::string& line : log.lines()) lines += line.find("drawn as alpha blending") != std::string::npos;
        EXPECT_EQ(lines, c.logged ? 1u : 0u);
    }
}

TEST_F(SpriteDrawTest, ZOrderThenArrivalDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int redZ, greenZ;
        Color3B top;
    };
    // In the second case red arrives first and still wins, so z outranks arrival; arrival decides
    // between equal z, as in the first.
    const Case cases[] = {
        {"later arrival on top", 0, 0, kGreen},
        {"higher z on top", 1, 0, kRed},
        {"below the parent", -1, 0, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> root(Node::create());
        Sprite* red = Sprite::createWithTexture(plainTexture(8, 8, Color4B(kRed, 255)));
        Sprite* green = Sprite::createWithTexture(plainTexture(8, 8, Color4B(kGreen, 255)));
        red->setPosition(32, 24);
        green->setPosition(32, 24);
        root->addChild(red, c.redZ);
        root->addChild(green, c.greenZ);
        draw(root.get());
        EXPECT_EQ(rgbAt(32, 24), c.top);
    }
    // A child with z < 0 is drawn before its parent's own picture.
    RefPtr<Sprite> parent(Sprite::createWithTexture(plainTexture(8, 8, Color4B(kRed, 255))));
    parent->setPosition(32, 24);
    Sprite* under = Sprite::createWithTexture(plainTexture(8, 8, Color4B(kGreen, 255)));
    // Puts the child's bottom-left corner on the parent's, and both are 8 x 8, so the child covers
    // the parent exactly. Drawn in the wrong order, it would turn the pixel green.
    under->setAnchorPoint(Vec2());
    parent->addChild(under, -1);
    draw(parent.get());
    EXPECT_EQ(rgbAt(32, 24), kRed);
}

TEST_F(SpriteDrawTest, HiddenOrTransparentNodesDrawNothingOfThemselves) {
    RefPtr<Node> root(Node::create());
    Node* parent = Node::create();
    root->addChild(parent);
    Sprite* child = Sprite::createWithTexture(plainTexture(8, 8, Color4B(kRed, 255)));
    child->setPosition(32, 24);
    parent->addChild(child);

    parent->setVisible(false);
    // The child itself is still visible; hiding the parent takes the whole branch out of the
    // frame.
    draw(root.get());
    EXPECT_EQ(inkBox(), "none");

    // Opacity does not pass down unless the parent says so.
    parent->setVisible(true);
    parent->setOpacity(0);
    draw(root.get());
    EXPECT_EQ(rgbAt(32, 24), kRed);
    parent->setCascadeOpacityEnabled(true);
    draw(root.get());
    EXPECT_EQ(inkBox(), "none");

    // Opacity cascading is still on from the step above, so the parent has to be opaque again
    // before the child can show the cascaded colour. White multiplied by the parent's black comes
    // out black.
    parent->setOpacity(255);
    parent->setColor(Color3B(0, 0, 0));
    parent->setCascadeColorEnabled(true);
    child->setColor(kWhite);
    child->setTexture(plainTexture(8, 8, Color4B(255, 255, 255, 255)));
    draw(root.get());
    EXPECT_EQ(rgbAt(32, 24), kBlack);
}

TEST_F(SpriteDrawTest, BadFrameSizesAreRefusedWithAReason) {
    // A zero width, a negative height and a width far too large: each must return null and put a
    // reason in the string.
    for (const auto& size : std::vector<std::pair<int, int>>{{0, 10}, {10, -1}, {100000, 10}}) {
        std::string error;
        EXPECT_EQ(Renderer::createHeadless(size.first, size.second, &error), nullptr);
        EXPECT_NE(error.find("not drawable"), std::string::npos) << error;
    }
    // The error string is optional, so a refusal has to work without one to write to.
    EXPECT_EQ(Renderer::createHeadless(0, 0), nullptr);
}

}  // namespace
}  // namespace zorvi::testing
