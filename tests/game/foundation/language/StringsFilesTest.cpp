// The shipped strings files: every key the game looks up is in each language's file, the
// files read back exactly as written, and every value is a translation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/foundation/LanguageManager.h"
#include "Classes/foundation/StoryTables.h"
#include "engine/base/Utf8.h"
#include "engine/storage/FileUtils.h"

namespace {

// Checks the shipped strings files from two sides. One test scans the C++ sources as plain text
// for the keys the game looks up, follows tables of keys to their definitions, and asks
// LanguageManager for each key in each language. The others read the files with a stricter parser
// of their own and compare keys, values and printf placeholders. Both sides work from the source
// tree named by ZORVI_SOURCE_DIR, so that tree must be present when the program runs.
const char* const kLanguageFolders[] = {"en", "fr", "de"};
const int kLanguageCodes[] = {E_LANG_ENGLISH, E_LANG_FRENCH, E_LANG_GERMAN};

// A file that cannot be opened gives an empty string and no error, so callers that need content
// check for it. Binary mode keeps line ends as they are in the file.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string contentAssets() {
    // The trailing slash is needed: fileEntries appends the folder name directly.
    return std::string(ZORVI_SOURCE_DIR) + "/content/assets/";
}

// Stops at the end of the text at the latest, so callers compare pos with the size before reading.
// The cast is needed because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
void skipSpace(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
}

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads the C string literal (and any literals right after it, which the compiler joins) at
// `pos`, turning escapes into their characters. False when there is no literal there.
bool readLiteral(const std::string& source, std::size_t& pos, std::string& out) {
    // Becomes true once a whole literal is read, and pos moves only then. For "ab" "cd") the
    // result is abcd with pos at the bracket; when no literal is found pos stays put, so the
    // caller can try another reading from the same place. Text is appended to out, which should
    // start empty.
    bool any = false;
    while (true) {
        std::size_t start = source.find_first_not_of(" \t\r\n", pos);
        if (start == std::string::npos || source[start] != '"') return any;
        std::size_t i = start + 1;
        for (; i < source.size() && source[i] != '"'; ++i) {
            // A backslash that is the last character of the source has nothing to escape and is
            // copied, which keeps the read below inside the text.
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

// A key and the place it was found; the place is used only in failure messages.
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
        // Only the bare file name is kept, since it serves just to name the place in a failure
        // message.
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h"))
            sources.push_back({entry.path().filename().string(), readFile(entry.path())});
    }
    return sources;
}

std::string lineOf(const Source& source, std::size_t at) {
    const auto line = 1 + std::count(source.text.begin(), source.text.begin() + static_cast<long>(at), '\n');
    return source.name + ":" + std::to_string(line);
}

// Where the braces of the array definition `name[...] = {` open (just past the '{'), or npos.
std::size_t arrayBody(const std::string& text, const std::string& name) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        std::size_t pos = at + name.size();
        // Accepts the name only as a whole identifier, so a longer name that contains it is passed
        // over.
        if ((at > 0 && isIdentifierChar(text[at - 1])) || (pos < text.size() && isIdentifierChar(text[pos]))) continue;
        int dimensions = 0;
        for (skipSpace(text, pos); pos < text.size() && text[pos] == '['; skipSpace(text, pos)) {
            pos = text.find(']', pos);
            if (pos == std::string::npos) return std::string::npos;
            ++pos;
            ++dimensions;
        }
        // A definition needs at least one pair of brackets and then an equals sign. A use such as
        // name[i] or a declaration without values fails this, and the search goes on to the next
        // occurrence. A comparison with == passes here but fails at the brace check below.
        if (dimensions == 0 || pos >= text.size() || text[pos] != '=') continue;
        skipSpace(text, ++pos);
        if (pos < text.size() && text[pos] == '{') return pos + 1;
    }
    return std::string::npos;
}

// Every literal of the array definition `name[...] = { ... }` in the sources.
void addArrayLiterals(const std::vector<Source>& sources, const std::string& name, std::vector<Use>& uses) {
    bool found = false;
    for (const Source& source : sources) {
        std::size_t pos = arrayBody(source.text, name);
        if (pos == std::string::npos) continue;
        found = true;
        // Depth starts at 1 because pos is already past the opening brace, and nested rows raise
        // and lower it until the array's own brace closes. Literals are read whole before braces
        // are counted, so a brace inside a text does not disturb the depth.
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
    // A table that is looked up but not found must fail the test; otherwise its keys would
    // silently go unchecked.
    if (!found) ADD_FAILURE() << "no definition of the table " << name << " under Classes/";
}

// Every `LocalizedString("literal"`, and every literal of a table looked up as
// `LocalizedString(table[...]`, in the game's sources.
std::vector<Use> keysInSources() {
    const std::vector<Source> sources = gameSources();
    std::vector<Use> uses;
    // Only the names are collected during the scan, because a table may be defined in a source
    // that comes later. The set also keeps a table used in several places from being read more
    // than once.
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
            skipSpace(source.text, pos);
            const std::size_t begin = pos;
            while (pos < source.text.size() && isIdentifierChar(source.text[pos])) ++pos;
            const std::string identifier = source.text.substr(begin, pos - begin);
            skipSpace(source.text, pos);
            // Without a bracket after it the word is a variable, or the start of a parameter list
            // such as const in a declaration, and gives no key to check.
            if (!identifier.empty() && pos < source.text.size() && source.text[pos] == '[') tables.insert(identifier);
        }
    }
    for (const std::string& table : tables) addArrayLiterals(sources, table, uses);
    return uses;
}

// Tables of keys whose readers are screens still to come.
std::vector<Use> tableKeys() {
    std::vector<Use> uses;
    // Reads the compiled arrays, so each one must hold at least size entries. The index in the
    // place text tells which entry lacks a translation.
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
        // The asset root belongs to the shared FileUtils, so the old one is kept for TearDown;
        // left changed, it would reach later tests.
        savedAssetRoot_ = files->getAssetRoot();
        files->setAssetRoot(contentAssets());
    }
    void TearDown() override {
        zorvi::FileUtils* files = zorvi::FileUtils::getInstance();
        // LanguageManager sets these lists whenever a test switches language, so they are cleared
        // along with the root.
        files->setSearchPaths({});
        files->setSearchResolutionsOrder({});
        files->setAssetRoot(savedAssetRoot_);
    }

private:
    std::string savedAssetRoot_;
};

TEST_F(StringsFilesTest, EveryKeyTheGameLooksUpIsInEveryLanguage) {
    std::vector<Use> uses = keysInSources();
    // With no uses the loops below would have nothing to check and the test would pass, so a scan
    // that stops matching has to fail here.
    ASSERT_FALSE(uses.empty()) << "the scan found no LocalizedString call under Classes/";
    const std::vector<Use> tables = tableKeys();
    uses.insert(uses.end(), tables.begin(), tables.end());

    // The literal is split because a hex escape takes as many hex digits as follow: written in one
    // piece, the a and b of absent would become part of the character. The control character in
    // front keeps the fallback apart from a real translation.
    const std::string absent = "\x01" "absent";
    for (int code : kLanguageCodes) {
        SCOPED_TRACE(LanguageManager::getLocalizePath(code));
        LanguageManager::setSelectedLanguage(code);
        // Needed after each change of code, as it drops the previous language's texts; without it
        // every round would check the first file.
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

// A quoted text holding neither '"' nor '='; `pos` moves past the closing quote.
bool readQuoted(const std::string& text, std::size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    const std::size_t end = text.find('"', pos + 1);
    if (end == std::string::npos) return false;
    out = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    // On an equals sign the result is false although out and pos have already changed, so callers
    // must give up on the piece and not read on.
    return out.find('=') == std::string::npos;
}

// Only the whole form `"key" = "value"` between separators: a ';' or '=' inside a value would
// cut it, and a quote inside would end it early.
bool parseEntry(const std::string& piece, Entry& entry) {
    std::size_t pos = 0;
    skipSpace(piece, pos);
    if (!readQuoted(piece, pos, entry.key)) return false;
    skipSpace(piece, pos);
    if (pos >= piece.size() || piece[pos] != '=') return false;
    skipSpace(piece, ++pos);
    if (!readQuoted(piece, pos, entry.value)) return false;
    skipSpace(piece, pos);
    // Nothing but blanks may follow the value. A quote inside it, as in "k" = "a"b", ends the
    // value at a and leaves b" over, so the piece is refused.
    return pos == piece.size();
}

// The entries of a shipped strings file; a piece of another form fails the test.
std::vector<Entry> fileEntries(const std::string& folder) {
    const std::string text = readFile(contentAssets() + folder + "/Localizable.strings");
    EXPECT_FALSE(text.empty()) << folder;
    // The loop below takes only pieces that end in a semicolon and would pass over anything after
    // the last one, so the last visible character has to be that semicolon.
    EXPECT_EQ(text.find_last_not_of(" \t\r\n"), text.rfind(';')) << "text after the last entry of " << folder;
    std::vector<Entry> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(';', start)) != std::string::npos; start = end + 1) {
        const std::string piece = text.substr(start, end - start);
        Entry entry;
        if (parseEntry(piece, entry)) entries.push_back(entry);
        else ADD_FAILURE() << "not a \"key\" = \"value\" entry in " << folder << ": [" << piece << "]";
    }
    return entries;
}

bool isJapanese(char32_t c) {
    // The ranges are Unicode blocks: hiragana with katakana, the common ideographs, the full-width
    // and half-width forms, and last the CJK punctuation. A sentence left with only its Japanese
    // full stop, U+3002, is therefore caught too.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F);
}

TEST_F(StringsFilesTest, FilesReadBackAsWrittenWithTheSameKeysAndTranslatedValues) {
    // These are the characters stripped from both ends when the game reads an entry. A value
    // written as "Name: " would come back without its last space, so no key or value may begin or
    // end with one of them.
    const std::string trimmed = "; \t\v\r\n\"'";
    std::map<std::string, std::set<std::string>> keysByFolder;
    for (const char* folder : kLanguageFolders) {
        SCOPED_TRACE(folder);
        const std::vector<Entry> entries = fileEntries(folder);
        for (const Entry& entry : entries) {
            for (const std::string* part : {&entry.key, &entry.value}) {
                // The test for an empty text comes first because front() and back() need at least
                // one character.
                EXPECT_FALSE(!part->empty() && (trimmed.find(part->front()) != std::string::npos ||
                                                trimmed.find(part->back()) != std::string::npos))
                    << "would lose its ends when read: [" << *part << "]";
            }
            // The insert reports false for a key already present. The game keeps the first of two
            // equal entries, so a later one would have no effect.
            EXPECT_TRUE(keysByFolder[folder].insert(entry.key).second) << "key twice: " << entry.key;
            std::size_t pos = 0;
            char32_t c;
            bool japanese = false;
            while (zorvi::utf8::next(entry.value, pos, c)) japanese = japanese || isJapanese(c);
            EXPECT_FALSE(japanese) << "untranslated value of \"" << entry.key << "\": " << entry.value;
            // The transfer mail's recipient alone is empty: the composer opens with none.
            EXPECT_EQ(entry.value.empty(), entry.key == "TakeOverTo") << entry.key;
        }
    }
    // Comparing whole sets finds extra keys as well as missing ones, and with both languages equal
    // to English all three agree.
    EXPECT_EQ(keysByFolder["fr"], keysByFolder["en"]);
    EXPECT_EQ(keysByFolder["de"], keysByFolder["en"]);
}

TEST_F(StringsFilesTest, PlaceholdersSurviveTranslation) {
    // A value must take the same printf arguments as its key.
    auto placeholders = [](const std::string& text) {
        std::string found;
        // Takes each percent sign with the character after it, so a text with %s and later %d
        // gives "%s%d", and their order counts. Continuing two characters on treats %% as one
        // pair, and a lone percent sign at the very end is left out.
        for (std::size_t i = text.find('%'); i != std::string::npos && i + 1 < text.size(); i = text.find('%', i + 2))
            found += text.substr(i, 2);
        return found;
    };
    // Formats named by a plain key: the conversions the game fills in.
    const std::map<std::string, std::string> formats = {{"TakeOverContain", "%s%s"}};
    for (const char* folder : kLanguageFolders) {
        for (const Entry& entry : fileEntries(folder)) {
            const auto format = formats.find(entry.key);
            // Most keys are source texts that carry the placeholders themselves, so value and key
            // are compared directly. A key listed in formats is a plain name without any, and its
            // expected placeholders come from that table.
            EXPECT_EQ(placeholders(entry.value), format != formats.end() ? format->second : placeholders(entry.key))
                << folder << ": " << entry.key;
        }
    }
    // If a listed key were renamed in the files, its format would no longer be matched above and
    // its value would go unchecked, so each language must still contain it.
    for (const auto& format : formats) {
        for (const char* folder : kLanguageFolders) {
            const std::vector<Entry> entries = fileEntries(folder);
            EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.key == format.first; }))
                << folder << " lacks " << format.first;
        }
    }
}

}  // namespace
