/*
 * Maps a language code to one of three fixed rows and feeds that row's folder to the file search
 * and to the strings parser. The code held in the single instance drives the rest: once it
 * changes, search path and table keep their old content until updateSearchPath replaces the paths,
 * empties the table and fills it again. Lookups parse the strings file whenever they find the
 * table empty. The device answer is cached in a static member beside the instance, and a rebuild
 * must come after it has been refreshed.
 */
#include "Classes/foundation/LanguageManager.h"

#include <cctype>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "Classes/foundation/CommonBridge.h"
#include "Classes/foundation/TextHelpers.h"

using namespace zorvi;

namespace {

const char* const kSelectedLanguageKey = "selected_language";
// Cutting at ';' leaves the line break in front of the next entry, and cutting at '=' leaves
// spaces and quotes around both halves. A piece such as a line break followed by "title" = "Start"
// is reduced to title and Start.
const char* const kTrimmed = "; \t\v\r\n\"'";

// The members point at string literals, so the pointers the getters return stay valid for the
// whole run.
struct LanguageColumns {
    const char* folder;
    const char* name;
    const char* selectTitle;
    const char* openingMovie;
};

const LanguageColumns kEnglish = {"en", "English", "Language choice", "movie/en/opening_movie"};
const LanguageColumns kFrench = {"fr", "Français", "Choix de langue", "movie/fr/opening_movie"};
const LanguageColumns kGerman = {"de", "Deutsch", "Sprachliche Wahl", "movie/de/opening_movie"};

// A code outside the three named ones, such as -1, 1 or 7, drops out of the first switch and is
// resolved by the second from the device answer. With code -1 on a French device the result is
// kFrench.
const LanguageColumns& columnsFor(int code) {
    switch (code) {
    case E_LANG_ENGLISH:
        return kEnglish;
    case E_LANG_FRENCH:
        return kFrench;
    case E_LANG_GERMAN:
        return kGerman;
    default:
        break;
    }
    switch (LanguageManager::getDeviceLanguage()) {
    case E_LANG_FRENCH:
        return kFrench;
    case E_LANG_GERMAN:
        return kGerman;
    default:
        return kEnglish;
    }
}

// 0, 3 and 4 name their own folder; every other code follows the device.
bool followsDevice(int code) {
    // Must name the same codes as the first switch in columnsFor: a code added only there would
    // still count as following the device in updateDeviceLanguage.
    return code != E_LANG_ENGLISH && code != E_LANG_FRENCH && code != E_LANG_GERMAN;
}

}  // namespace

// Only rows 0, 3 and 4 offer anyone. The not-chosen code -1 has no row, so it yields no hero even
// when the device rule gives it a folder.
const int LanguageManager::_enable_chara[6][4] = {
    {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0},
};

LanguageManager* LanguageManager::m_instance = nullptr;
int LanguageManager::m_deviceLanguage = E_LANG_NOT_CHOSEN;

LanguageManager::LanguageManager() : selected_language(E_LANG_NOT_CHOSEN) {}

LanguageManager* LanguageManager::getInstance() {
    if (m_instance == nullptr) {
        // Set before the search path is built: that already looks a text up.
        m_instance = new LanguageManager();
        m_instance->selected_language =
            SettingsStore::getInstance()->getIntegerForKey(kSelectedLanguageKey, E_LANG_NOT_CHOSEN);
        // Runs after the stored code has been read, because the folder is derived from it. The
        // call enters getInstance again, which returns at once now that m_instance is set.
        updateSearchPath();
    }
    return m_instance;
}

int LanguageManager::getSelectedLanguage() {
    return getInstance()->selected_language;
}

bool LanguageManager::setSelectedLanguage(int code) {
    LanguageManager* self = getInstance();
    // Compared before the assignment; afterwards the two would always be equal.
    bool changed = self->selected_language != code;
    self->selected_language = code;
    SettingsStore::getInstance()->setIntegerForKey(kSelectedLanguageKey, code);
    return changed;
}

void LanguageManager::updateSearchPath() {
    LanguageManager* self = getInstance();
    std::string folder = getLocalizePath(self->selected_language);
    // "en/hd" comes second, so an asset absent from the chosen folder can still be found in
    // English. For English both entries are the same.
    std::vector<std::string> paths = {folder + "/hd", "en/hd"};
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths(paths);
    files->setSearchResolutionsOrder(paths);
    // loadStrings keeps entries that already exist and LocalizedString parses only into an empty
    // table, so without this the previous language's texts would remain.
    self->m_strings.clear();
    // Called for its side effect: with the table just emptied, the lookup parses the new strings
    // file now. The result is dropped.
    LocalizedString("", "");
}

void LanguageManager::load() {
    getInstance()->selected_language =
        SettingsStore::getInstance()->getIntegerForKey(kSelectedLanguageKey, E_LANG_NOT_CHOSEN);
    updateSearchPath();
}

void LanguageManager::resetSelectedLanguage() {
    getInstance()->selected_language = E_LANG_NOT_CHOSEN;
    SettingsStore::getInstance()->setIntegerForKey(kSelectedLanguageKey, E_LANG_NOT_CHOSEN);
    updateSearchPath();
}

void LanguageManager::showSelectLangView() {
    CommonBridge::showSelectLangListView();
}

const char* LanguageManager::getLocalizePath(int code) {
    return columnsFor(code).folder;
}

const char* LanguageManager::getLangString(int code) {
    return columnsFor(code).name;
}

const char* LanguageManager::getLangSelectString(int code) {
    return columnsFor(code).selectTitle;
}

const char* LanguageManager::getOpeningMovieFilePath(int code) {
    return columnsFor(code).openingMovie;
}

void LanguageManager::loadStrings() {
    log("update: LocalizedString: %d", selected_language);
    std::string name = std::string(getLocalizePath(selected_language)) + "/Localizable.strings";
    FileUtils* files = FileUtils::getInstance();
    // A file saved with CR LF line ends or a byte-order mark reads as its LF twin.
    const std::string text = withLfLineEnds(files->getStringFromFile(files->fullPathForFilename(name)));
    // The table stays empty here, so the next lookup tries to read the file again.
    if (text.empty()) return;

    for (const std::string& piece : split(text, ';')) {
        std::vector<std::string> parts = split(piece, '=');
        // Skips pieces without '=', such as the line break left after the last ';'.
        if (parts.size() < 2) continue;
        std::string key = trim(parts[0], kTrimmed);
        std::string value = trim(parts[1], kTrimmed);
        auto inserted = m_strings.emplace(key, value);
        if (inserted.second) log("localize regist  key=\n%s val=\n%s", key.c_str(), value.c_str());
    }
}

std::string LanguageManager::LocalizedString(const std::string& key, const std::string& fallback) {
    LanguageManager* self = getInstance();
    if (self->m_strings.empty()) self->loadStrings();
    auto found = self->m_strings.find(key);
    // This refers to the table entry or to the caller's fallback without copying; returning by
    // value makes the copy, so a later clear of the table does not affect the caller.
    const std::string& result = found != self->m_strings.end() ? found->second : fallback;
    log("localize: %s [%s] -> [%s]", getLocalizePath(self->selected_language), key.c_str(), result.c_str());
    return result;
}

bool LanguageManager::isEnableChara(int code, int charaId) {
    if (code < 0 || code > 5 || charaId < 0 || charaId > 3) return false;
    return _enable_chara[code][charaId] != 0;
}

int LanguageManager::getEnableCharaNum(int code) {
    int count = 0;
    for (int chara = 0; chara < 4; ++chara) {
        if (isEnableChara(code, chara)) ++count;
    }
    return count;
}

// In a row {1, 0, 1, 1}, index 1 passes identifier 0, skips 1 and returns 2. A result of 0 can
// mean the first hero or no match, so callers should keep index below getEnableCharaNum.
int LanguageManager::getCharaIdFromIdx(int code, int index) {
    int seen = 0;
    for (int chara = 0; chara < 4; ++chara) {
        if (!isEnableChara(code, chara)) continue;
        if (seen == index) return chara;
        ++seen;
    }
    return 0;
}

int LanguageManager::getDeviceLanguage() {
    // Kept until the next return to the foreground: asking the Java side at every lookup costs
    // a JNI call each, and an answer that changed between two lookups would let the folder
    // and the loaded texts disagree.
    if (m_deviceLanguage == E_LANG_NOT_CHOSEN)
        m_deviceLanguage = languageForDeviceLocale(CommonBridge::getDeviceLanguage());
    return m_deviceLanguage;
}

void LanguageManager::updateDeviceLanguage() {
    // A new instance has just asked.
    if (m_instance == nullptr) {
        getInstance();
        return;
    }
    LanguageManager* self = m_instance;
    // Kept because the next line wipes the cache; getDeviceLanguage then asks afresh, and only a
    // different answer pays for a rebuild.
    const int before = m_deviceLanguage;
    m_deviceLanguage = E_LANG_NOT_CHOSEN;
    if (!followsDevice(self->selected_language)) return;
    if (getDeviceLanguage() != before) updateSearchPath();
}

int LanguageManager::languageForDeviceLocale(const std::string& locale) {
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-') break;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF. "de-AT" stops at '-' and leaves "de"; an empty text falls through
        // to English.
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "fr") return E_LANG_FRENCH;
    if (language == "de") return E_LANG_GERMAN;
    return E_LANG_ENGLISH;
}
