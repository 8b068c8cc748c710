// The asset data tables: speech-bubble lines and convenience-store output ids.
#include <gtest/gtest.h>

#include <string>

#include "Classes/foundation/DataTable.h"
#include "engine/base/Log.h"
#include "engine/storage/StorageFixture.h"

using zorvi::testing::writeRaw;

namespace {

class DataTableTest : public zorvi::testing::StorageTest {
protected:
    void writeSerifs(const std::string& text) { writeRaw(data + "data/mypage_fukidashi_serif.txt", text); }
    void writeShopIds(const std::string& text) { writeRaw(data + "data/shop_output_id.txt", text); }
    DataTable* table() { return DataTable::getInstance(); }
};

// Each case is built to match at most one line, so the random pick is fixed.
TEST_F(DataTableTest, SpeechLineMatchesCharacterTypeConditionAndCount) {
    writeSerifs(
        // id, character (1-based), condition, type, min, max, text
        "1\t1\t0\t2\t0\t-1\tany type, any condition\n"
        "2\t2\t5\t1\t0\t0\tcondition 5, type 1, count 0\n"
        "3\t3\t0\t0\t3\t-1\tfrom count 3\n"
        "4\t4\t0\t2\t0\t10\tHi <NAME>\\nsee you, <NAME>\n"
        "4\t4\t0\t2\t0\t10\tsame id: ignored\n"
        "x\t4\t0\t2\t0\t10\tbad id: skipped\n"
        "6\t4\t0\tz\t0\t10\tbad type: skipped\n"
        "\n"
        "7\t5\t0\t2\t0\t-1\tafter the empty line: never read\n");
    zorvi::LogCapture log;
    table()->load();
    EXPECT_TRUE(log.contains("fullpath="));
    EXPECT_TRUE(log.contains("line 6"));
    EXPECT_TRUE(log.contains("line 7"));

    struct Case {
        int chara, type, condition, count;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 9, 100, "any type, any condition"},
        {0, 1, 0, 0, "any type, any condition"},
        {1, 1, 5, 0, "condition 5, type 1, count 0"},
        {1, 1, 5, 1, ""},  // above the maximum 0
        {1, 0, 5, 0, ""},  // another type
        {1, 1, 4, 0, ""},  // another condition
        {2, 0, 0, 2, ""},  // below the minimum
        {2, 0, 0, 3, "from count 3"},
        {2, 0, 0, 99999, "from count 3"},
        {3, 1, 0, 10, "Hi Yui\nsee you, Yui"},
        {3, 1, 0, 11, ""},
        {4, 0, 0, 50, ""},
        {-1, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table()->getMyPageFukidashiSerif(c.chara, c.type, c.condition, c.count, "Yui"),
                  c.expected)
            << c.chara << " " << c.type << " " << c.condition << " " << c.count;

    EXPECT_EQ(table()->getMyPageFukidashiSerif(3, 0, 0, 0, "Yui"), "Hi Yui\nsee you, Yui");
    EXPECT_EQ(table()->getLastSelectedMyPageFukidashiSerif(), "Hi ◯◯◯◯\nsee you, ◯◯◯◯");
    EXPECT_EQ(table()->getMyPageFukidashiSerif(3, 0, 0, 11, "Yui"), "");
    EXPECT_EQ(table()->getLastSelectedMyPageFukidashiSerif(), "");
}

TEST_F(DataTableTest, ShortLinesKeepDefaultsAndLoadReplacesEverything) {
    // Only id and character: condition 0, type 2 (any), counts 0..0, empty text.
    writeSerifs("1\t1\n2\t1\t0\t2\t1\t-1\tfrom one\n");
    table()->load();
    // Count 5 is above the short line's maximum 0: only the full line matches.
    EXPECT_EQ(table()->getMyPageFukidashiSerif(0, 1, 3, 5, "x"), "from one");

    writeSerifs("9\t2\t0\t2\t0\t-1\tnew file\n");
    table()->load();
    EXPECT_EQ(table()->getMyPageFukidashiSerif(0, 1, 3, 5, "x"), "");
    EXPECT_EQ(table()->getMyPageFukidashiSerif(1, 1, 3, 5, "x"), "new file");
}

TEST_F(DataTableTest, MissingOrEmptyFilesLoadNothing) {
    zorvi::LogCapture log;
    table()->load();
    EXPECT_TRUE(log.contains("mypage_fukidashi_serif.txt not found"));
    EXPECT_EQ(table()->getMyPageFukidashiSerif(0, 2, 0, 0, "x"), "");
    table()->loadShopOutputIdData();
    EXPECT_EQ(table()->getLawsonOutputId(1, "k"), "");

    writeSerifs("");
    writeShopIds("");
    table()->load();
    table()->loadShopOutputIdData();
    EXPECT_EQ(table()->getMyPageFukidashiSerif(0, 2, 0, 0, "x"), "");
    EXPECT_EQ(table()->getFamimaOutputId(1, "k"), "");
}

TEST_F(DataTableTest, OutputIdsByTypeAndExactKey) {
    writeShopIds(
        "1\tHEADER-L\tHEADER-F\tk\n"  // the header, even when it looks like a row
        "1\tL1\tF1\tk\n"
        "1\tL2\tF2\tk\n"
        "2\tL3\tF3\tk\n"
        "1\tL4\tF4\tother\n"
        "?\tL5\tF5\tbad\n"
        "3\tL6\n"
        "\n"
        "4\tL7\tF7\tk\n");
    table()->loadShopOutputIdData();
    struct Case {
        int type;
        const char *key, *lawson, *famima;
    };
    const Case cases[] = {
        {1, "k", "L1", "F1"},   // the first row wins
        {2, "k", "L3", "F3"},
        {1, "other", "L4", "F4"},
        {1, "K", "", ""},       // keys compare exactly
        {3, "k", "", ""},
        {3, "", "L6", ""},      // missing fields are empty
        {4, "k", "", ""},       // after the empty line
        {0, "bad", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table()->getLawsonOutputId(c.type, c.key), c.lawson) << c.type << c.key;
        EXPECT_EQ(table()->getFamimaOutputId(c.type, c.key), c.famima) << c.type << c.key;
    }
    // load() empties the output ids as well.
    table()->load();
    EXPECT_EQ(table()->getLawsonOutputId(1, "k"), "");
}

TEST(DataTableRecords, ToStringListsTheFieldsInOrder) {
    MyPageFukidashiSerifData serif;
    serif.id = 3;
    serif.chara = 1;
    serif.condition = 5;
    serif.maxCount = -1;
    serif.text = "hello";
    EXPECT_EQ(serif.toString(), "3,1,5,2,0,-1,hello");
    ShopOutputIdData shop;
    shop.row = 2;
    shop.type = 1;
    shop.lawsonOutputId = "L";
    shop.famimaOutputId = "F";
    shop.key = "k";
    EXPECT_EQ(shop.toString(), "2,1,L,F,k");
}

}  // namespace
