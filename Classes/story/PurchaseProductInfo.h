#pragma once
// One store product as the store describes it: product id, title, description and the price
// text as the store formats it (what the shop shows). Each string is the record's own copy.
#include <string>

struct PurchaseProductInfo {
    std::string productId;
    std::string title;
    std::string description;
    std::string price;
};
