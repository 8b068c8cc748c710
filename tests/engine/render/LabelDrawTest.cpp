// Labels drawn: ink inside the content box as the alignments place it, wrapped lines, the
// outline under the fill, and the typewriter label's ink for its revealed characters only.
#include <gtest/gtest.h>

#include <string>

#include "Classes/story/LabelAttributedTTF.h"
#include "engine/scene/Label.h"
#include "tests/engine/render/RenderFixture.h"

namespace zorvi::testing {
namespace {

class LabelDrawTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        resize(240, 120);
    }
    // Ink box as numbers: x0, y0, x1, y1 (exclusive ends); all -1 when there is none.
    struct Box {
        int x0 = -1, y0 = -1, x1 = -1, y1 = -1;
    };
    Box ink() const {
        Box b;
        const std::string text = inkBox(40);
        if (text != "none") sscanf(text.c_str(), "%d %d %d %d", &b.x0, &b.y0, &b.x1, &b.y1);
        return b;
    }
    // True when some pixel of `b` is exactly `color`.
    bool shows(const Box& b, const Color3B& color) const {
        for (int y = b.y0; y < b.y1; ++y) {
            for (int x = b.x0; x < b.x1; ++x) {
                if (rgbAt(x, y) == color) return true;
            }
        }
        return false;
    }
    static Label* boxed(const std::string& text, TextHAlignment h, const Size& box = Size(200, 60)) {
        Label* label = Label::create(text, "", 20, box, h, TextVAlignment::TOP);
        label->setAnchorPoint(Vec2());
        label->setPosition(20, 30);
        return label;
    }
};

TEST_F(LabelDrawTest, InkLiesInsideTheBoxWhereTheAlignmentPutsIt) {
    struct Case {
        const char* name;
        TextHAlignment alignment;
    };
    const Case cases[] = {{"left", TextHAlignment::LEFT},
                          {"centre", TextHAlignment::CENTER},
                          {"right", TextHAlignment::RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Label> label(boxed("Hello", c.alignment));
        draw(label.get());
        const Box b = ink();
        ASSERT_GE(b.x0, 0) << "no ink";
        EXPECT_GE(b.x0, 20);
        EXPECT_LE(b.x1, 220);
        EXPECT_GE(b.y0, 30);
        EXPECT_LE(b.y1, 90);
        // Top-aligned: the first line's ink starts within a line of the box's top.
        EXPECT_GE(b.y1, 90 - static_cast<int>(label->getLayout().lineHeight));
        const float lineX = 20 + label->getLines()[0].origin.x;
        const float lineWidth = label->getLines()[0].width;
        EXPECT_NEAR(b.x0, lineX, 3);
        EXPECT_NEAR(b.x1, lineX + lineWidth, 3);
        if (c.alignment == TextHAlignment::LEFT) {
            EXPECT_LE(b.x0, 23);
        } else if (c.alignment == TextHAlignment::RIGHT) {
            EXPECT_GE(b.x1, 217);
        } else {
            EXPECT_NEAR((b.x0 + b.x1) / 2.0, 120, 2);
        }
    }
}

TEST_F(LabelDrawTest, WrappedTextFillsItsLinesInsideTheBox) {
    RefPtr<Label> label(boxed("one two three four five six", TextHAlignment::LEFT, Size(100, 90)));
    ASSERT_GE(label->getLines().size(), 3u);
    draw(label.get());
    const Box b = ink();
    // A glyph's anti-aliased edge may reach a pixel past the line's advance.
    EXPECT_GE(b.x0, 19);
    EXPECT_LE(b.x1, 121);
    EXPECT_LE(b.y1, 120);
    // Every line has ink in its own band.
    const float lineHeight = label->getLayout().lineHeight;
    for (const TextLine& line : label->getLines()) {
        const int bandTop = 30 + static_cast<int>(line.origin.y + lineHeight);
        const int bandBottom = 30 + static_cast<int>(line.origin.y);
        bool inked = false;
        for (int y = bandBottom; y < bandTop && !inked; ++y) {
            for (int x = 20; x < 120 && !inked; ++x) inked = at(x, y).r > 40;
        }
        EXPECT_TRUE(inked) << line.text;
    }
}

TEST_F(LabelDrawTest, ColourOpacityAndOutlineApplyToTheGlyphs) {
    RefPtr<Label> label(boxed("H", TextHAlignment::LEFT));
    label->setTextColor(Color4B(255, 0, 0, 255));
    draw(label.get());
    const Box solid = ink();
    // The stroke of the H is solid red somewhere.
    EXPECT_TRUE(shows(solid, Color3B(255, 0, 0)));

    label->setOpacity(0);
    draw(label.get());
    EXPECT_EQ(inkBox(), "none");

    label->setOpacity(255);
    label->enableStroke(Color4B(0, 0, 255, 255), 3);
    draw(label.get());
    const Box outlined = ink();
    EXPECT_TRUE(shows(outlined, Color3B(0, 0, 255)));
    EXPECT_TRUE(shows(outlined, Color3B(255, 0, 0)));
    EXPECT_GT(outlined.x1 - outlined.x0, solid.x1 - solid.x0);
}

TEST_F(LabelDrawTest, TextOverflowingAFixedBoxIsDrawnAsItFalls) {
    // Three lines in a box one line high, top-aligned: the lines below overflow downward.
    RefPtr<Label> label(boxed("A\nB\nC", TextHAlignment::LEFT, Size(200, 24)));
    label->setPosition(20, 80);
    draw(label.get());
    const Box b = ink();
    EXPECT_LT(b.y0, 80 - static_cast<int>(label->getLayout().lineHeight));
}

TEST_F(LabelDrawTest, TheTypewriterLabelInksOnlyItsRevealedCharacters) {
    const std::string text = "Ab cd ef";
    RefPtr<LabelAttributedTTF> typed(
        LabelAttributedTTF::create(text, "", 20, Size(200, 60), TextHAlignment::LEFT, TextVAlignment::TOP));
    typed->setAnchorPoint(Vec2());
    typed->setPosition(20, 30);
    draw(typed.get());
    EXPECT_EQ(inkBox(), "none") << "nothing is revealed before the first step";

    // One character a step at the default speed; five steps reveal "Ab cd".
    for (int i = 0; i < 5; ++i) typed->update(kFrameTime);
    ASSERT_EQ(typed->getString(), "Ab cd");
    draw(typed.get());
    const std::string revealed = inkBox(40);

    RefPtr<Label> prefix(boxed("Ab cd", TextHAlignment::LEFT));
    draw(prefix.get());
    EXPECT_EQ(revealed, inkBox(40));

    typed->dispAllCharacters();
    draw(typed.get());
    const std::string whole = inkBox(40);
    RefPtr<Label> full(boxed(text, TextHAlignment::LEFT));
    draw(full.get());
    EXPECT_EQ(whole, inkBox(40));
    EXPECT_NE(whole, revealed);
}

}  // namespace
}  // namespace zorvi::testing
