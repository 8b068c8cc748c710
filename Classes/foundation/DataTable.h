#pragma once
// Two tab-separated asset tables: the home page's speech-bubble lines
// ("data/mypage_fukidashi_serif.txt") and the convenience-store output ids
// ("data/shop_output_id.txt").
//
// Speech lines: no header; one line per record up to the first empty line; fields id,
// character (1-based in the file), condition value, bubble type, minimum count, maximum count,
// text ("\n" written as backslash n). Missing trailing fields keep their defaults; a repeated
// id is ignored. Output ids: a header line, then rows of type, Lawson id, FamilyMart id, key,
// numbered from 1, up to the first empty line. A line whose number field is not a number is
// skipped with a log line. Both files may have CR LF line ends and a leading UTF-8 byte-order
// mark (as an editor on Windows saves them); they read as their LF twins. Loading is linear in
// the file's size: a downloaded pack can supply these files.
#include <map>
#include <memory>
#include <string>

#include "Classes/foundation/MyPageFukidashiSerifData.h"
#include "Classes/foundation/ShopOutputIdData.h"

class DataTable {
public:
    static DataTable* instance;
    // Creates the table on first use and loads the speech lines (not the output ids).
    static DataTable* getInstance();

    // Empties both maps and loads the speech lines again.
    void load();
    void loadShopOutputIdData();
    void removeAllMapData();

    // A random matching line with every "<NAME>" replaced by `name`; "" when none matches.
    std::string getMyPageFukidashiSerif(int chara, int type, int condition, int count,
                                        const std::string& name);
    // The line chosen by the last lookup, "<NAME>" shown as "◯◯◯◯"; "" when it found none.
    std::string getLastSelectedMyPageFukidashiSerif() const;

    // The id of the first row (by row number) with this type and exactly this key; "" when none.
    std::string getLawsonOutputId(int type, const std::string& key) const;
    std::string getFamimaOutputId(int type, const std::string& key) const;

private:
    DataTable() = default;
    void loadMyPageFukidashiSerifData();
    const ShopOutputIdData* findShopOutputId(int type, const std::string& key) const;

    std::map<int, std::unique_ptr<MyPageFukidashiSerifData>> _serifs;
    std::string _lastSelectedSerif;
    std::map<int, std::unique_ptr<ShopOutputIdData>> _shopOutputIds;
};
