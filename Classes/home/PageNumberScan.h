#pragma once
// The machine-readable numbers of the maker's web pages ("version=3", "days=30").
//
// The rule: the number belongs to the first line that holds the word followed by optional
// white space, '=', optional white space and decimal digits; of several such on that line
// the last one counts. The white space may cross line ends, so "version\n=\n3" counts; the
// word may end a longer word ("data-version=2" counts). Lines end at '\n' or '\r'. The text
// is taken byte for byte, NULs included. Digits whose value does not fit an int count as no
// number.
//
// A hand-written linear scan: pages can be one long line, and the scan runs on the
// rendering thread, so no backtracking search.
#include <string_view>

struct PageNumberMatch {
    bool found = false;
    // The matched line: from the start of the word's line to the end of the line where the
    // digits end.
    std::string_view line;
    // The digits themselves.
    std::string_view digits;
    // Their value; 0 when not found or too large for an int.
    int value = 0;
};

// The match of `word` in `text` (see the rule above).
PageNumberMatch findPageNumber(std::string_view text, std::string_view word);
// Its value: 0 when the text holds no such number.
int readPageNumber(std::string_view text, std::string_view word);
