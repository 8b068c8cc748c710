/*
 * Finds the number written after a word, as in "version=3", by walking the text line by line.
 * findPageNumber() takes a line's bounds from lineEndFrom() and looks for the word inside them,
 * and digitsAfter() then checks what follows each hit. The first line with a valid hit ends the
 * scan, and readPageNumber() passes on just the value.
 */
#include "Classes/home/PageNumberScan.h"

#include <climits>
#include <cstddef>

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// Where the digits of "<space>=<space><digits>" start at `at`, or npos.
std::size_t digitsAfter(std::string_view text, std::size_t at) {
    // Searches the whole text, not one line, so white space and '=' may lie on later lines than
    // the word.
    at = skipSpace(text, at);
    if (at >= text.size() || text[at] != '=') return std::string_view::npos;
    at = skipSpace(text, at + 1);
    if (at >= text.size() || !isDigit(text[at])) return std::string_view::npos;
    return at;
}

std::size_t lineEndFrom(std::string_view text, std::size_t at) {
    while (at < text.size() && !isLineEnd(text[at])) ++at;
    return at;
}

}  // namespace

PageNumberMatch findPageNumber(std::string_view text, std::string_view word) {
    PageNumberMatch match;
    // An empty word would match everywhere and make any "=5" count, so it finds nothing.
    if (word.empty()) return match;
    std::size_t lineStart = 0;
    // lineStart may equal the size when the text is empty or ends in a line end; that last empty
    // line holds no word and the scan stops at the break below.
    while (lineStart <= text.size()) {
        const std::size_t lineEnd = lineEndFrom(text, lineStart);
        // Every occurrence on this line is tried; the white space after one ends before the
        // next occurrence starts, so the whole scan stays linear.
        std::size_t digits = std::string_view::npos;
        std::size_t at = lineStart;
        while (at + word.size() <= lineEnd) {
            // Cutting the text at lineEnd keeps the word itself on this line.
            const std::size_t hit = text.substr(0, lineEnd).find(word, at);
            if (hit == std::string_view::npos) break;
            const std::size_t found = digitsAfter(text, hit + word.size());
            if (found != std::string_view::npos) {
                digits = found;
                at = found;  // a later occurrence can only start after these digits
            } else {
                at = hit + 1;
            }
        }
        if (digits != std::string_view::npos) {
            std::size_t end = digits;
            long long value = 0;
            bool fits = true;
            while (end < text.size() && isDigit(text[end])) {
                if (fits) {
                    value = value * 10 + (text[end] - '0');
                    // Accumulation stops at the first value above INT_MAX, so the long long cannot
                    // overflow. For "2147483648" the value becomes 0, yet found stays true and
                    // digits still covers all ten characters.
                    fits = value <= INT_MAX;
                }
                ++end;
            }
            match.found = true;
            match.digits = text.substr(digits, end - digits);
            // The line runs on to where the digits end: for "version\n=\n3 x" it is the whole
            // text.
            match.line = text.substr(lineStart, lineEndFrom(text, end) - lineStart);
            match.value = fits ? static_cast<int>(value) : 0;
            return match;
        }
        if (lineEnd >= text.size()) break;
        lineStart = lineEnd + 1;
    }
    return match;
}

int readPageNumber(std::string_view text, std::string_view word) { return findPageNumber(text, word).value; }
