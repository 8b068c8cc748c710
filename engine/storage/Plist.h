#pragma once
// XML property lists to and from `PlistValue`, with pugixml.
//
// Reading takes the single value under <plist> (or a bare root value): <dict> with
// alternating <key> and value elements, <array>, and the leaves <string>, <integer>,
// <real>, <date> and <data> as their text, <true/> as "1" and <false/> as "0". Writing
// gives <dict>, <array> and <string> elements only, indented, UTF-8, so every text comes
// back exactly as it went in.
#include <string>

namespace zorvi {

class PlistValue;

class Plist {
public:
    // False, with `error` set, when the text is not a well-formed property list; `out` is
    // left untouched then.
    static bool parse(const std::string& xml, PlistValue& out, std::string* error = nullptr);
    static std::string serialize(const PlistValue& value);
};

}  // namespace zorvi
