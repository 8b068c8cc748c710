// Language codes, their folders and search paths, the strings-file parser and the hero table.
// No JVM here: the device reports no language, so the device rule gives English.
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "tests/game/foundation/language/LanguageFixture.h"

using zorvi::FileUtils;
using zorvi::SettingsStore;

namespace {

// Tests the static LanguageManager against strings files and pictures written into a temporary
// install. Selecting a language takes two steps, storing the code and rebuilding the search path,
// and the texts are then read from the file by the next lookup. Code, search path and loaded texts
// are shared by the whole process, so the tests that read texts select a language first. A lookup
// that finds nothing returns the caller's fallback, here a text that none of the written files
// contains.
const std::string kMissing = "<fallback>";

class LanguageManagerTest : public LanguageFixture {
protected:
    // Makes `code` current the way the language screen does.
    static void select(int code) {
        LanguageManager::setSelectedLanguage(code);
        // Storing the code leaves the search path and the loaded texts as they were; this call
        // switches both.
        LanguageManager::updateSearchPath();
    }
    static std::string lookUp(const std::string& key) { return LanguageManager::LocalizedString(key, kMissing); }
};

TEST_F(LanguageManagerTest, EachCodeGivesItsFolderSearchPathsAndTexts) {
    writeAsset("en/Localizable.strings", "\"which\" = \"english file\";");
    writeAsset("fr/Localizable.strings", "\"which\" = \"french file\";");
    writeAsset("de/Localizable.strings", "\"which\" = \"german file\";");
    struct Case {
        int code;
        const char* folder;
        const char* name;
        const char* selectTitle;
        const char* movie;
        // Each file holds a different text for the same key, so this column proves that the right
        // file was read and not only that the right path was built.
        const char* file;
    };
    // Without a device language, every code but 0, 3 and 4 reads as English.
    const Case cases[] = {
        {E_LANG_ENGLISH, "en", "English", "Language choice", "movie/en/opening_movie", "english file"},
        {E_LANG_FRENCH, "fr", "Français", "Choix de langue", "movie/fr/opening_movie", "french file"},
        {E_LANG_GERMAN, "de", "Deutsch", "Sprachliche Wahl", "movie/de/opening_movie", "german file"},
        {E_LANG_NOT_CHOSEN, "en", "English", "Language choice", "movie/en/opening_movie", "english file"},
        {1, "en", "English", "Language choice", "movie/en/opening_movie", "english file"},
        {99, "en", "English", "Language choice", "movie/en/opening_movie", "english file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        select(c.code);
        EXPECT_STREQ(LanguageManager::getLocalizePath(c.code), c.folder);
        EXPECT_STREQ(LanguageManager::getLangString(c.code), c.name);
        EXPECT_STREQ(LanguageManager::getLangSelectString(c.code), c.selectTitle);
        EXPECT_STREQ(LanguageManager::getOpeningMovieFilePath(c.code), c.movie);
        // The English folder always comes second, so for English the same entry stands twice. The
        // resolution order is given the same list.
        const std::vector<std::string> paths = {std::string(c.folder) + "/hd/", "en/hd/"};
        EXPECT_EQ(FileUtils::getInstance()->getSearchPaths(), paths);
        EXPECT_EQ(FileUtils::getInstance()->getSearchResolutionsOrder(), paths);
        EXPECT_EQ(lookUp("which"), c.file);
    }
}

// The picture title.png exists in both folders with different content, so the text read back tells
// which folder won. The other picture exists only in English and can be found only through the
// second path.
TEST_F(LanguageManagerTest, SearchPathPrefersTheLanguageFolderAndFallsBackToEnglish) {
    writeAsset("fr/hd/title.png", "fr");
    writeAsset("en/hd/title.png", "en");
    writeAsset("en/hd/only_english.png", "en");
    FileUtils* files = FileUtils::getInstance();

    select(E_LANG_FRENCH);
    EXPECT_EQ(files->getStringFromFile("title.png"), "fr");
    EXPECT_EQ(files->getStringFromFile("only_english.png"), "en");

    select(E_LANG_ENGLISH);
    // The French file still exists; reading "en" shows that the old language's folder has left the
    // search path.
    EXPECT_EQ(files->getStringFromFile("title.png"), "en");
}

TEST_F(LanguageManagerTest, SelectionIsStoredAndReadBack) {
    SettingsStore* store = SettingsStore::getInstance();
    LanguageManager::load();
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_NOT_CHOSEN);  // absent key

    EXPECT_TRUE(LanguageManager::setSelectedLanguage(E_LANG_GERMAN));
    // The result tells whether the code changed, so choosing the same language again gives false.
    EXPECT_FALSE(LanguageManager::setSelectedLanguage(E_LANG_GERMAN));
    // The default 0 is the English code, so a key that was not written would fail here and not
    // pass as German.
    EXPECT_EQ(store->getIntegerForKey("selected_language", 0), E_LANG_GERMAN);
    // The search path follows only when asked to.
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), "en/hd/");

    // Written past the manager, as a value from an earlier run would be. Unlike
    // setSelectedLanguage, load() also rebuilds the search path, which the check after it relies
    // on.
    store->setIntegerForKey("selected_language", E_LANG_FRENCH);
    LanguageManager::load();
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_FRENCH);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), "fr/hd/");

    LanguageManager::resetSelectedLanguage();
    EXPECT_EQ(LanguageManager::getSelectedLanguage(), E_LANG_NOT_CHOSEN);
    // Resetting stores the "not chosen" code and does not remove the key: a removed key would read
    // as the default 0.
    EXPECT_EQ(store->getIntegerForKey("selected_language", 0), E_LANG_NOT_CHOSEN);
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), "en/hd/");
}

// The reader cuts the file at each semicolon and each piece at its equals signs, then strips
// blanks and quotes from both ends of key and value. So "eq" = "b=c" keeps only b, and "semi" =
// "x;y" becomes one entry with the value x plus a rest without an equals sign, which is dropped.
// Of two equal keys the first one stays.
TEST_F(LanguageManagerTest, StringsFileEntriesAreCutAtTheFirstSemicolonAndEqualsSign) {
    struct Case {
        const char* file;
        const char* key;
        // Where this is kMissing's text, the case expects no entry at all. That differs from an
        // entry with an empty value, which is found and returned as "".
        const char* expected;
    };
    const Case cases[] = {
        {"\"greeting\" = \"Hello\";", "greeting", "Hello"},
        {"  \"spaced\"\t=\t\"value\"  ;\r\n", "spaced", "value"},
        {"plain = text;", "plain", "text"},
        {"'single' = 'quoted';", "single", "quoted"},
        {"\"eq\" = \"b=c\";", "eq", "b"},
        {"\"semi\" = \"x;y\";", "semi", "x"},
        {"\"semi\" = \"x;y\";", "y", kMissing.c_str()},
        {"\"twice\" = \"first\";\n\"twice\" = \"second\";", "twice", "first"},
        {"\"apostrophe\" = \"l'amour'\";", "apostrophe", "l'amour"},
        {"\"blank\" = \"\";", "blank", ""},
        {"\"ends at equals\" =;", "ends at equals", kMissing.c_str()},
        {"\"\" = \"empty key\";", "", "empty key"},
        {"\"%s\nに設定しました。\" = \"Set to\n%s.\";", "%s\nに設定しました。", "Set to\n%s."},
        // No escapes: a backslash and n are two plain characters.
        {"\"a\\nb\" = \"escaped\";", "a\nb", kMissing.c_str()},
        {"\"a\\nb\" = \"escaped\";", "a\\nb", "escaped"},
        {";;\"after separators\" = \"found\";;", "after separators", "found"},
        {"\"no final semicolon\" = \"kept\"", "no final semicolon", "kept"},
        {"no equals sign at all;", "no equals sign at all", kMissing.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeAsset("en/Localizable.strings", c.file);
        // The same code is selected each time, yet the search path is rebuilt, and that drops the
        // texts of the previous case. Without it the next lookup would still use them.
        select(E_LANG_ENGLISH);
        EXPECT_EQ(lookUp(c.key), c.expected);
    }
}

TEST_F(LanguageManagerTest, MissingOrEmptyFileGivesTheFallbackUntilAFileArrives) {
    select(E_LANG_GERMAN);
    // The three contents are no file, an empty file and a text with no separator; all leave the
    // table empty. The cast gives the null entry the type of the string literals, since a braced
    // list in a range loop needs one common element type.
    for (const char* content : {static_cast<const char*>(nullptr), "", "neither separator"}) {
        SCOPED_TRACE(content ? content : "(no file)");
        if (content) writeAsset("de/Localizable.strings", content);
        else removeAsset("de/Localizable.strings");
        LanguageManager::updateSearchPath();
        EXPECT_EQ(LanguageManager::LocalizedString("キー", "none"), "none");
    }
    // The table is still empty, so the next lookup reads the file again.
    writeAsset("de/Localizable.strings", "\"キー\" = \"Schlüssel\";");
    zorvi::LogCapture log;
    // The capture is opened before this lookup because it is the one that loads the file, and the
    // load itself writes one of the expected lines.
    EXPECT_EQ(LanguageManager::LocalizedString("キー", "none"), "Schlüssel");
    EXPECT_TRUE(log.contains("update: LocalizedString: 4"));
    EXPECT_TRUE(log.contains("localize: de [キー] -> [Schlüssel]"));

    // Once loaded, it is not read again until the search path is rebuilt.
    writeAsset("de/Localizable.strings", "\"キー\" = \"geändert\";");
    EXPECT_EQ(LanguageManager::LocalizedString("キー", "none"), "Schlüssel");
    LanguageManager::updateSearchPath();
    EXPECT_EQ(LanguageManager::LocalizedString("キー", "none"), "geändert");
}

// Only the three supported languages have heroes. The other codes, whether inside the table,
// negative or past its end, must give a count of 0, no enabled hero and id 0.
TEST_F(LanguageManagerTest, HeroTableOffersHeroesOnlyForKnownRows) {
    struct Case {
        int code;
        int count;
        std::vector<int> idsByIndex;  // indices 0-4, then one far outside
    };
    const Case cases[] = {
        {E_LANG_ENGLISH, 4, {0, 1, 2, 3, 0, 0}},
        {E_LANG_FRENCH, 4, {0, 1, 2, 3, 0, 0}},
        {E_LANG_GERMAN, 4, {0, 1, 2, 3, 0, 0}},
        {1, 0, {0, 0, 0, 0, 0, 0}},
        {2, 0, {0, 0, 0, 0, 0, 0}},
        {5, 0, {0, 0, 0, 0, 0, 0}},
        {E_LANG_NOT_CHOSEN, 0, {0, 0, 0, 0, 0, 0}},
        {6, 0, {0, 0, 0, 0, 0, 0}},
        {-100, 0, {0, 0, 0, 0, 0, 0}},
    };
    // Runs in step with idsByIndex, so both need six entries; the last id belongs to index 7, not
    // 5.
    const int indices[] = {0, 1, 2, 3, 4, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LanguageManager::getEnableCharaNum(c.code), c.count);
        // Goes one past each end of the hero ids 0 to 3, so -1 and 4 must be refused even for a
        // language that has heroes.
        for (int chara = -1; chara <= 4; ++chara) {
            EXPECT_EQ(LanguageManager::isEnableChara(c.code, chara), c.count == 4 && chara >= 0 && chara <= 3)
                << "hero " << chara;
        }
        for (std::size_t i = 0; i < c.idsByIndex.size(); ++i) {
            // Id 0 is both the first hero and the answer for an index without one. The id alone
            // cannot tell them apart, so the count has to be asked first.
            EXPECT_EQ(LanguageManager::getCharaIdFromIdx(c.code, indices[i]), c.idsByIndex[i]) << "index " << indices[i];
        }
    }
    EXPECT_EQ(LanguageManager::getCharaIdFromIdx(E_LANG_ENGLISH, -1), 0);
}

// The language part of the locale is compared as a whole and without regard to case: "FR-fr" is
// French, but "french" is not, although it starts with the same letters. An empty locale gives
// English.
TEST(LanguageDeviceRule, FrenchAndGermanDevicesKeepTheirLanguageAndEveryOtherIsEnglish) {
    const struct {
        const char* locale;
        int code;
    } cases[] = {
        {"fr", E_LANG_FRENCH}, {"fr_CA", E_LANG_FRENCH}, {"FR-fr", E_LANG_FRENCH},  {"de", E_LANG_GERMAN},
        {"de_AT", E_LANG_GERMAN}, {"en", E_LANG_ENGLISH}, {"ja", E_LANG_ENGLISH},  {"zh_TW", E_LANG_ENGLISH},
        {"it", E_LANG_ENGLISH},  {"es", E_LANG_ENGLISH},  {"french", E_LANG_ENGLISH}, {"", E_LANG_ENGLISH},
    };
    for (const auto& c : cases) EXPECT_EQ(LanguageManager::languageForDeviceLocale(c.locale), c.code) << c.locale;
    // Without the Java side the platform reports nothing.
    EXPECT_EQ(LanguageManager::getDeviceLanguage(), E_LANG_ENGLISH);
}

}  // namespace
