#pragma once
// A property-list value: a text leaf, an array or a dictionary. Every leaf is text: a
// property list's <true/> reads "1", <false/> "0", integers and reals their own text.
// Dictionaries keep their keys in document (insertion) order; setting an existing key
// replaces its value in place. A large dictionary finds its keys through an index, so
// building one key by key is linear.
//
// Reading a leaf as a number or flag follows the C library's rules, so that values written
// as text by any program read the same way: `asInt` is the leading decimal integer (0 when
// there is none), `asFloat` the leading decimal number in single precision, `asBool` false
// for "", "0" and "false" and true for anything else.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvi {

class PlistValue {
public:
    enum class Type { String, Array, Dictionary };
    using Array = std::vector<PlistValue>;
    using Entry = std::pair<std::string, PlistValue>;
    using Dictionary = std::vector<Entry>;

    PlistValue() = default;  // the empty text
    PlistValue(std::string text);
    PlistValue(const char* text);
    static PlistValue makeArray();
    static PlistValue makeDictionary();

    Type type() const { return type_; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isDictionary() const { return type_ == Type::Dictionary; }

    // Leaves. A container reads as "" (and so 0 / false).
    const std::string& asString() const;
    int asInt() const;
    float asFloat() const;
    bool asBool() const;

    // Arrays and dictionaries: number of elements or entries (0 for a leaf).
    std::size_t size() const;

    // Arrays. `at` gives the empty text out of range or on a non-array.
    const Array& elements() const { return array_; }
    const PlistValue& at(std::size_t index) const;
    // Turns a leaf into an array first.
    void push_back(PlistValue value);

    // Dictionaries. `get` gives the empty text for a missing key or on a non-dictionary.
    const Dictionary& entries() const { return dictionary_; }
    bool contains(const std::string& key) const;
    const PlistValue* find(const std::string& key) const;
    PlistValue* find(const std::string& key);
    const PlistValue& get(const std::string& key) const;
    // Turns a leaf into a dictionary first. Returns the stored value.
    PlistValue& set(const std::string& key, PlistValue value);
    bool erase(const std::string& key);
    // Room for `entries` entries in a dictionary, before adding them one by one.
    void reserve(std::size_t entries);

    bool operator==(const PlistValue& other) const;
    bool operator!=(const PlistValue& other) const { return !(*this == other); }

private:
    // Below this many entries a scan is cheaper than an index.
    static constexpr std::size_t kIndexFrom = 16;
    void reindex();

    Type type_ = Type::String;
    std::string text_;
    Array array_;
    Dictionary dictionary_;
    // Position of each key in dictionary_; empty while the dictionary is small.
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace zorvi
