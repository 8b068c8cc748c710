#pragma once
// A temporary asset root and writable folder with the settings store opened in it (the
// storage fixture), English as the language with a strings file written by the test, and a
// clock that the test can set to a date.
#include <ctime>
#include <map>
#include <string>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/TimeManager.h"
#include "engine/storage/StorageFixture.h"

namespace tables_test {

class TablesTest : public zorvi::testing::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        LanguageManager::setSelectedLanguage(E_LANG_ENGLISH);
        useStrings({});
    }

    void TearDown() override {
        TimeManager::getInstance()->setTime(static_cast<double>(std::time(nullptr)));
        StorageTest::TearDown();
    }

    // Replaces en/Localizable.strings with these entries and reloads it.
    void useStrings(const std::map<std::string, std::string>& entries) {
        std::string text;
        for (const auto& [key, value] : entries) text += "\"" + key + "\" = \"" + value + "\";\n";
        zorvi::testing::writeRaw(assets + "en/Localizable.strings", text);
        LanguageManager::updateSearchPath();
    }

    // Moves the clock to noon of that local date.
    static void setClock(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        // The clock holds local wall-clock seconds: the date's fields counted as UTC.
        TimeManager::getInstance()->setTime(static_cast<double>(timegm(&date)));
    }
};

}  // namespace tables_test
