#pragma once
// Text helpers for the game's own file formats, a C-string copy for the Java bridge, a
// permutation, a qsort comparator and a folder-emptying routine.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Items up to each separator, as successive line reads would give them: empty items between
// separators and before a leading one are kept; a trailing separator adds no empty item; an
// empty text gives no item.
std::vector<std::string> split(const std::string& text, char separator);
// The same items as views into `text`, which must outlive them: no item is copied.
std::vector<std::string_view> splitViews(std::string_view text, char separator);

// Strips every character of `chars` from both ends.
std::string trim(const std::string& text, const std::string& chars);

// Replaces every occurrence left to right; a replacement is never searched again, so a
// replacement holding the search text does not grow without end. An empty search text
// leaves the text unchanged.
std::string replace(std::string text, std::string search, std::string replacement);

// Each occurrence of `conversion` in turn, left to right, gets the next of `values`; those
// past the values stay. A value is never searched again. How a translation's "%s" or "%d" is
// filled: a strings file never acts as a printf format.
std::string fillInOrder(std::string text, const std::string& conversion, std::initializer_list<std::string> values);

// A text file as read, made to read as its LF twin: a leading UTF-8 byte-order mark is
// dropped and each CR LF becomes LF. A CR not followed by LF is kept.
std::string withLfLineEnds(std::string text);

// UTF-8 characters by lead byte: < 0x80 one byte, 0x80-0xDF two, 0xE0-0xEF three, 0xF0 and
// above four. A last character cut short counts as one character and is never read past.
int str_len_m(const std::string& text);
// The first n characters (clamped to the text); the whole text for n <= 0.
std::string sub_str_m(const std::string& text, int n);

// A new zero-terminated copy; release it with delete[]. Null gives null (logged).
char* str_copy(const char* text);

// For each i, swaps a[i] with a[rand() % n]. Nothing when n < 1. The caller seeds rand.
void shuffle(int* a, int n);

// qsort comparator of ints, ascending: first - second (clamped to the int range).
int int_comp(const void* a, const void* b);

// Deletes every file below the folder; the folders themselves stay. Symbolic links are
// removed, never followed, so nothing outside the folder is touched. An empty path is
// refused (logged). Returns 0 (also when the folder cannot be opened), -1 when closing fails.
int delete_file(const std::string& path);
