// Text files saved with CR LF line ends or a leading byte-order mark read as their LF twins.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/DataTable.h"
#include "Classes/foundation/TextHelpers.h"
#include "engine/storage/StorageFixture.h"
#include "tests/game/foundation/LineEndTwins.h"

using foundation_test::lineEndTwins;
using zorvi::testing::writeRaw;

namespace {

TEST(LineEnds, OnlyCrLfAndALeadingMarkChange) {
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string text, expected;
    } cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        {bom + "key", "key"},
        {bom + "\r\n", "\n"},
        {bom + bom, bom},          // only the leading mark is a mark
        {"a" + bom, "a" + bom},
        {"\xEF\xBB", "\xEF\xBB"},  // a mark cut short is text
        {"a\rb\n\r", "a\rb\n\r"},  // a CR of its own is text
        {"a\r\r\n", "a\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(withLfLineEnds(c.text), c.expected) << c.text;
}

class DataTableLineEndsTest : public zorvi::testing::StorageTest {};

TEST_F(DataTableLineEndsTest, BothTablesReadAsTheirLfTwins) {
    // The first line, the text at a line's end, the empty line that ends the reading.
    const std::string serifs =
        "1\t1\t0\t2\t0\t-1\tfirst line\n"
        "2\t2\t0\t2\t0\t-1\tHi <NAME>\\nbye\n"
        "\n"
        "3\t3\t0\t2\t0\t-1\tafter the empty line\n";
    // The key at a line's end, and the empty line.
    const std::string shopIds =
        "type\tlawson\tfamima\tkey\n"
        "1\tL1\tF1\tk1\n"
        "\n"
        "1\tL2\tF2\tk2\n";
    const auto serifTwins = lineEndTwins(serifs);
    const auto shopTwins = lineEndTwins(shopIds);
    for (std::size_t i = 0; i < serifTwins.size(); ++i) {
        SCOPED_TRACE(serifTwins[i].name);
        writeRaw(data + "data/mypage_fukidashi_serif.txt", serifTwins[i].text);
        writeRaw(data + "data/shop_output_id.txt", shopTwins[i].text);
        DataTable* table = DataTable::getInstance();
        table->load();
        table->loadShopOutputIdData();
        EXPECT_EQ(table->getMyPageFukidashiSerif(0, 1, 0, 0, "Yui"), "first line");
        EXPECT_EQ(table->getMyPageFukidashiSerif(1, 1, 0, 0, "Yui"), "Hi Yui\nbye");
        EXPECT_EQ(table->getMyPageFukidashiSerif(2, 1, 0, 0, "Yui"), "");
        EXPECT_EQ(table->getLawsonOutputId(1, "k1"), "L1");
        EXPECT_EQ(table->getFamimaOutputId(1, "k1"), "F1");
        EXPECT_EQ(table->getLawsonOutputId(1, "k2"), "");
    }
}

}  // namespace
