#include <gtest/gtest.h>

#include "engine/base/Utf8.h"

using namespace zorvi;

TEST(Utf8, LengthAndPrefixTable) {
    struct Case {
        std::string text;
        std::size_t length;
        std::size_t prefix2Bytes;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 3, 2},
        {"\xC3\xA9", 1, 2},                      // é
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 3, 6},  // three kana
        {"A\x80" "A", 3, 2},                     // stray continuation byte counts once
        {"a\xE3\x81", 1, 1},                     // truncated last character is dropped
        {"\xF0\x9F\x98\x80z", 2, 5},             // four-byte character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::prefix(c.text, 2).size(), c.prefix2Bytes) << c.text;
    }
}

TEST(Utf8, RoundTripAndReplacement) {
    const std::string text = "Je t'aime \xE6\x84\x9B \xF0\x9F\x92\x97";
    EXPECT_EQ(utf8::fromUtf32(utf8::toUtf32(text)), text);
    EXPECT_EQ(utf8::toUtf32("\xFF"), std::u32string(1, U'\xFFFD'));
    // A broken sequence keeps the character after it.
    EXPECT_EQ(utf8::toUtf32("\xE3" "b"), (std::u32string{U'\xFFFD', U'b'}));
}
