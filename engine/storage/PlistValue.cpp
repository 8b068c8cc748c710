/*
 * Holds a property-list value as a type tag with separate storage for text, array and dictionary,
 * where only the storage matching the tag is filled. Dictionary entries live in a vector that
 * keeps their order, and from 16 entries on a hash index maps each key to its position there. An
 * empty index means "scan the vector", so find and set test it first, and reindex restores the
 * rule after a change of positions.
 */
#include "engine/storage/PlistValue.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace zorvi {
namespace {

// One shared object, so at and get can return a reference that stays valid when there is nothing
// to refer to.
const PlistValue& emptyValue() {
    static const PlistValue empty;
    return empty;
}

}  // namespace

PlistValue::PlistValue(std::string text) : text_(std::move(text)) {}

// A null pointer becomes the empty text; std::string itself must not be built from null.
PlistValue::PlistValue(const char* text) : text_(text ? text : "") {}

PlistValue PlistValue::makeArray() {
    PlistValue v;
    v.type_ = Type::Array;
    return v;
}

PlistValue PlistValue::makeDictionary() {
    PlistValue v;
    v.type_ = Type::Dictionary;
    return v;
}

const std::string& PlistValue::asString() const {
    static const std::string none;
    return isString() ? text_ : none;
}

int PlistValue::asInt() const {
    // atoi's reading, without its undefined behaviour on overflow.
    long n = std::strtol(asString().c_str(), nullptr, 10);
    // Where long is 64 bits, "99999999999" is clamped to 2147483647. "12abc" gives 12.
    return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

float PlistValue::asFloat() const {
    return static_cast<float>(std::strtod(asString().c_str(), nullptr));
}

bool PlistValue::asBool() const {
    const std::string& s = asString();
    // The match is exact, so "00" and "False" both count as true.
    return !(s.empty() || s == "0" || s == "false");
}

std::size_t PlistValue::size() const {
    switch (type_) {
        case Type::Array: return array_.size();
        case Type::Dictionary: return dictionary_.size();
        case Type::String: break;
    }
    return 0;
}

const PlistValue& PlistValue::at(std::size_t index) const {
    return isArray() && index < array_.size() ? array_[index] : emptyValue();
}

// Anything that is not an array, a dictionary included, loses its contents and starts as an empty
// array.
void PlistValue::push_back(PlistValue value) {
    if (!isArray()) *this = makeArray();
    array_.push_back(std::move(value));
}

bool PlistValue::contains(const std::string& key) const { return find(key) != nullptr; }

const PlistValue* PlistValue::find(const std::string& key) const {
    // The cast is harmless because the other overload modifies nothing.
    return const_cast<PlistValue*>(this)->find(key);
}

// The returned pointer lasts only until entries are added or removed, since the vector may move
// them.
PlistValue* PlistValue::find(const std::string& key) {
    if (!isDictionary()) return nullptr;
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &dictionary_[it->second].second;
    }
    for (Entry& e : dictionary_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

const PlistValue& PlistValue::get(const std::string& key) const {
    const PlistValue* v = find(key);
    return v ? *v : emptyValue();
}

PlistValue& PlistValue::set(const std::string& key, PlistValue value) {
    if (!isDictionary()) *this = makeDictionary();
    if (!index_.empty()) {
        // One lookup finds the key or claims its place at the end.
        auto [it, added] = index_.try_emplace(key, dictionary_.size());
        // try_emplace left the index alone here, and the position it holds leads to the entry to
        // replace.
        if (!added) return dictionary_[it->second].second = std::move(value);
        dictionary_.emplace_back(key, std::move(value));
        return dictionary_.back().second;
    }
    if (PlistValue* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    dictionary_.emplace_back(key, std::move(value));
    // The 16th entry builds the index; later additions maintain it in the branch above.
    if (dictionary_.size() >= kIndexFrom) reindex();
    return dictionary_.back().second;
}

void PlistValue::reserve(std::size_t entries) {
    if (!isDictionary()) return;
    dictionary_.reserve(entries);
    // Makes room but leaves the index empty, so lookups go on scanning until reindex fills it.
    if (entries >= kIndexFrom) index_.reserve(entries);
}

bool PlistValue::erase(const std::string& key) {
    auto it = std::find_if(dictionary_.begin(), dictionary_.end(),
                           [&](const Entry& e) { return e.first == key; });
    if (it == dictionary_.end()) return false;
    dictionary_.erase(it);
    // Entries behind the erased one moved down by one, so their stored positions are stale.
    // Dropping from 16 entries to 15 leaves the index empty.
    reindex();
    return true;
}

void PlistValue::reindex() {
    index_.clear();
    if (dictionary_.size() < kIndexFrom) return;
    index_.reserve(dictionary_.size());
    for (std::size_t i = 0; i < dictionary_.size(); ++i) index_.emplace(dictionary_[i].first, i);
}

bool PlistValue::operator==(const PlistValue& other) const {
    // Dictionaries are equal only with the same entries in the same order. The index is left out,
    // being derived from them.
    return type_ == other.type_ && text_ == other.text_ && array_ == other.array_ &&
           dictionary_ == other.dictionary_;
}

}  // namespace zorvi
