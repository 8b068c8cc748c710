#pragma once
// XML property lists to and from `PlistValue`, with pugixml.
//
// Reading takes the single value under <plist> (or a bare root value): <dict> with
// alternating <key> and value elements, <array>, and the leaves <string>, <integer>,
// <real>, <date> and <data> as their text, <true/> as "1" and <false/> as "0". Arrays and
// dictionaries nested more than 512 deep are refused. Reading is linear in the size of the
// text. Writing gives <dict>, <array> and <string> elements only, indented, UTF-8, carriage
// returns as character references, so every text comes back exactly as it went in; a text
// or key holding a NUL byte, which XML cannot hold, is refused.
#include <string>

namespace zorvi {

class PlistValue;

class Plist {
public:
    // False, with `error` set, when the text is not a well-formed property list; `out` is
    // left untouched then.
    static bool parse(const std::string& xml, PlistValue& out, std::string* error = nullptr);
    // False, with `error` set, when `value` holds a text XML cannot hold; `out` is left
    // untouched then.
    static bool serialize(const PlistValue& value, std::string& out, std::string* error = nullptr);
};

}  // namespace zorvi
