/*
 * Flattens one record into a comma-separated line, with text last and unescaped, so its own commas
 * stay as they are.
 */
#include "Classes/foundation/MyPageFukidashiSerifData.h"

#include <string>

std::string MyPageFukidashiSerifData::toString() const {
    return std::to_string(id) + "," + std::to_string(chara) + "," + std::to_string(condition) +
           "," + std::to_string(type) + "," + std::to_string(minCount) + "," +
           std::to_string(maxCount) + "," + text;
}
