// The page numbers of the maker's pages: the first line holding the word with '=' and digits,
// the last such on that line, white space that may cross line ends, no number when absent or
// too large for an int, and a long one-line page.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Classes/home/PageNumberScan.h"

namespace {

struct ScanCase {
    const char* name;
    std::string text;
    const char* word;
    int value;
};

class PageNumberScanTable : public ::testing::TestWithParam<ScanCase> {};

TEST_P(PageNumberScanTable, ReadsTheNumberOfTheFirstMatchingLine) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(readPageNumber(c.text, c.word), c.value) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageNumberScanTable,
    ::testing::Values(
        ScanCase{"last on the line", "<p>version = 3 and later version=4</p>", "version", 4},
        ScanCase{"first matching line wins", "a version=7 b\nversion=9", "version", 7},
        ScanCase{"a line without digits does not count", "version = x version\nversion=5", "version", 5},
        ScanCase{"ending a longer word", "<meta data-version=2>", "version", 2},
        ScanCase{"white space across line ends", "version\n=\n3", "version", 3},
        ScanCase{"tabs and carriage returns", "version\t\r\n=\t 12;", "version", 12},
        ScanCase{"a later line's occurrence after a failed one",
                 "version: none\r\nsee days=30\n", "days", 30},
        ScanCase{"none", "<html>no numbers here</html>", "version", 0},
        ScanCase{"empty page", "", "version", 0},
        ScanCase{"equals without digits", "version = ", "version", 0},
        ScanCase{"twelve digits", "version=123456789012", "version", 0},
        ScanCase{"largest int", "version=2147483647", "version", 2147483647},
        ScanCase{"leading zeros", "days=0030", "days", 30},
        ScanCase{"a NUL inside the text", std::string("x\0version=6", 11), "version", 6},
        ScanCase{"both numbers of one page", "version=1\ndays=30\n", "days", 30}),
    [](const ::testing::TestParamInfo<ScanCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(PageNumberScan, GivesTheMatchedLineAndDigits) {
    const std::string page = "head\n<p>version = 3, version=45 end</p>\ntail version=9";
    const PageNumberMatch match = findPageNumber(page, "version");
    ASSERT_TRUE(match.found);
    EXPECT_EQ(match.line, "<p>version = 3, version=45 end</p>");
    EXPECT_EQ(match.digits, "45");
    EXPECT_EQ(match.value, 45);

    // A number too large for an int is found, but has no value.
    const PageNumberMatch huge = findPageNumber("version=99999999999", "version");
    EXPECT_TRUE(huge.found);
    EXPECT_EQ(huge.value, 0);
    EXPECT_FALSE(findPageNumber("no word", "version").found);
}

TEST(PageNumberScan, ReadsAMegabyteOnOneLine) {
    // A page of one long line, as a minified page is: no stack, no time beyond one pass.
    std::string page(1 << 20, 'x');
    for (std::size_t at = 0; at + 16 < page.size(); at += 4096) page.replace(at, 8, "version ");
    page.replace(page.size() - 12, 12, "version = 8");
    EXPECT_EQ(readPageNumber(page, "version"), 8);
    EXPECT_EQ(readPageNumber(page, "days"), 0);
}

}  // namespace
