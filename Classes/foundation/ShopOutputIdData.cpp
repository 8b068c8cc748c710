/*
 * Joins a row's five fields into one comma-separated text, without quoting.
 */
#include "Classes/foundation/ShopOutputIdData.h"

std::string ShopOutputIdData::toString() const {
    return std::to_string(row) + "," + std::to_string(type) + "," + lawsonOutputId + "," +
           famimaOutputId + "," + key;
}
