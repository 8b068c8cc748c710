/*
 * Decoding goes through `next`, which `toUtf32`, `length` and `prefix` call until it returns
 * false. Each true result moves `pos` forward by at least one byte, so those loops end even on
 * malformed text. `encode` goes the other way, one character at a time.
 */
#include "engine/base/Utf8.h"

namespace zorvi {
namespace utf8 {

// The high bits of the lead give the length: 0xE2 & 0xF0 is 0xE0, so 3. Stray continuation bytes
// match no pattern and fall through to 1.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

bool next(const std::string& text, std::size_t& pos, char32_t& out) {
    if (pos >= text.size()) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t len = sequenceLength(lead);
    if (len == 1) {
        out = lead < 0x80 ? lead : 0xFFFD;
        ++pos;
        return true;
    }
    // Keeps the payload bits of the lead: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // For E2 82 AC, c starts at 2, becomes 0x82, then 0x20AC.
    char32_t c = lead & (0xFF >> (len + 1));
    for (std::size_t i = 1; i < len; ++i) {
        // Checked byte by byte, so in a final E2 41 the 41 is seen as a broken sequence first and
        // survives as "A".
        if (pos + i >= text.size()) {
            // Cut short at the end of the text: drop it.
            pos = text.size();
            return false;
        }
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) {
            // A broken sequence: skip the lead byte only, so the next character survives.
            out = 0xFFFD;
            ++pos;
            return true;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += len;
    out = c;
    return true;
}

std::u32string toUtf32(const std::string& text) {
    std::u32string out;
    std::size_t pos = 0;
    char32_t c;
    while (next(text, pos, c)) out.push_back(c);
    return out;
}

std::string encode(char32_t c) {
    std::string s;
    // The branches hold 7, 11, 16 and more bits. 0x20AC takes the third: 0xE0 | 2, 0x80 | 2 and
    // 0x80 | 0x2C give E2 82 AC.
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

std::string fromUtf32(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) out += encode(c);
    return out;
}

std::size_t length(const std::string& text) {
    std::size_t n = 0, pos = 0;
    char32_t c;
    while (next(text, pos, c)) ++n;
    return n;
}

std::string prefix(const std::string& text, std::size_t count) {
    std::size_t pos = 0;
    char32_t c;
    for (std::size_t i = 0; i < count; ++i) {
        // `next` moves `pos` to the end on a cut-off character, so the cut uses the position
        // before it: 61 C3 with count 2 returns "a". When the text simply runs out, this is its
        // full length.
        std::size_t before = pos;
        if (!next(text, pos, c)) return text.substr(0, before);
    }
    return text.substr(0, pos);
}

}  // namespace utf8
}  // namespace zorvi
