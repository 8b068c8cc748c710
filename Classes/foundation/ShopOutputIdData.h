#pragma once
// One row of the convenience-store output ids.
#include <string>

// Output-id types; the values come from the data file.
enum _E_SHOP_OUTPUT_ID_TYPE : int {};

class ShopOutputIdData {
public:
    int row = 0;
    int type = 0;  // an _E_SHOP_OUTPUT_ID_TYPE
    std::string lawsonOutputId;
    std::string famimaOutputId;
    std::string key;

    // "%d,%d,%s,%s,%s" of the fields in order.
    std::string toString() const;
};
