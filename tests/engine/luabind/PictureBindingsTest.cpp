// Sprites, nine-slice frames and labels made by scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/luabind/LuaBindFixture.h"

namespace zorvi::testing {
namespace {

// Each test writes its own image files into a fresh temporary directory, and the script reaches
// them through the global `dir`. Most results are compared as text, with the script's values
// joined by spaces, so "60 40" is a width and a height.
class PictureBindingsTest : public LuaBindTest {
protected:
    void SetUp() override {
        LuaBindTest::SetUp();
        // mkdtemp replaces the X's in place, so this must be a writable array, and dir_ may copy
        // it only after the call has succeeded.
        char pattern[] = "/tmp/zorvi-luabind-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        setGlobal("scene", scene());
        // The script's `dir` ends in a slash, so `dir .. 'face.png'` names the same file that
        // picture() writes as dir_ + "/" + name.
        run("dir = '" + dir_ + "/'");
    }
    void TearDown() override {
        LuaBindTest::TearDown();
        // The cache is shared by the whole process; without this, textures loaded from this
        // directory would still be in it when the next test starts.
        TextureCache::getInstance()->removeAllTextures();
        // With an error_code, remove_all reports failure through it instead of throwing, so a
        // failed cleanup cannot break the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    void picture(const std::string& name, int width, int height) const {
        RefPtr<Image> image(Image::createFilled(width, height, Color4B(200, 100, 50, 255)));
        // A failed ASSERT returns from this helper only; the calling test goes on and then fails
        // at its own checks as well.
        ASSERT_TRUE(image->saveToFile(dir_ + "/" + name));
    }

    std::string dir_;
};

TEST_F(PictureBindingsTest, SpritesShowPicturesByFileAndAreNilWhenOneIsMissing) {
    picture("face.png", 120, 80);
    picture("other.png", 30, 20);
    // Set before the sprite is made: at a factor of 2 the 120 x 80 pixel file gives a 60 x 40
    // content size, while texture rectangles stay in pixels.
    director()->setContentScaleFactor(2);
    run("s = Sprite.create(dir .. 'face.png') scene:addChild(s, 0, 3)");
    // A step gives code to run, expressions to read and their expected text. All steps share `s`,
    // so their order matters: the failed setPicture must leave 60 40 behind, then other.png gives
    // 30/2 x 20/2, and the 10 x 6 rectangle gives 5 x 3.
    runSteps({
        {"", "s:getContentSize()", "60 40"},  // pixels over the content scale factor
        {"", "s:getPicture() == dir .. 'face.png', s:getTextureRect()", "true 0 0 120 80"},
        {"", "Sprite.create(dir .. 'missing.png')", "nil"},
        {"", "s:setPicture(dir .. 'missing.png'), s:getContentSize()", "false 60 40"},
        {"", "s:setPicture(dir .. 'other.png'), s:getContentSize()", "true 15 10"},
        {"s:setTextureRect(2, 4, 10, 6)", "s:getContentSize()", "5 3"},
        {"s:setFlipX(true) s:setFlipY(1)", "s:isFlipX(), s:isFlipY()", "true true"},
        {"", "Sprite.create(dir .. 'face.png', 0, 0, 40, 20):getContentSize()", "20 10"},
        {"", "Sprite.create():getContentSize()", "0 0"},
        {"", "tostring(scene:getChildByTag(3)):match('^%a+')", "Sprite"},
    });
    EXPECT_TRUE(log_.contains("missing.png"));
}

TEST_F(PictureBindingsTest, NineSliceFramesStretchToTheirContentSize) {
    picture("frame.png", 30, 30);
    run("f = Scale9Sprite.create(dir .. 'frame.png', 10, 10, 10, 10) f:setContentSize(400, 120) "
        "scene:addChild(f, 0, 20)");
    // Stretching leaves the original size alone: it still reports the 30 x 30 file, not the 400 x
    // 120 frame.
    EXPECT_EQ(values("f:getOriginalSize()"), "30 30");
    EXPECT_EQ(values("f:getContentSize()"), "400 120");
    // The pattern is %w, not %a as for the other classes, because the name holds a digit: %a+
    // would stop at "Scale".
    EXPECT_EQ(values("tostring(scene:getChildByTag(20)):match('^%w+')"), "Scale9Sprite");
    EXPECT_EQ(values("Scale9Sprite.create(dir .. 'missing.png')"), "nil");
    run("f:setCapInsets(5, 5, 20, 20)");
}

TEST_F(PictureBindingsTest, LabelsTakeTextFontSizeBoxAndStroke) {
    run("l = Label.create('Hello', 'arial', 20) scene:addChild(l, 0, 3) "
        "boxed = Label.create('Hi', 'Helvetica', 24, 200, 50, 'center', 'bottom')");
    // The native pointer to the script's label, found by the tag given to addChild, lets later
    // checks read through C++ what the script has set.
    auto* label = dynamic_cast<Label*>(scene()->getChildByTag(3));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontSize(), 20);
    // The width depends on the font, so the test asks only that the text takes up some room.
    EXPECT_GT(label->getContentSize().width, 0);

    // The steps work on one label in turn, so the stroke must be enabled before the step that
    // disables it. `boxed` reports the 200 x 50 box it was created with, not the extent of its
    // short text.
    runSteps({
        {"l:setString('こんにちは')", "l:getString()", "こんにちは"},
        {"l:setFontSize(30) l:setFontName('Helvetica')", "l:getFontSize(), l:getFontName()", "30 Helvetica"},
        {"l:setDimensions(100, 0)", "l:getDimensions()", "100 0"},
        {"l:enableStroke(0, 0, 0, 2)", "l:isStrokeEnabled()", "true"},
        {"l:disableStroke()", "l:isStrokeEnabled()", "false"},
        {"l:setColor(1, 2, 3)", "l:getColor()", "1 2 3"},
        {"", "boxed:getContentSize()", "200 50"},
        {"", "tostring(scene:getChildByTag(3)):match('^%a+')", "Label"},
    });

    run("l:setTextColor(9, 8, 7, 6) l:setHorizontalAlignment('right') l:setVerticalAlignment('center')");
    // Four different values, so a swapped channel would show.
    EXPECT_EQ(label->getTextColor(), Color4B(9, 8, 7, 6));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::CENTER);
    // `boxed` was never added to the scene, so it has no tag to be found by and is fetched from
    // the script's global instead.
    auto* boxed = dynamic_cast<Label*>(static_cast<Ref*>(eval("boxed").toObject()));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::BOTTOM);

    // The alignment names are a fixed set: 'center' is accepted above, 'middle' is refused and
    // named in the error.
    EXPECT_NE(errorOf("l:setHorizontalAlignment('middle')").find("invalid option 'middle'"), std::string::npos);
    // The font size has no default, and neither has the fourth number of enableStroke below.
    EXPECT_NE(errorOf("Label.create('x', 'arial')").find("number expected, got no value"), std::string::npos);
    EXPECT_NE(errorOf("l:enableStroke(0, 0, 0)").find("number expected, got no value"), std::string::npos);
}

}  // namespace
}  // namespace zorvi::testing
