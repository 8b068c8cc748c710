// The shipped strings files: every key the game looks up is in each language's file, the
// files read back exactly as written, and every value is a translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Utf8.h"
#include "engine/storage/FileUtils.h"

namespace {

const char* const kLanguageFolders[] = {"en", "fr", "de"};
const int kLanguageCodes[] = {E_LANG_ENGLISH, E_LANG_FRENCH, E_LANG_GERMAN};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string contentAssets() {
    return std::string(ZORVI_SOURCE_DIR) + "/content/assets/";
}

// Reads the C string literal (and any literals right after it, which the compiler joins) at
// `pos`, turning escapes into their characters. False when there is no literal there.
bool readLiteral(const std::string& source, std::size_t& pos, std::string& out) {
    bool any = false;
    while (true) {
        std::size_t start = source.find_first_not_of(" \t\r\n", pos);
        if (start == std::string::npos || source[start] != '"') return any;
        std::size_t i = start + 1;
        for (; i < source.size() && source[i] != '"'; ++i) {
            if (source[i] != '\\' || i + 1 >= source.size()) {
                out += source[i];
                continue;
            }
            const char escaped = source[++i];
            switch (escaped) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            default: out += escaped; break;  // \" \\ \'
            }
        }
        if (i >= source.size()) return false;  // unterminated
        pos = i + 1;
        any = true;
    }
}

struct Use {
    std::string key;
    std::string where;
};

struct Source {
    std::string name;
    std::string text;
};

std::vector<Source> gameSources() {
    std::vector<Source> sources;
    const std::filesystem::path classes = std::filesystem::path(ZORVI_SOURCE_DIR) / "Classes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(classes)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            sources.push_back({entry.path().filename().string(), readFile(entry.path())});
    }
    return sources;
}

std::string lineOf(const Source& source, std::size_t at) {
    const auto line = 1 + std::count(source.text.begin(), source.text.begin() + static_cast<long>(at), '\n');
    return source.name + ":" + std::to_string(line);
}

// Every literal of the array definition `name[...] = { ... }` in the sources.
void addArrayLiterals(const std::vector<Source>& sources, const std::string& name, std::vector<Use>& uses) {
    const std::regex definition("\\b" + name + R"re(\s*(\[[^\]]*\]\s*)+=\s*\{)re");
    bool found = false;
    for (const Source& source : sources) {
        std::smatch match;
        if (!std::regex_search(source.text, match, definition)) continue;
        found = true;
        std::size_t pos = static_cast<std::size_t>(match.position(0) + match.length(0));
        for (int depth = 1; pos < source.text.size() && depth > 0;) {
            const char c = source.text[pos];
            std::string key;
            if (c == '"' && readLiteral(source.text, pos, key)) {
                uses.push_back({key, name + " in " + lineOf(source, pos)});
                continue;
            }
            depth += c == '{' ? 1 : c == '}' ? -1 : 0;
            ++pos;
        }
    }
    if (!found) ADD_FAILURE() << "no definition of the table " << name << " under Classes/";
}

// Every `LocalizedString("literal"`, and every literal of a table looked up as
// `LocalizedString(table[...]`, in the game's sources.
std::vector<Use> keysInSources() {
    const std::vector<Source> sources = gameSources();
    std::vector<Use> uses;
    std::set<std::string> tables;
    const std::string call = "LocalizedString(";
    for (const Source& source : sources) {
        for (std::size_t at = source.text.find(call); at != std::string::npos; at = source.text.find(call, at + 1)) {
            std::size_t pos = at + call.size();
            std::string key;
            if (readLiteral(source.text, pos, key)) {
                uses.push_back({key, lineOf(source, at)});
                continue;
            }
            std::smatch match;
            const std::string rest = source.text.substr(pos, 200);
            if (std::regex_search(rest, match, std::regex(R"re(^\s*([A-Za-z_][A-Za-z_0-9]*)\s*\[)re")))
                tables.insert(match[1]);
        }
    }
    for (const std::string& table : tables) addArrayLiterals(sources, table, uses);
    return uses;
}

// Tables of keys whose readers are screens still to come.
std::vector<Use> tableKeys() {
    std::vector<Use> uses;
    auto addAll = [&uses](const char* const* table, int size, const char* name) {
        for (int i = 0; i < size; ++i) uses.push_back({table[i], std::string(name) + "[" + std::to_string(i) + "]"});
    };
    addAll(g_event_short_name, EVENT_NUM, "g_event_short_name");
    addAll(g_top_event_text_1, EVENT_NUM, "g_top_event_text_1");
    addAll(g_top_event_text_2, EVENT_NUM, "g_top_event_text_2");
    addAll(g_top_event_text_3, EVENT_NUM, "g_top_event_text_3");
    return uses;
}

class StringsFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        savedAssetRoot_ = files->getAssetRoot();
        files->setAssetRoot(contentAssets());
    }
    void TearDown() override {
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        files->setAssetRoot(savedAssetRoot_);
    }

private:
    std::string savedAssetRoot_;
};

TEST_F(StringsFilesTest, EveryKeyTheGameLooksUpIsInEveryLanguage) {
    std::vector<Use> uses = keysInSources();
    ASSERT_FALSE(uses.empty()) << "the scan found no LocalizedString call under Classes/";
    const std::vector<Use> tables = tableKeys();
    uses.insert(uses.end(), tables.begin(), tables.end());

    const std::string absent = "\x01" "absent";
    for (int code : kLanguageCodes) {
        SCOPED_TRACE(LanguageManager::getLocalizePath(code));
        LanguageManager::setSelectedLanguage(code);
        LanguageManager::updateSearchPath();
        for (const Use& use : uses) {
            if (use.key.empty()) continue;  // the lookup that loads the table
            EXPECT_NE(LanguageManager::LocalizedString(use.key, absent), absent)
                << "missing key \"" << use.key << "\" (" << use.where << ")";
        }
    }
}

// Key and value of one entry as written between the quotes.
struct Entry {
    std::string key;
    std::string value;
};

bool isJapanese(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

TEST_F(StringsFilesTest, FilesReadBackAsWrittenWithTheSameKeysAndTranslatedValues) {
    // Only the whole form "key" = "value"; between separators: a ';' or '=' inside a value
    // would cut it, and a quote inside would end it early.
    const std::regex entryForm(R"re(^\s*"([^"=]*)"\s*=\s*"([^"=]*)"\s*$)re");
    const std::string trimmed = "; \t\v\r\n\"'";
    std::map<std::string, std::set<std::string>> keysByFolder;
    for (const char* folder : kLanguageFolders) {
        SCOPED_TRACE(folder);
        const std::string text = readFile(contentAssets() + folder + "/Localizable.strings");
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.find_last_not_of(" \t\r\n"), text.rfind(';')) << "text after the last entry";
        std::vector<Entry> entries;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1) {
            const std::string piece = text.substr(start, end - start);
            std::smatch match;
            if (!std::regex_match(piece, match, entryForm)) {
                ADD_FAILURE() << "not a \"key\" = \"value\" entry: [" << piece << "]";
                continue;
            }
            entries.push_back({match[1], match[2]});
        }
        for (const Entry& entry : entries) {
            for (const std::string* part : {&entry.key, &entry.value}) {
                EXPECT_FALSE(!part->empty() && (trimmed.find(part->front()) != std::string::npos ||
                                                trimmed.find(part->back()) != std::string::npos))
                    << "would lose its ends when read: [" << *part << "]";
            }
            EXPECT_TRUE(keysByFolder[folder].insert(entry.key).second) << "key twice: " << entry.key;
            std::size_t pos = 0;
            char32_t c;
            bool japanese = false;
            while (zorvi::utf8::next(entry.value, pos, c)) japanese = japanese || isJapanese(c);
            EXPECT_FALSE(japanese) << "untranslated value of \"" << entry.key << "\": " << entry.value;
            EXPECT_FALSE(entry.value.empty()) << entry.key;
        }
    }
    EXPECT_EQ(keysByFolder["fr"], keysByFolder["en"]);
    EXPECT_EQ(keysByFolder["de"], keysByFolder["en"]);
}

TEST_F(StringsFilesTest, PlaceholdersSurviveTranslation) {
    // A value must take the same printf arguments as its key.
    auto placeholders = [](const std::string& text) {
        std::string found;
        for (std::size_t i = text.find('%'); i != std::string::npos && i + 1 < text.size(); i = text.find('%', i + 2))
            found += text.substr(i, 2);
        return found;
    };
    for (int code : kLanguageCodes) {
        SCOPED_TRACE(LanguageManager::getLocalizePath(code));
        LanguageManager::setSelectedLanguage(code);
        LanguageManager::updateSearchPath();
        const std::string text = readFile(contentAssets() + LanguageManager::getLocalizePath(code) + "/Localizable.strings");
        const std::regex keyForm(R"re("([^"]*)"\s*=)re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), keyForm); it != std::sregex_iterator(); ++it) {
            const std::string key = (*it)[1];
            EXPECT_EQ(placeholders(LanguageManager::LocalizedString(key, "")), placeholders(key)) << key;
        }
    }
}

}  // namespace
