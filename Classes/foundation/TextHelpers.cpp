/*
 * Provides text, array and folder helpers that share no state. The splitting, replacing and
 * filling functions work on bytes, while str_len_m and sub_str_m step through UTF-8 characters
 * with one common walker, offsetAfter. split builds on splitViews and withLfLineEnds on replace.
 * delete_file opens the top folder and hands the descriptor to emptyFolder, which recurses and
 * closes what it is given.
 */
#include "Classes/foundation/TextHelpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Log.h"

using namespace zorvi;

std::vector<std::string_view> splitViews(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    // Stopping once start reaches the size is what drops the empty item after a trailing
    // separator: "a,,b," gives "a", "" and "b".
    while (start < text.size()) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            items.push_back(text.substr(start));
            break;
        }
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> items;
    // Copies each view into its own string, so the result does not depend on the lifetime of text.
    for (std::string_view item : splitViews(text, separator)) items.emplace_back(item);
    return items;
}

std::string trim(const std::string& text, const std::string& chars) {
    const std::size_t first = text.find_first_not_of(chars);
    // Covers both an empty text and one made up entirely of stripped characters; past this point
    // last is certain to be found.
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(chars);
    return text.substr(first, last - first + 1);
}

std::string replace(std::string text, std::string search, std::string replacement) {
    if (search.empty()) return text;
    // One pass: replacing match by match would shift the rest of the text at each of them.
    std::size_t pos = text.find(search);
    if (pos == std::string::npos) return text;
    // A replacement no longer than the search text can be written into the same buffer; a longer
    // one would overwrite unread text, so it is built in a second string below.
    if (replacement.size() <= search.size()) {
        // Within the text itself: what is written never overtakes what is still to be read.
        using Traits = std::string::traits_type;
        std::size_t write = pos;
        std::size_t read = pos;
        while (pos != std::string::npos) {
            // The two ranges can overlap, which move allows and copy does not.
            Traits::move(&text[write], text.data() + read, pos - read);
            write += pos - read;
            Traits::copy(&text[write], replacement.data(), replacement.size());
            write += replacement.size();
            read = pos + search.size();
            // Searching from read sees only original text, since write is never ahead of read.
            pos = text.find(search, read);
        }
        Traits::move(&text[write], text.data() + read, text.size() - read);
        // For "a\r\nb\r\nc" with CR LF replaced by LF, write ends at 4 and read at 6 of 7 bytes,
        // so the new size is 4 + 7 - 6 = 5.
        text.resize(write + text.size() - read);
        return text;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;
    while (pos != std::string::npos) {
        out.append(text, done, pos - done);
        out += replacement;
        done = pos + search.size();
        pos = text.find(search, done);
    }
    out.append(text, done, std::string::npos);
    return out;
}

std::string fillInOrder(std::string text, const std::string& conversion, std::initializer_list<std::string> values) {
    if (conversion.empty()) return text;
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find(conversion, from);
        if (at == std::string::npos) break;
        text.replace(at, conversion.size(), value);
        // Continues after the inserted value, so a value that itself contains the conversion is
        // not filled again. "2 / %d" with the value "28" becomes "2 / 28".
        from = at + value.size();
    }
    return text;
}

std::string withLfLineEnds(std::string text) {
    // The mark goes first, so it cannot end up as part of the first line. A text shorter than
    // three bytes simply compares unequal.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return replace(std::move(text), "\r\n", "\n");
}

namespace {

// Returns at least 1 for any byte, so the walk in offsetAfter always advances, even over malformed
// text.
std::size_t charBytes(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// Byte offset after `count` characters, never beyond the text.
std::size_t offsetAfter(const std::string& text, std::size_t count, std::size_t* steps) {
    std::size_t pos = 0;
    std::size_t n = 0;
    while (pos < text.size() && n < count) {
        pos += charBytes(static_cast<unsigned char>(text[pos]));
        ++n;
    }
    if (steps) *steps = n;
    // A character cut short at the end can push pos past the text. One ASCII byte followed by a
    // lone lead byte 0xC3 gives 1 + 2 = 3 for two bytes, which is clamped to 2.
    return pos < text.size() ? pos : text.size();
}

}  // namespace

int str_len_m(const std::string& text) {
    std::size_t steps = 0;
    // The byte count is a sufficient limit because a character takes at least one byte, so the
    // walk ends at the end of the text.
    offsetAfter(text, text.size(), &steps);
    return static_cast<int>(steps);
}

std::string sub_str_m(const std::string& text, int n) {
    if (n <= 0) return text;
    return text.substr(0, offsetAfter(text, static_cast<std::size_t>(n), nullptr));
}

char* str_copy(const char* text) {
    if (!text) {
        log("str_copy: null string");
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    // The parentheses zero the array; memcpy leaves the last byte alone, and that zero is the
    // terminator.
    char* copy = new char[length + 1]();
    std::memcpy(copy, text, length);
    return copy;
}

void shuffle(int* a, int n) {
    if (!a || n < 1) return;
    // Elements are only swapped, so the array keeps exactly the values it came with.
    for (int i = 0; i < n; ++i) std::swap(a[i], a[std::rand() % n]);
}

int int_comp(const void* a, const void* b) {
    // Subtracting in long long avoids int overflow: 2000000000 minus -2000000000 is 4000000000,
    // which clamps to INT_MAX and keeps the right sign.
    const long long diff =
        static_cast<long long>(*static_cast<const int*>(a)) - *static_cast<const int*>(b);
    if (diff > INT_MAX) return INT_MAX;
    if (diff < INT_MIN) return INT_MIN;
    return static_cast<int>(diff);
}

namespace {

// Empties the folder open at `dirFd` (taken over and closed). Entries are inspected without
// following links and sub-folders are opened relative to their parent with O_NOFOLLOW, so a
// link, or a folder swapped for a link meanwhile, is never entered.
int emptyFolder(int dirFd, const std::string& path) {
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        log("delete_file: cannot read %s", path.c_str());
        // fdopendir takes the descriptor only when it succeeds, so on failure it must be closed
        // here.
        close(dirFd);
        return 0;
    }
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        // Following these two would re-enter this folder or climb into its parent.
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        struct stat status;
        if (fstatat(dirfd(dir), name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        const std::string child = path + "/" + name;
        if (S_ISDIR(status.st_mode)) {
            const int childFd =
                openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (childFd < 0) {
                log("delete_file: cannot open %s", child.c_str());
                continue;
            }
            // The child call closes childFd itself, and its result does not affect what the outer
            // folder returns.
            emptyFolder(childFd, child);
        } else if (unlinkat(dirfd(dir), name, 0) != 0) {
            log("delete_file: cannot delete %s", child.c_str());
        }
    }
    // Closes dirFd as well, since the stream owns it.
    return closedir(dir);
}

}  // namespace

int delete_file(const std::string& path) {
    if (path.empty()) {
        log("delete_file: empty path refused");
        return 0;
    }
    // O_DIRECTORY makes a path naming a plain file fail to open, so it returns 0 and the file
    // stays.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    return emptyFolder(fd, path);
}
