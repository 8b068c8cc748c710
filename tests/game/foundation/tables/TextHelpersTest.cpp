// Text helpers and the folder-emptying routine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/foundation/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/storage/StorageFixture.h"

namespace fs = std::filesystem;
using zorvi::testing::pathExists;
using zorvi::testing::writeRaw;

namespace {

using Items = std::vector<std::string>;

// Pins the string, shuffle and sort helpers to exact results, mostly through small tables of
// inputs, and then runs the folder-emptying routine on a real directory tree. The table tests
// share no state, so a new case is just another row. The DeleteFileTest fixture gives each of its
// tests a fresh temporary root and removes it afterwards. Where a log message is part of the
// result, the capture has to exist before the call that writes it.
TEST(TextHelpers, SplitLikeLineReads) {
    struct Case {
        const char* text;
        char separator;
        Items expected;
    };
    // A separator ends a piece rather than standing between two. "a,b," therefore gives two items
    // with no empty one after the last comma, and a lone "\n" gives one empty item, while ",a" and
    // "a,,b" keep their empty pieces. Empty text gives no items at all.
    const Case cases[] = {
        {"", ',', {}},
        {"abc", ',', {"abc"}},
        {"\n", '\n', {""}},
        {"a,,b", ',', {"a", "", "b"}},
        {"a,b,", ',', {"a", "b"}},
        {",a", ',', {"", "a"}},
        {"a\tb\t\tc", '\t', {"a", "b", "", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text, c.separator), c.expected) << c.text;
}

TEST(TextHelpers, TrimOnlyTheEnds) {
    struct Case {
        const char *text, *chars, *expected;
    };
    // The second string is a set of characters, not a substring: any of quote, semicolon and
    // newline is stripped from both ends of the fifth case, in whatever order they stand. An empty
    // set strips nothing.
    const Case cases[] = {
        {"  x  ", " ", "x"},
        {"   ", " ", ""},
        {"", " ", ""},
        {" a b ", " ", "a b"},
        {"\"key\";\n", "\";\n", "key"},
        {"x", "", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(trim(c.text, c.chars), c.expected) << c.text;
}

TEST(TextHelpers, ReplaceEveryOccurrenceOnce) {
    struct Case {
        const char *text, *search, *replacement, *expected;
    };
    // The search resumes after the inserted text, which is why replacing "a" with "aa" ends at
    // "aaaa" instead of running forever. Matches are taken from the left: in "aaa" the first two
    // letters become "b" and the single "a" left over no longer matches "aa". An empty search
    // string leaves the text as it is.
    const Case cases[] = {
        {"<NAME>さん、おはよう", "<NAME>", "◯◯◯◯", "◯◯◯◯さん、おはよう"},
        {"aa", "a", "aa", "aaaa"},
        {"a-b-c", "-", "", "abc"},
        {"abc", "", "x", "abc"},
        {"abc", "d", "x", "abc"},
        {"<NAME> and <NAME>", "<NAME>", "Yui", "Yui and Yui"},
        {"aabb", "ab", "", "ab"},  // what a replacement leaves is not searched again
        {"aaa", "aa", "b", "ba"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(replace(c.text, c.search, c.replacement), c.expected) << c.text;
}

TEST(TextHelpers, FillInOrderGivesEachConversionTheNextValueOnce) {
    struct Case {
        const char* text;
        std::initializer_list<std::string> values;
        const char* expected;
    };
    const Case cases[] = {
        {"ID: %s / Password: %s", {"player_01", "secret_42"}, "ID: player_01 / Password: secret_42"},
        {"%s %s %s", {"a", "b"}, "a b %s"},     // past the values the text stays
        {"%s", {"%s%s", "x"}, "%s%s"},          // a value is never searched again
        {"no conversion", {"a"}, "no conversion"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillInOrder(c.text, "%s", c.values), c.expected) << c.text;
}

// Lead bytes decide the step; a last character cut short counts as one character and the
// walk ends at the end of the text.
TEST(TextHelpers, Utf8LengthAndPrefix) {
    struct Case {
        std::string text;
        int length;
        int n;
        std::string prefix;
    };
    // A count of zero or less, or one past the end, returns the whole text. In the stray-byte case
    // "A" is the first character, and 0x80 then takes the following 0x41 with it, so three bytes
    // count as two characters.
    const Case cases[] = {
        {"abc", 3, 2, "ab"},
        {"葵", 1, 1, "葵"},
        {"", 0, 1, ""},
        {"愛梨ab", 4, 1, "愛"},
        {"愛梨ab", 4, 3, "愛梨a"},
        {"愛梨ab", 4, 0, "愛梨ab"},
        {"愛梨ab", 4, -2, "愛梨ab"},
        {"愛梨ab", 4, 9, "愛梨ab"},
        {"\xC3\xA9", 1, 1, "\xC3\xA9"},
        {"\xC3", 1, 1, "\xC3"},                    // two-byte character cut short
        {"a\xE6\x84", 2, 1, "a"},                  // three-byte character cut short
        {"\xF0\x9F\x98", 1, 1, "\xF0\x9F\x98"},    // four-byte character cut short
        {"\x41\x80\x41", 2, 1, "A"},               // a stray 0x80 claims two bytes
        {"\x41\x80\x41", 2, 2, "\x41\x80\x41"},
        {"x\xFF", 2, 2, "x\xFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str_len_m(c.text), c.length) << c.text;
        EXPECT_EQ(sub_str_m(c.text, c.n), c.prefix) << c.text << " n=" << c.n;
    }
}

TEST(TextHelpers, StrCopyMakesAnOwnedCopy) {
    const char* source = "徹平 abc";
    // The array form of unique_ptr releases the copy with delete[], so the helper has to allocate
    // it with new[].
    std::unique_ptr<char[]> copy(str_copy(source));
    ASSERT_NE(copy.get(), nullptr);
    // Compares the addresses, not the letters: the copy must live in its own memory.
    EXPECT_NE(copy.get(), source);
    EXPECT_STREQ(copy.get(), source);

    zorvi::LogCapture log;
    EXPECT_EQ(str_copy(nullptr), nullptr);
    EXPECT_TRUE(log.contains("str_copy"));
}

TEST(TextHelpers, ShufflePermutes) {
    int one[] = {7};
    shuffle(one, 1);
    EXPECT_EQ(one[0], 7);
    // Two elements make an unwanted swap visible when the count is zero or negative.
    int none[] = {3, 4};
    shuffle(none, 0);
    shuffle(none, -1);
    EXPECT_EQ(none[0], 3);
    EXPECT_EQ(none[1], 4);

    std::srand(12345);
    std::vector<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    shuffle(values.data(), static_cast<int>(values.size()));
    // The shuffled order itself is not checked. Sorting it back and comparing shows that no value
    // was lost or doubled, whatever order came out.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(TextHelpers, IntCompSortsAscendingEvenAtTheLimits) {
    // With both limits present a plain int subtraction would overflow, for example INT_MIN -
    // INT_MAX, and could report the wrong sign to qsort. The duplicates also exercise the equal
    // result.
    std::vector<int> values = {5, INT_MIN, 0, INT_MAX, -3, INT_MAX, 5, INT_MIN + 1};
    std::qsort(values.data(), values.size(), sizeof(int), int_comp);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    const int a = 2, b = 9;
    // Away from the limits the result is the difference itself, 2 - 9 = -7, and not just a sign.
    EXPECT_EQ(int_comp(&a, &b), -7);
    EXPECT_EQ(int_comp(&b, &a), 7);
    EXPECT_EQ(int_comp(&a, &a), 0);
}

class DeleteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so the pattern must be a
        // writable array.
        char pattern[] = "/tmp/zorvi-delete-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    std::string root;
};

TEST_F(DeleteFileTest, EmptiesTheTreeAndNeverFollowsLinks) {
    const std::string folder = root + "/folder";
    const std::string outside = root + "/outside";
    writeRaw(folder + "/a.txt", "a");
    writeRaw(folder + "/sub/b.txt", "b");
    writeRaw(folder + "/sub/deeper/c.txt", "c");
    writeRaw(outside + "/keep.txt", "keep");
    writeRaw(outside + "/dir/keep2.txt", "keep");
    // The links cover a file, a directory and a target that does not exist. The directory link
    // matters most: a walk that entered it would delete keep2.txt outside the folder.
    fs::create_symlink(outside + "/keep.txt", folder + "/file-link");
    fs::create_directory_symlink(outside + "/dir", folder + "/sub/dir-link");
    fs::create_symlink(root + "/missing", folder + "/dangling");

    EXPECT_EQ(delete_file(folder), 0);

    for (const char* gone : {"/a.txt", "/sub/b.txt", "/sub/deeper/c.txt", "/file-link",
                             "/sub/dir-link", "/dangling"})
        EXPECT_FALSE(pathExists(folder + gone)) << gone;
    // The empty string stands for the folder itself. Files and links go, but the directories stay,
    // now empty.
    for (const char* kept : {"", "/sub", "/sub/deeper"})
        EXPECT_TRUE(fs::is_directory(folder + kept)) << kept;
    EXPECT_TRUE(fs::is_regular_file(outside + "/keep.txt"));
    EXPECT_TRUE(fs::is_regular_file(outside + "/dir/keep2.txt"));
}

TEST_F(DeleteFileTest, RefusesEmptyAndMissingFolders) {
    zorvi::LogCapture log;
    // Refusals return 0 just as a successful run does, so the return value cannot tell them apart.
    // For the empty path the log line is what shows the refusal.
    EXPECT_EQ(delete_file(""), 0);
    EXPECT_TRUE(log.contains("delete_file: empty path refused"));
    EXPECT_EQ(delete_file(root + "/absent"), 0);
    writeRaw(root + "/plain.txt", "x");
    EXPECT_EQ(delete_file(root + "/plain.txt"), 0);
    EXPECT_TRUE(fs::is_regular_file(root + "/plain.txt"));
}

}  // namespace
