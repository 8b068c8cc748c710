#pragma once
// UTF-8 helpers. All of them stop at the end of the text: a truncated last character
// is dropped, never read past. A byte that cannot start a character decodes as U+FFFD.
#include <cstddef>
#include <string>

namespace zorvi {
namespace utf8 {

// Bytes a character with this lead byte claims (1 for a stray or invalid byte).
std::size_t sequenceLength(unsigned char lead);

// Decodes the character at `pos`; advances `pos` past it. Returns false at the end or
// when the last character is cut short (then `pos` moves to the end).
bool next(const std::string& text, std::size_t& pos, char32_t& out);

std::u32string toUtf32(const std::string& text);
std::string fromUtf32(const std::u32string& text);
std::string encode(char32_t c);

// Number of whole characters.
std::size_t length(const std::string& text);

// The first `count` whole characters.
std::string prefix(const std::string& text, std::size_t count);

}  // namespace utf8
}  // namespace zorvi
