#pragma once
// The display language: the code the player chose, the asset folder it points the file
// search at, and the texts of the game looked up in that folder's "Localizable.strings".
//
// Every operation is static and works on the one instance (created on first use, never
// freed), so both `LanguageManager::LocalizedString(...)` and
// `LanguageManager::getInstance()->LocalizedString(...)` read the same state.
//
// Codes 0 (English), 3 (French) and 4 (German) name their own folder. Every other code, -1
// (not chosen yet) above all, follows the device rule: the language the platform reports
// (through the Java side) picks French or German, anything else English. The platform is
// asked once per launch and again at each return to the foreground, not at every lookup.
//
// The strings file is a run of entries `"key" = "value";`. The whole text is cut at every
// ';', each piece at every '=', and only the first two parts count; so a value can hold
// neither ';' nor '=' (the shipped files keep both out). Quotes, apostrophes, ';' and white
// space are trimmed off both ends of key and value; nothing is unescaped, so a key with a
// line break is written with a real line break. The first entry of a key wins. A file
// saved with CR LF line ends or a leading UTF-8 byte-order mark reads as its LF twin.
//
// Rendering thread only.
#include <map>
#include <string>

enum _e_lang_ {
    E_LANG_NOT_CHOSEN = -1,
    E_LANG_ENGLISH = 0,
    E_LANG_FRENCH = 3,
    E_LANG_GERMAN = 4,
};

class LanguageManager {
public:
    // Heroes offered per language code 0-5 (rows) and character identifier 0-3.
    static const int _enable_chara[6][4];

    // First call: reads "selected_language" (default -1) and builds the search path.
    static LanguageManager* getInstance();

    static int getSelectedLanguage();
    // Stores the code in "selected_language"; true when it differs from the one held.
    // The search path stays as it was until `updateSearchPath`.
    static bool setSelectedLanguage(int code);
    // Search paths {"<folder>/hd", "en/hd"} (also the resolution order), then reloads
    // the strings table.
    static void updateSearchPath();
    // Re-reads "selected_language" and rebuilds the search path.
    static void load();
    // Back to -1 ("not chosen"), stored, search path rebuilt.
    static void resetSelectedLanguage();
    // Asks the Java side for its language list; the choice comes back through the
    // activity's `onSelectedLanguage` entry point.
    static void showSelectLangView();

    // "en", "fr", "de"; other codes by the device rule.
    static const char* getLocalizePath(int code);
    // "English", "Français", "Deutsch".
    static const char* getLangString(int code);
    // The title of the language choice in that language.
    static const char* getLangSelectString(int code);
    // "movie/<folder>/opening_movie".
    static const char* getOpeningMovieFilePath(int code);

    // The current language's text for `key`, or `fallback` when the strings file has none.
    static std::string LocalizedString(const std::string& key, const std::string& fallback);

    // Codes outside 0-5 and identifiers outside 0-3 offer no hero (false, 0).
    static bool isEnableChara(int code, int charaId);
    static int getEnableCharaNum(int code);
    // The identifier of the index-th offered hero (from 0); 0 when there is none.
    static int getCharaIdFromIdx(int code, int index);

    // The device rule: E_LANG_FRENCH, E_LANG_GERMAN or E_LANG_ENGLISH for the language the
    // platform reported. The Java side is asked once, when first needed, and again only by
    // `updateDeviceLanguage`, so every folder, key and text of one stretch of play follows
    // the same answer.
    static int getDeviceLanguage();
    // At each return to the foreground (the player may have changed the device language
    // meanwhile). While the current code follows the device, the Java side is asked at once and
    // a changed answer rebuilds the search path and the strings table together; with a chosen
    // language the old answer is only dropped and asked for again when next needed.
    static void updateDeviceLanguage();
    // The same rule for a platform language text: an ISO 639 code, optionally followed by
    // a region ("fr", "fr_CA", "de-AT"), in any letter case.
    static int languageForDeviceLocale(const std::string& locale);

private:
    LanguageManager();
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    // Parses the current code's strings file into the table; the table stays empty when
    // the file is missing, empty or holds no entry.
    void loadStrings();

    static LanguageManager* m_instance;
    // The device rule's last answer; E_LANG_NOT_CHOSEN while it is to be asked.
    static int m_deviceLanguage;

    int selected_language;
    std::map<std::string, std::string> m_strings;
};
