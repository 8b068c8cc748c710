/*
 * Creates labels and checks the lines, widths, origins and content sizes they report, for plain
 * text, boxes, wrapping, restyling, rejected styles and colour. Labels are read straight after a
 * create or a setter, with no frame in between, so the layout has to be up to date by the next
 * getter; only the tint at the end needs frames. The expected numbers rest on one face at 24
 * points with a line height of 28, so a change of font or of rounding shows up in several tests at
 * once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "support/DirectorFixture.h"

namespace zorvi::testing {
namespace {

using LabelTest = DirectorFixture;

// Leaves out widths and origins, so the wrapping test can compare lines as plain strings in
// reading order.
std::vector<std::string> lineTexts(const Label& label) {
    std::vector<std::string> out;
    for (const TextLine& line : label.getLines()) out.push_back(line.text);
    return out;
}

// DejaVu Sans's own metrics (fonts-dejavu-core): "Hello, World" at 24 points is 146.27
// points of advances and 28 of line height. Every font name the game uses is that face.
TEST_F(LabelTest, KnownTextHasTheSameSizeEveryRun) {
    for (int run = 0; run < 2; ++run) {
        FontCache::getInstance()->purge();
        // The empty name is in the list too: it must give the same face and size, not a failed
        // label.
        for (const char* font : {"arial", "Helvetica", "aaa", ""}) {
            Label* label = Label::create("Hello, World", font, 24);
            ASSERT_NE(label, nullptr);
            // The content size is in whole points, 146.27 taken up to 147, while the line keeps
            // its exact width.
            EXPECT_EQ(label->getContentSize(), Size(147, 28)) << font;
            ASSERT_EQ(label->getLines().size(), 1u);
            EXPECT_NEAR(label->getLines()[0].width, 146.2734f, 1e-3);
            EXPECT_EQ(label->getDisplayText(), "Hello, World");
            EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
        }
    }
    // Text is not a picture: the content scale factor leaves it alone.
    director()->setContentScaleFactor(640.0f / 1080);
    EXPECT_EQ(Label::create("Hello, World", "arial", 24)->getContentSize(), Size(147, 28));
}

TEST_F(LabelTest, BoxPlacesTheTextByItsAlignments) {
    // Measured on a label without a box, so the expected origins follow the font instead of a
    // copied number.
    const float width = Label::create("Hi", "arial", 24)->getLines()[0].width;
    // An origin is the lower left corner of the line, with y going up: in a box 100 high, a line
    // of 28 sits at 72 for TOP, 36 for CENTER and 0 for BOTTOM.
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 origin;
    } cases[] = {
        {TextHAlignment::CENTER, TextVAlignment::CENTER, Vec2((300 - width) / 2, (100 - 28) / 2.0f)},
        {TextHAlignment::LEFT, TextVAlignment::TOP, Vec2(0, 100 - 28)},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Vec2(300 - width, 0)},
    };
    for (const auto& c : cases) {
        Label* label = Label::create("Hi", "arial", 24, Size(300, 100), c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(300, 100));
        ASSERT_EQ(label->getLines().size(), 1u);
        EXPECT_NEAR(label->getLines()[0].origin.x, c.origin.x, 1e-3);
        EXPECT_NEAR(label->getLines()[0].origin.y, c.origin.y, 1e-3);
    }

    // Changing the alignments afterwards moves the line the same way.
    Label* label = Label::create("Hi", "arial", 24, Size(300, 100));
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    label->setVerticalAlignment(TextVAlignment::CENTER);
    EXPECT_NEAR(label->getLines()[0].origin.x, cases[0].origin.x, 1e-3);
    EXPECT_NEAR(label->getLines()[0].origin.y, cases[0].origin.y, 1e-3);
}

TEST_F(LabelTest, WrapsInsideTheBoxWidthAndBreaksAtLineFeeds) {
    Label* label = Label::create("one two three four five", "arial", 24, Size(120, 0));
    EXPECT_EQ(lineTexts(*label), (std::vector<std::string>{"one two", "three four", "five"}));
    for (const TextLine& line : label->getLines()) EXPECT_LE(line.width, 120);
    // A height of 0 lets the box grow with its text: three lines of 28 make 84, while the width
    // stays at the 120 asked for.
    EXPECT_EQ(label->getContentSize(), Size(120, 3 * 28));

    label->setDimensions(Size());
    EXPECT_EQ(label->getLines().size(), 1u) << "no box, no wrapping";
    // With the box gone, only the line feed can break the text.
    label->setString("Prologue\nStart");
    EXPECT_EQ(lineTexts(*label), (std::vector<std::string>{"Prologue", "Start"}));
    EXPECT_EQ(label->getContentSize().height, 2 * 28);
}

// Every change of text or style measures again.
TEST_F(LabelTest, ChangesMeasureAgain) {
    Label* label = Label::create("Hello", "arial", 24);
    const Size hello = label->getContentSize();
    label->setString("Hello, World");
    EXPECT_EQ(label->getContentSize(), Size(147, 28));
    EXPECT_EQ(label->getString(), "Hello, World");
    label->setString("Hello");
    EXPECT_EQ(label->getContentSize(), hello);

    label->setFontSize(48);
    // Twice the font size gives about twice the width; 1.9 leaves room for rounding to whole
    // points. The line height doubles exactly, from 28 to 56.
    EXPECT_GT(label->getContentSize().width, 1.9f * hello.width);
    EXPECT_EQ(label->getContentSize().height, 56);
    label->setFontSize(24);
    label->setFontName("Helvetica");
    EXPECT_EQ(label->getContentSize(), hello);

    label->enableStroke(Color3B::WHITE, 2);
    EXPECT_TRUE(label->isStrokeEnabled());
    EXPECT_EQ(label->getStrokeColor(), Color4B(255, 255, 255, 255));
    // A stroke of 2 adds 2 points on each side, so 4 to the width and 4 to the height.
    EXPECT_EQ(label->getContentSize(), Size(hello.width + 4, hello.height + 4));
    label->disableStroke();
    EXPECT_EQ(label->getContentSize(), hello);

    // An empty label keeps its place with no size; a box keeps its size.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    label->setDimensions(Size(290, 32));
    EXPECT_EQ(label->getContentSize(), Size(290, 32));
}

TEST_F(LabelTest, BadStyleIsLoggedAndRecovers) {
    LogCapture logs;
    Label* label = Label::create("Hello", "arial", 24, Size(200, 40));
    // Size 0 drops the lines but not the box, and the failure does not stick: the next good size
    // lays the same text out again.
    label->setFontSize(0);
    EXPECT_TRUE(logs.contains("cannot measure"));
    EXPECT_FALSE(label->getLayout().ok);
    EXPECT_TRUE(label->getLines().empty());
    EXPECT_EQ(label->getContentSize(), Size(200, 40));
    label->setFontSize(24);
    EXPECT_TRUE(label->getLayout().ok);
    EXPECT_EQ(label->getLines().size(), 1u);

    // Cleared so that only the refused strokes are counted, one line each. NAN needs its own care,
    // because NAN <= 0 is false.
    logs.clear();
    for (float width : {0.0f, -1.0f, NAN}) label->enableStroke(Color3B::BLACK, width);
    EXPECT_FALSE(label->isStrokeEnabled());
    EXPECT_EQ(logs.lines().size(), 3u);
}

TEST_F(LabelTest, FillColourIsTheNodeColourWithItsOwnAlpha) {
    Label* label = Label::create("Hello", "arial", 24);
    EXPECT_EQ(label->getTextColor(), Color4B(255, 255, 255, 255));
    // The colour is split: 65, 15, 22 goes to the node, and 128 is kept as the text's own alpha,
    // which a later setColor leaves alone.
    label->setTextColor(Color4B(65, 15, 22, 128));
    EXPECT_EQ(label->getColor(), Color3B(65, 15, 22));
    label->setColor(Color3B(13, 0, 45));
    EXPECT_EQ(label->getTextColor(), Color4B(13, 0, 45, 128));
    EXPECT_EQ(label->getOpacity(), 255) << "apart from the node's opacity";

    // Tinting goes through the same colour.
    RefPtr<Label> held(label);
    // The label is in no scene, so it is set running by hand for its action to be stepped, and the
    // RefPtr keeps it alive through the frames.
    held->setRunning(true);
    held->runAction(TintTo::create(0.1f, Color3B(255, 240, 146)));
    frames(6);
    EXPECT_EQ(held->getTextColor(), Color4B(255, 240, 146, 128));
    held->setRunning(false);
}

}  // namespace
}  // namespace zorvi::testing
