// The device rule on a device the Java stand-in pretends to be, and the language list request.
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "engine/storage/FileUtils.h"
#include "tests/game/foundation/language/LanguageFixture.h"
#include "tests/support/jvm/JavaRecords.h"
#include "tests/support/jvm/TestJvm.h"

namespace {

using LanguageJvmTest = InstallFixture<zorvi::test::JvmTest>;

TEST_F(LanguageJvmTest, NoChosenLanguageFollowsTheDevice) {
    writeAsset("en/Localizable.strings", "\"which\" = \"english file\";");
    writeAsset("fr/Localizable.strings", "\"which\" = \"french file\";");
    writeAsset("de/Localizable.strings", "\"which\" = \"german file\";");
    // A region suffix does not matter, so "fr_BE" gives the same row as "fr". Locales other than
    // French and German, such as "ja" and "it", end in the English folder.
    const struct {
        const char* device;
        int rule;
        const char* folder;
        const char* name;
        const char* file;
    } cases[] = {
        {"fr", E_LANG_FRENCH, "fr", "Français", "french file"},
        {"fr_BE", E_LANG_FRENCH, "fr", "Français", "french file"},
        {"de", E_LANG_GERMAN, "de", "Deutsch", "german file"},
        {"en", E_LANG_ENGLISH, "en", "English", "english file"},
        {"ja", E_LANG_ENGLISH, "en", "English", "english file"},
        {"it", E_LANG_ENGLISH, "en", "English", "english file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(loadProfileText(std::string("{\"device_language\": \"") + c.device + "\"}"));
        // The manager keeps its last device answer while no language is chosen; without this call
        // the "de" row could still be judged by the French answer before it.
        LanguageManager::updateDeviceLanguage();  // as a return to the foreground does
        EXPECT_EQ(LanguageManager::getDeviceLanguage(), c.rule);
        LanguageManager::resetSelectedLanguage();
        EXPECT_STREQ(LanguageManager::getLocalizePath(E_LANG_NOT_CHOSEN), c.folder);
        EXPECT_STREQ(LanguageManager::getLangString(E_LANG_NOT_CHOSEN), c.name);
        // The English folder is added as the fallback in every case, so an English device gets
        // "en/hd/" twice.
        EXPECT_EQ(zorvi::FileUtils::getInstance()->getSearchPaths(),
                  (std::vector<std::string>{std::string(c.folder) + "/hd/", "en/hd/"}));
        EXPECT_EQ(LanguageManager::LocalizedString("which", "none"), c.file);
        // A chosen language does not ask the device.
        EXPECT_STREQ(LanguageManager::getLocalizePath(E_LANG_ENGLISH), "en");
        EXPECT_STREQ(LanguageManager::getLocalizePath(E_LANG_GERMAN), "de");
        // The hero table has no row for "not chosen", whatever the device.
        EXPECT_EQ(LanguageManager::getEnableCharaNum(E_LANG_NOT_CHOSEN), 0);
    }
}

TEST_F(LanguageJvmTest, LanguageListIsAskedWithTheCurrentCode) {
    zorvi::testing::clearJavaRecords(env);
    LanguageManager::setSelectedLanguage(E_LANG_FRENCH);
    LanguageManager::showSelectLangView();
    LanguageManager::resetSelectedLanguage();
    LanguageManager::showSelectLangView();
    // The code goes out as it is stored: French is 3, and "not chosen" is sent as -1, not replaced
    // by the language the device rule would give.
    EXPECT_EQ(zorvi::testing::takeJavaCalls(env),
              (std::vector<std::string>{"showSelectLangListView 3", "showSelectLangListView -1"}));
}

}  // namespace
