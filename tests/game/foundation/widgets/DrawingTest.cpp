// Digit rows, one-colour silhouettes and their pulse, the debug text button and scroll panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Image.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "foundation/DrawUtils.h"
#include "foundation/NumberCreater.h"
#include "tests/game/foundation/widgets/WidgetsFixture.h"

using namespace zorvi;

namespace widgets_test {
namespace {

using DrawingTest = WidgetsFixture;

// Names are listed in child order, which for these rows is also the order from left to right, so
// one comparison covers both the digits and their sequence.
std::vector<std::string> picturesOf(const Node* row) {
    std::vector<std::string> out;
    for (Node* child : row->getChildren()) out.push_back(child->getPictureName());
    return out;
}

std::string digit(int d) { return "Numbers/num_number_" + std::to_string(d) + ".png"; }

// Two digits are the most a row shows. From 100 on it stays at 99 with a plus sign, and a negative
// count shows 0.
TEST_F(DrawingTest, CountRows) {
    const std::string plus = "Numbers/num_over_plus.png";
    struct Case {
        int n;
        std::vector<std::string> pictures;
    };
    const std::vector<Case> cases = {
        {0, {digit(0)}},
        {9, {digit(9)}},
        {10, {digit(1), digit(0)}},
        {99, {digit(9), digit(9)}},
        {100, {digit(9), digit(9), plus}},
        {5000, {digit(9), digit(9), plus}},
        {-3, {digit(0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The creator is a temporary that is gone after this statement, so the row must not need
        // it any longer.
        Layer* row = NumberCreater().createNum(c.n, false);
        ASSERT_EQ(picturesOf(row), c.pictures);
        // Left to right from 0, each 28 wide, centred on its own half; the row as wide as all.
        float x = 0;
        for (Node* picture : row->getChildren()) {
            // Pictures are placed by their centre: in a row of three they sit at x = 14, 42 and
            // 70, and the row is 84 wide. The plus sign takes the same 28 as a digit.
            EXPECT_EQ(picture->getPosition(), Vec2(x + 14, 20));
            // Without flashing a picture has no silhouette child.
            EXPECT_EQ(picture->getChildrenCount(), 0u);
            x += 28;
        }
        EXPECT_EQ(row->getContentSize(), Size(x, 40));
    }
}

TEST_F(DrawingTest, FlashingCountRowGivesEachPictureOneSilhouette) {
    // 100 gives two digits and the plus sign, so the sign is checked for its silhouette too.
    Layer* row = NumberCreater().createNum(100, true);
    ASSERT_EQ(row->getChildrenCount(), 3u);
    for (Node* picture : row->getChildren()) {
        ASSERT_EQ(picture->getChildrenCount(), 1u);
        auto* flash = dynamic_cast<Sprite*>(picture->getChildren().front());
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->getBlendFunc(), BlendFunc::ADDITIVE);
        // The position is in the picture's own coordinates, and (14, 20) is the centre of its 28
        // by 40.
        EXPECT_EQ(flash->getPosition(), Vec2(14, 20));
        EXPECT_EQ(flash->getZOrder(), 0);
        EXPECT_EQ(flash->getChildrenCount(), 0u);
    }
}

TEST_F(DrawingTest, ClockRows) {
    const std::string colon = "Numbers/time_colon.png", hyphen = "Numbers/time_hyphen.png";
    auto t = [](int d) { return "Numbers/time_number_" + std::to_string(d) + ".png"; };
    struct Case {
        int a, b;
        std::vector<std::string> pictures;
        float width;
    };
    // Hyphens appear only when both numbers are 0. With 0 and 5 all four digits are shown, padded
    // with zeros. The width is always four digits of 24 and a colon of 12, which makes 108.
    const std::vector<Case> cases = {
        {0, 0, {hyphen, hyphen, colon, hyphen, hyphen}, 24 * 4 + 12},
        {0, 5, {t(0), t(0), colon, t(0), t(5)}, 24 * 4 + 12},
        {12, 34, {t(1), t(2), colon, t(3), t(4)}, 24 * 4 + 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ":" + std::to_string(c.b));
        Layer* row = NumberCreater().createTime(c.a, c.b);
        EXPECT_EQ(picturesOf(row), c.pictures);
        EXPECT_EQ(row->getContentSize(), Size(c.width, 36));
    }
}

// A picture of four pixels in a row: opaque red, half-transparent green, fully transparent
// blue, opaque white.
class FillTest : public DrawingTest {
protected:
    std::string writePicture(const std::string& name) {
        const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255};
        Image* image = Image::createWithRawData(rgba, 4, 1, true);
        // The ending of the name decides the format, and with it whether the alpha values survive:
        // the .jpg file loses them.
        const std::string path = tempDir() + name;
        EXPECT_TRUE(image->saveToFile(path));
        return path;
    }
    // This reads the texture itself, so no drawing is needed. Row 0 is enough because the pictures
    // are one pixel high.
    static std::vector<Color4B> pixelsOf(Sprite* sprite) {
        std::vector<Color4B> out;
        for (int x = 0; x < sprite->getTexture()->getPixelsWide(); ++x) {
            out.push_back(sprite->getTexture()->getPixel(x, 0));
        }
        return out;
    }
};

TEST_F(FillTest, SilhouettePaintsTheVisiblePixels) {
    const Color3B paint(10, 20, 30);
    const Color4B same(10, 20, 30, 255);
    struct Case {
        const char* name;
        const char* file;
        // -1 marks the cases that call the form without an alpha argument.
        int alpha;
        std::vector<Color4B> pixels;
    };
    // A pixel with alpha 0 is left exactly as it was, so the blue one keeps its colour. The
    // half-transparent green one is painted and keeps its 128, unless an alpha is given, which
    // then replaces it with 100.
    const std::vector<Case> cases = {
        // A JPEG has no alpha channel: the whole rectangle is painted.
        {"without alpha channel", "fill.jpg", -1, {same, same, same, same}},
        {"keeping each alpha", "fill.png", -1,
         {same, Color4B(10, 20, 30, 128), Color4B(0, 0, 255, 0), same}},
        {"with a given alpha", "fill.png", 100,
         {Color4B(10, 20, 30, 100), Color4B(10, 20, 30, 100), Color4B(0, 0, 255, 0),
          Color4B(10, 20, 30, 100)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writePicture(c.file);
        // Clearing comes after the file is written, so the line looked for below can come only
        // from createFillSprite.
        log_.clear();
        Sprite* sprite = c.alpha == -1 ? createFillSprite(path, paint) : createFillSprite(path, paint, c.alpha);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(pixelsOf(sprite), c.pixels);
        EXPECT_EQ(sprite->getContentSize(), Size(4, 1));
        EXPECT_NE(sprite->getPictureName(), path);  // never mistaken for the picture itself
        const std::string line = "*** filename[" + path + "]: m_pixcelW = 4, m_pixcelH = 1, [4] hasAlpha=" +
                                 (std::string(c.file) == "fill.jpg" ? "0" : "1");
        EXPECT_TRUE(log_.contains(line)) << line;
    }
}

// Both forms return null and not an empty sprite, so a caller has to test the result before adding
// it to a node.
TEST_F(FillTest, MissingPictureGivesNoSilhouette) {
    EXPECT_EQ(createFillSprite(tempDir() + "none.png", Color3B::WHITE), nullptr);
    EXPECT_EQ(createFillSpriteWithFlashing(tempDir() + "none.png", Color3B::WHITE), nullptr);
}

// The pulse: up to 192 in 0.4 s, held 0.2 s, down to 0 in 0.4 s, again.
TEST_F(FillTest, FlashingSilhouettePulsesOncePerSecond) {
    Sprite* flash = createFillSpriteWithFlashing(writePicture("fill.png"), Color3B::WHITE);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_TRUE(flash->isOpacityModifyRGB());
    // The silhouette starts out invisible, so it does not flash up before the first frame.
    EXPECT_EQ(flash->getOpacity(), 0);
    // The pulse advances with the scene's frames, so the sprite has to be attached before they are
    // run.
    scene()->addChild(flash);
    // Each pair is a number of further frames and the opacity then. 12 frames are 0.2 s, half of
    // the rise, so 96 comes first and then 192, held for 12 frames. After 60 frames it is back at
    // 0, and the last two pairs walk through a second pulse.
    const std::vector<std::pair<int, int>> opacityAfterFrames = {
        {12, 96}, {12, 192}, {12, 192}, {12, 96}, {12, 0}, {24, 192}, {36, 0},
    };
    for (const auto& [count, opacity] : opacityAfterFrames) {
        frames(count);
        EXPECT_NEAR(flash->getOpacity(), opacity, 1) << "after " << count << " more frames";
    }
    // The pulse works on opacity alone and leaves the size as it was.
    EXPECT_NEAR(flash->getScale(), 1.0f, 1e-6f);
}

TEST_F(DrawingTest, TextButtonHasItsLabelAndPlaysTheOkSound) {
    int taps = 0;
    CustomMenu* button = createBtn("Reset", Size(200, 60), nullptr, [&taps](Ref*) { ++taps; });
    ASSERT_NE(button, nullptr);
    // Only the menu is added to the scene, so the button itself needs this reference for the rest
    // of the test.
    RefPtr<CustomMenu> hold(button);
    Label* label = nullptr;
    // The label is looked for by type, since the item's children also include whatever forms its
    // background.
    for (Node* child : button->getItem()->getChildren()) {
        if (auto* l = dynamic_cast<Label*>(child)) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Reset");
    EXPECT_EQ(label->getColor(), Color3B::BLACK);
    // This is the centre of the 200 by 60 button.
    EXPECT_EQ(label->getPosition(), Vec2(100, 30));
    button->setPosition(320, 568);
    scene()->addChild(button->getMenu());
    tap(Vec2(320, 568));
    EXPECT_EQ(taps, 1);
    // No sound flag is passed to createBtn; it turns the sound on by itself.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"Sound/se_ok.mp3"});
}

TEST_F(DrawingTest, ScrollPanelShowsOneLabelPerLineFirstAtTheTop) {
    // With false as the last argument the given offset is not used and the panel opens at its
    // first line.
    LayerColor* panel = createScrollView(Size(300, 100), Color4B(0, 0, 0, 255), "one\ntwo\nthree", 20,
                                         Color3B(1, 2, 3), Vec2(), false);
    // The scroll view is found by its tag, 100, and the cast gives null if another kind of node
    // carries it.
    auto* view = dynamic_cast<ScrollView*>(panel->getChildByTag(100));
    ASSERT_NE(view, nullptr);
    Node* container = view->getContainer();
    ASSERT_EQ(container->getChildrenCount(), 3u);
    // The height depends on the font, so it is measured from a label and not written down as a
    // number.
    const float lineHeight = container->getChildren()[0]->getContentSize().height;
    EXPECT_EQ(container->getContentSize().height, 3 * lineHeight);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 3; ++i) {
        auto* label = static_cast<Label*>(container->getChildren()[i]);
        texts.push_back(label->getString());
        EXPECT_EQ(label->getColor(), Color3B(1, 2, 3));
        // Label i's top edge, at the container's top minus i lines.
        EXPECT_EQ(label->getPosition().y, 3 * lineHeight - static_cast<float>(i) * lineHeight);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"one", "two", "three"}));
    // The container's top edge at the view's top edge.
    EXPECT_EQ(view->getContentOffset().y + container->getContentSize().height, 100);

    LayerColor* offsetPanel = createScrollView(Size(300, 100), Color4B(0, 0, 0, 255), "a\nb\nc\nd\ne\nf",
                                               20, Color3B(1, 2, 3), Vec2(0, -10), true);
    // With true as the last argument the panel starts at the given offset, even though that is not
    // the top of the text.
    EXPECT_EQ(static_cast<ScrollView*>(offsetPanel->getChildByTag(100))->getContentOffset(), Vec2(0, -10));
}

}  // namespace
}  // namespace widgets_test
