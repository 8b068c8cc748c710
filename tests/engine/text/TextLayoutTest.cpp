#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextLayout.h"

namespace zorvi {
namespace {

TextStyle style(float size, Size box = Size(), TextHAlignment h = TextHAlignment::LEFT,
                TextVAlignment v = TextVAlignment::TOP) {
    TextStyle s;
    s.fontName = "arial";
    s.fontSize = size;
    s.dimensions = box;
    s.hAlignment = h;
    s.vAlignment = v;
    return s;
}

std::vector<std::string> texts(const TextLayoutResult& r) {
    std::vector<std::string> out;
    for (const TextLine& line : r.lines) out.push_back(line.text);
    return out;
}

// The numbers below are DejaVu Sans's own metrics (fonts-dejavu-core), measured once:
// unhinted advances, line height ceil(2384 / 2048 em) at the size.
TEST(TextLayout, KnownTextHasTheSameSizeEveryRun) {
    const TextLayoutResult first = TextLayout::layout(style(24), "Hello, World");
    ASSERT_TRUE(first.ok);
    ASSERT_EQ(first.lines.size(), 1u);
    EXPECT_NEAR(first.lines[0].width, 146.2734f, 1e-3);
    EXPECT_EQ(first.contentSize, Size(147, 28));
    EXPECT_EQ(first.lineHeight, 28);

    // Fresh faces, and every font name the game uses, measure the same.
    FontCache::getInstance()->purge();
    for (const char* name : {"arial", "Helvetica", "aaa", ""}) {
        TextStyle s = style(24);
        s.fontName = name;
        const TextLayoutResult again = TextLayout::layout(s, "Hello, World");
        EXPECT_EQ(again.contentSize, first.contentSize) << name;
        EXPECT_EQ(again.lines[0].width, first.lines[0].width) << name;
    }

    // Sizes scale with the font size, fractional sizes included.
    const TextLayoutResult scaled = TextLayout::layout(style(40.5f), "Hello");
    EXPECT_NEAR(scaled.lines[0].width, 102.6541f, 1e-3);
    EXPECT_EQ(scaled.contentSize, Size(103, 48));
}

TEST(TextLayout, LineFeedsBreakLinesAndKeepEmptyOnes) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Prologue\nStart", {"Prologue", "Start"}},
        {"a\n\nb", {"a", "", "b"}},
        {"end\n", {"end", ""}},
        {"\n", {"", ""}},
        {"cr lf\r\nnext", {"cr lf", "next"}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::layout(style(24), c.text);
        EXPECT_EQ(texts(r), c.lines) << c.text;
        EXPECT_EQ(r.contentSize.height, 28.0f * c.lines.size()) << c.text;
    }
    // The carriage return takes no room.
    EXPECT_EQ(TextLayout::layout(style(24), "cr lf\r").lines[0].width,
              TextLayout::layout(style(24), "cr lf").lines[0].width);
    // First line on top.
    const TextLayoutResult two = TextLayout::layout(style(24), "Prologue\nStart");
    EXPECT_EQ(two.lines[0].origin.y, 28);
    EXPECT_EQ(two.lines[1].origin.y, 0);
    EXPECT_EQ(two.contentSize.width, 106);  // the wider line, rounded up
}

TEST(TextLayout, WrapsLatinTextAtSpacesInsideTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog", 120,
         {"The quick", "brown fox", "jumps", "over the", "lazy dog"}},
        // Runs of spaces at a wrap belong to no line.
        {"one   two    three  four", 120, {"one   two", "three", "four"}},
        // A word wider than the line is cut where it stops fitting.
        {"Supercalifragilisticexpialidocious", 120,
         {"Supercalif", "ragilistice", "xpialidoci", "ous"}},
        // Narrower than any character: one character a line, never an empty line.
        {"ab c", 5, {"a", "b", "c"}},
        // Everything fits: no wrap.
        {"Hello", 500, {"Hello"}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::layout(style(24, Size(c.width, 0)), c.text);
        EXPECT_EQ(texts(r), c.lines) << c.text;
        EXPECT_EQ(r.contentSize, Size(c.width, 28.0f * c.lines.size())) << c.text;
        for (const TextLine& line : r.lines) {
            if (line.text.size() > 1) {
                EXPECT_LE(line.width, c.width) << line.text;
            }
        }
    }
    // Trailing spaces do not widen a line.
    EXPECT_EQ(TextLayout::layout(style(24), "Hello   ").contentSize,
              TextLayout::layout(style(24), "Hello").contentSize);
}

TEST(TextLayout, JapaneseWrapsBetweenCharactersInTheFallbackFace) {
    const TextLayoutResult kana = TextLayout::layout(style(24), "あいう");
    ASSERT_TRUE(kana.ok);
    EXPECT_EQ(kana.fallbackGlyphs, 3u);
    EXPECT_EQ(kana.missingGlyphs, 0u);
    EXPECT_EQ(kana.lines[0].width, 72);  // IPA Gothic kana are one em wide

    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Five kana fit in 120 at size 24.
    const Case cases[] = {
        {"お客様の引継ぎデータの登録ができます。",
         {"お客様の引", "継ぎデータ", "の登録がで", "きます。"}},
        // A closing mark never starts a line: the character before it moves down too.
        {"あいうえお。かき", {"あいうえ", "お。かき"}},
        // An opening mark never ends one.
        {"「あいうえ」お", {"「あいう", "え」お"}},
        // Latin words inside Japanese text stay whole.
        {"IDとPasswordを", {"IDと", "Password", "を"}},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::layout(style(24, Size(120, 0)), c.text);
        EXPECT_EQ(texts(r), c.lines) << c.text;
    }

    // A character in neither face still takes room.
    const TextLayoutResult missing = TextLayout::layout(style(24), "\xF4\x8F\xBF\xBD");
    EXPECT_EQ(missing.missingGlyphs, 1u);
    EXPECT_GT(missing.lines[0].width, 0);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    const float w = TextLayout::layout(style(24), "Hi").lines[0].width;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 origin;
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, Vec2(0, 72)},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, Vec2((300 - w) / 2, 36)},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Vec2(300 - w, 0)},
        {TextHAlignment::CENTER, TextVAlignment::TOP, Vec2((300 - w) / 2, 72)},
        {TextHAlignment::LEFT, TextVAlignment::BOTTOM, Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        const TextLayoutResult r = TextLayout::layout(style(24, Size(300, 100), c.h, c.v), "Hi");
        EXPECT_EQ(r.contentSize, Size(300, 100));
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_FLOAT_EQ(r.lines[0].origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(r.lines[0].origin.y, c.origin.y);
    }

    // Centred lines of different widths share a centre.
    const TextLayoutResult multi = TextLayout::layout(
        style(24, Size(), TextHAlignment::CENTER), "Prologue\nStart");
    for (const TextLine& line : multi.lines) {
        EXPECT_FLOAT_EQ(line.origin.x + line.width / 2, multi.contentSize.width / 2);
    }

    // A centred block taller than its box overflows both ways.
    const TextLayoutResult tall = TextLayout::layout(
        style(24, Size(100, 28), TextHAlignment::LEFT, TextVAlignment::CENTER), "a\nb\nc");
    EXPECT_EQ(tall.lines.front().origin.y, 28);
    EXPECT_EQ(tall.lines.back().origin.y, -28);

    // The outline grows a sized-to-text label on every side and insets its lines.
    TextStyle outlined = style(24);
    outlined.outlineWidth = 2;
    const TextLayoutResult o = TextLayout::layout(outlined, "Hi");
    EXPECT_EQ(o.contentSize, Size(25 + 4, 28 + 4));
    EXPECT_EQ(o.lines[0].origin, Vec2(2, 2));
}

TEST(TextLayout, EmptyTextAndBadStyles) {
    const TextLayoutResult empty = TextLayout::layout(style(24), "");
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(empty.contentSize, Size(0, 0));
    EXPECT_EQ(TextLayout::layout(style(24, Size(290, 32)), "").contentSize, Size(290, 32));

    for (float size : {0.0f, -3.0f}) {
        LogCapture logs;
        const TextLayoutResult r = TextLayout::layout(style(size, Size(50, 10)), "text");
        EXPECT_FALSE(r.ok) << size;
        EXPECT_TRUE(r.lines.empty());
        EXPECT_EQ(r.contentSize, Size(50, 10));
        EXPECT_TRUE(logs.contains("TextLayout: cannot measure text")) << size;
    }

    LogCapture logs;
    const TextLayoutResult negative = TextLayout::layout(style(24, Size(-10, -5)), "Hi");
    EXPECT_TRUE(logs.contains("negative side"));
    EXPECT_EQ(negative.contentSize, Size(25, 28));

    // A font file that is not a font: logged, nothing measured, no crash.
    const std::string fake = std::filesystem::temp_directory_path() /
                             ("zorvi-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(fake) << "not a font";
    TextStyle s = style(24);
    s.fontName = fake;
    LogCapture fontLogs;
    EXPECT_FALSE(TextLayout::layout(s, "Hi").ok);
    EXPECT_TRUE(fontLogs.contains("FontCache: cannot open font [" + fake + "] at size 24"));
    std::remove(fake.c_str());
}

}  // namespace
}  // namespace zorvi
