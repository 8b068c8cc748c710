/*
 * Loads two tab-separated text files into maps and answers lookups from them. A file passes
 * through readText and linesOf, then each line is split into fields, its numbers go through
 * readInts, and the record is stored by id or row number. getInstance() loads only the speech
 * lines, so the output id lookups return "" until loadShopOutputIdData() has been called. A speech
 * lookup also stores the line it chose in _lastSelectedSerif, which the next lookup overwrites.
 */
#include "Classes/foundation/DataTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "Classes/foundation/TextHelpers.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

using namespace zorvi;

DataTable* DataTable::instance = nullptr;

namespace {

const char* const kSerifFile = "data/mypage_fukidashi_serif.txt";
const char* const kShopOutputIdFile = "data/shop_output_id.txt";
const char* const kNamePlaceholder = "<NAME>";
const char* const kNameShown = "◯◯◯◯";

// A whole decimal int (surrounding blanks allowed); false for anything else.
bool parseInt(std::string_view field, int& out) {
    // strtol needs a terminated string and a view has no terminator, hence the copy.
    const std::string text = trim(std::string(field), " \t\r");
    // Without this check an empty field would pass as 0, because strtol stops at once on the
    // terminator.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "12a" fails because parsing stops at the a. Where long is wider than int, 2147483648 fits
    // the long and is refused by the INT_MAX comparison; elsewhere ERANGE catches it. A failure
    // leaves `out` untouched.
    if (*end != '\0' || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// The whole file, with CR LF line ends and a leading byte-order mark read as in its LF twin;
// "" when it is missing (logged).
std::string readText(const char* name, bool logPath) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (logPath) log("fullpath=%s ", path.c_str());
    if (!FileUtils::getInstance()->isFileExist(path)) {
        log("DataTable: %s not found", name);
        return "";
    }
    return withLfLineEnds(FileUtils::getInstance()->getStringFromFile(path));
}

// The text's lines up to the first empty one, as views into it: loading copies no line, so
// it stays linear in the file's size.
std::vector<std::string_view> linesOf(const std::string& text) {
    std::vector<std::string_view> lines = splitViews(text, '\n');
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) {
            lines.resize(n);
            break;
        }
    }
    return lines;
}

// Reads the numeric fields `fields[0..count)` into `out`, stopping at the end of the line
// (missing fields keep their values). False, logged, when a present field is not a number.
bool readInts(const std::vector<std::string_view>& fields, std::size_t count, int* const* out,
              const char* file, std::size_t lineNumber) {
    for (std::size_t i = 0; i < count && i < fields.size(); ++i) {
        if (!parseInt(fields[i], *out[i])) {
            // The precision limits the output to the field, as the view is not terminated.
            log("DataTable: %s line %zu: field %zu is not a number: \"%.*s\"", file, lineNumber, i + 1,
                static_cast<int>(fields[i].size()), fields[i].data());
            return false;
        }
    }
    return true;
}

}  // namespace

DataTable* DataTable::getInstance() {
    if (!instance) {
        instance = new DataTable();
        instance->load();
    }
    return instance;
}

void DataTable::load() {
    // This empties the output ids too, and they are not loaded again here: call
    // loadShopOutputIdData() after load(), not before. It also lets changed speech lines in, since
    // an id still in the map would win over the file.
    removeAllMapData();
    loadMyPageFukidashiSerifData();
}

void DataTable::loadMyPageFukidashiSerifData() {
    const std::string text = readText(kSerifFile, true);
    const std::vector<std::string_view> lines = linesOf(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::vector<std::string_view> fields = splitViews(lines[n], '\t');
        auto data = std::make_unique<MyPageFukidashiSerifData>();
        // Starts at the default plus one, so a line without this field gets the default back after
        // the subtraction below; a 3 in the file is stored as 2.
        int fileChara = data->chara + 1;
        int* const ints[] = {&data->id, &fileChara, &data->condition, &data->type,
                             &data->minCount, &data->maxCount};
        if (!readInts(fields, 6, ints, kSerifFile, n + 1)) continue;
        data->chara = fileChara - 1;
        if (_serifs.count(data->id)) continue;
        // A record takes one line, so a line break in the text is written as two characters and
        // turned into a real one here.
        if (fields.size() > 6) data->text = replace(std::string(fields[6]), "\\n", "\n");
        const int id = data->id;
        _serifs.emplace(id, std::move(data));
    }
}

void DataTable::loadShopOutputIdData() {
    _shopOutputIds.clear();
    const std::string text = readText(kShopOutputIdFile, false);
    const std::vector<std::string_view> lines = linesOf(text);
    // Line 1 is the header; data rows are numbered from 1.
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<std::string_view> fields = splitViews(lines[n], '\t');
        auto data = std::make_unique<ShopOutputIdData>();
        // Taken from the line's position, so a skipped line leaves a gap: if the second data line
        // is bad, the rows are 1, 3 and so on.
        data->row = static_cast<int>(n);
        int* const ints[] = {&data->type};
        if (!readInts(fields, 1, ints, kShopOutputIdFile, n + 1)) continue;
        if (fields.size() > 1) data->lawsonOutputId = fields[1];
        if (fields.size() > 2) data->famimaOutputId = fields[2];
        if (fields.size() > 3) data->key = fields[3];
        const int row = data->row;
        _shopOutputIds[row] = std::move(data);
    }
}

void DataTable::removeAllMapData() {
    _serifs.clear();
    _shopOutputIds.clear();
}

std::string DataTable::getMyPageFukidashiSerif(int chara, int type, int condition, int count,
                                               const std::string& name) {
    std::vector<const std::string*> candidates;
    for (const auto& entry : _serifs) {
        const MyPageFukidashiSerifData& d = *entry.second;
        if (d.chara != chara) continue;
        // The ANY type, condition 0 and maximum -1 each match whatever the caller passes. Both
        // count limits are inclusive: 5 to 10 accepts 5 and 10 but not 11.
        if (d.type != E_MYPAGE_FUKIDASHI_TYPE_ANY && d.type != type) continue;
        if (d.condition != 0 && d.condition != condition) continue;
        if (d.minCount > count) continue;
        if (d.maxCount != -1 && d.maxCount < count) continue;
        candidates.push_back(&d.text);
    }
    _lastSelectedSerif.clear();
    // Also guards the modulo below, which would divide by zero with no candidates.
    if (candidates.empty()) return "";
    const std::string& chosen = *candidates[std::rand() % candidates.size()];
    _lastSelectedSerif = replace(chosen, kNamePlaceholder, kNameShown);
    return replace(chosen, kNamePlaceholder, name);
}

std::string DataTable::getLastSelectedMyPageFukidashiSerif() const { return _lastSelectedSerif; }

const ShopOutputIdData* DataTable::findShopOutputId(int type, const std::string& key) const {
    // The map is ordered by row number, so the first hit is the lowest row. The pointer is valid
    // until the output ids are cleared or reloaded.
    for (const auto& entry : _shopOutputIds)
        if (entry.second->type == type && entry.second->key == key) return entry.second.get();
    return nullptr;
}

std::string DataTable::getLawsonOutputId(int type, const std::string& key) const {
    const ShopOutputIdData* row = findShopOutputId(type, key);
    return row ? row->lawsonOutputId : "";
}

std::string DataTable::getFamimaOutputId(int type, const std::string& key) const {
    const ShopOutputIdData* row = findShopOutputId(type, key);
    return row ? row->famimaOutputId : "";
}
