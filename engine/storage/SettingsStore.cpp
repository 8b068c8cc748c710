/*
 * Stores typed settings as text through SettingsDatabase and parses that text when a typed value
 * is asked for. The typed setters all end in setStringForKey(), so a value written as one type can
 * be read as another. Numeric and boolean getters fall back to the default both for a missing key
 * and for text that does not parse. A Batch groups writes into one transaction and holds the
 * database mutex until it is committed or destroyed.
 */
#include "engine/storage/SettingsStore.h"

#include <charconv>
#include <cmath>
#include <climits>
#include <cstdlib>

namespace zorvi {
namespace {

using Table = SettingsDatabase::Table;

template <typename T>
std::string shortestText(T value) {
    char buffer[64];
    // Without a format, to_chars writes the shortest text that reads back as the same value, at
    // most 24 characters for a double. It adds no terminator, so the end comes from result.ptr.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

SettingsStore* SettingsStore::getInstance() {
    static SettingsStore instance;
    return &instance;
}

// Accepts exactly "true" and "false", or a number at the start of the text after blanks; what
// follows the number is ignored, so "12px" gives 12. Passing integer also asks for a clamped whole
// number: "2.9" gives 2 and "3000000000" gives INT_MAX.
bool SettingsStore::readNumber(const std::string& text, double& number, long long* integer) {
    if (text == "true" || text == "false") {
        number = text == "true" ? 1 : 0;
        if (integer) *integer = static_cast<long long>(number);
        return true;
    }
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    // from_chars does not accept a leading plus, so it is skipped here, except before a minus:
    // "+-5" stays unreadable.
    if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-') ++p;
    // Locale-independent, so a value reads the same whatever the process locale is.
    auto parsed = std::from_chars(p, end, number);
    if (parsed.ec == std::errc::result_out_of_range) {
        // On overflow or underflow from_chars leaves number as it was, so the value has to come
        // from elsewhere.
        number = std::strtod(p, nullptr);  // gives the infinity or the zero it stands for
    } else if (parsed.ec != std::errc()) {
        return false;
    }
    if (integer) {
        // NaN fails both range comparisons below and would reach the cast, which is undefined for
        // it.
        if (std::isnan(number)) return false;
        *integer = number <= INT_MIN ? INT_MIN : number >= INT_MAX ? INT_MAX : static_cast<long long>(number);
    }
    return true;
}

bool SettingsStore::read(const std::string& key, std::string& text) const {
    return db_.read(Table::Settings, key, text);
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    std::string text;
    double number = 0;
    long long integer = 0;
    if (!read(key, text) || !readNumber(text, number, &integer)) return defaultValue;
    return static_cast<int>(integer);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    std::string text;
    double number = 0;
    if (!read(key, text) || !readNumber(text, number, nullptr)) return defaultValue;
    // Any number other than zero counts as true, so "0.5" reads as true.
    return number != 0;
}

float SettingsStore::getFloatForKey(const std::string& key, float defaultValue) const {
    std::string text;
    if (!read(key, text)) return defaultValue;
    // Parsed as float directly so that a float's shortest text gives back the same float.
    float number = 0;
    auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    // Only text that is a float from end to end is taken here. "true", leading blanks, a plus sign
    // or trailing characters go through readNumber() instead.
    if (parsed.ec == std::errc() && parsed.ptr == text.data() + text.size()) return number;
    double wide = 0;
    return readNumber(text, wide, nullptr) ? static_cast<float>(wide) : defaultValue;
}

double SettingsStore::getDoubleForKey(const std::string& key, double defaultValue) const {
    std::string text;
    double number = 0;
    if (!read(key, text) || !readNumber(text, number, nullptr)) return defaultValue;
    return number;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    std::string text;
    return read(key, text) ? text : defaultValue;
}

bool SettingsStore::setIntegerForKey(const std::string& key, int value) {
    return setStringForKey(key, std::to_string(value));
}

bool SettingsStore::setBoolForKey(const std::string& key, bool value) {
    // These are the two words readNumber() knows, so a stored true also reads as 1 through the
    // numeric getters.
    return setStringForKey(key, value ? "true" : "false");
}

bool SettingsStore::setFloatForKey(const std::string& key, float value) {
    return setStringForKey(key, shortestText(value));
}

bool SettingsStore::setDoubleForKey(const std::string& key, double value) {
    return setStringForKey(key, shortestText(value));
}

bool SettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    return db_.write(Table::Settings, key, value);
}

bool SettingsStore::hasKey(const std::string& key) const {
    std::string text;
    // An empty string or text that is not a number still counts as present; a failed read looks
    // the same as a missing key.
    return read(key, text);
}

bool SettingsStore::deleteValueForKey(const std::string& key) { return db_.remove(Table::Settings, key); }

std::vector<std::string> SettingsStore::keysWithPrefix(const std::string& prefix) const {
    return db_.keys(Table::Settings, prefix);
}

// Committed writes do not depend on this; it only folds the WAL into the database file.
void SettingsStore::flush() { db_.checkpoint(); }

// The mutex is recursive, so writes from the thread that holds the batch pass while other threads
// wait.
SettingsStore::Batch::Batch(SettingsDatabase& db) : lock_(db.mutex()), db_(db), token_(db.beginBatch()) {}

bool SettingsStore::Batch::commit() {
    // Runs once; later calls, including the one from the destructor, repeat the first answer. The
    // mutex is released only after the transaction has ended, so no other thread's write can slip
    // into it.
    if (!ended_) {
        committed_ = db_.endBatch(token_);
        ended_ = true;
        lock_.unlock();
    }
    return committed_;
}

SettingsStore::Batch::~Batch() { commit(); }

// The returned temporary is built directly in the caller's variable, so there is no second Batch
// whose destructor would end the transaction early.
SettingsStore::Batch SettingsStore::batch() { return Batch(db_); }

bool SettingsStore::reopen(const std::string& databaseFile) { return db_.open(databaseFile); }

bool SettingsStore::reopen() { return db_.open(SettingsDatabase::defaultPath()); }

void SettingsStore::close() { db_.close(); }

std::string SettingsStore::getDatabasePath() const { return db_.path(); }

void SettingsStore::failNextCommits(int count) { db_.failNextCommits(count); }

}  // namespace zorvi
