/*
 * Turns script text into a list of ScriptCommand, one for each line that is neither blank nor a
 * comment. parseHostScript looks up the first word in a table of forms, which says how many
 * numbers follow, whether text comes after them and whether a MAX closes the line. words() and
 * trim() cut the line up accordingly, and the two number parsers convert the pieces. The first
 * malformed line stops the parse with its line number in the message.
 */
#include "host/HostScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace zorvi {
namespace host {
// strtol leaves `end` at the first character it could not use, so "12" passes and "12px" fails.
// Empty text needs its own test, because there `end` would already stand on the terminator.
bool parseWholeNumber(const std::string& text, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it, so a value left by an earlier call
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // strtof reads "inf" and "nan" without an error, so they are turned away here.
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

namespace {

std::string trim(const std::string& s) {
    // Including '\r' lets scripts with Windows line ends parse like the others.
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits off the first `n` words; the rest of the line (trimmed) is the last element.
std::vector<std::string> words(const std::string& rest, std::size_t n, std::string& tail) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = rest.find_first_not_of(" \t", pos);
        // Too few words is not an error here; the caller compares the size of the result with what
        // it asked for.
        if (b == std::string::npos) break;
        const auto e = rest.find_first_of(" \t", b);
        out.push_back(rest.substr(b, e == std::string::npos ? std::string::npos : e - b));
        pos = e == std::string::npos ? rest.size() : e;
    }
    // For "300 40 hello world" and n = 2, pos stops at 6 and the tail is "hello world", inner
    // spaces kept.
    tail = trim(rest.substr(pos));
    return out;
}

}  // namespace

// Commands are appended to `out`, which is not cleared first; after a failure it still holds those
// from the lines before the bad one.
bool parseHostScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    using K = ScriptCommand::Kind;
    struct Form {
        const char* name;
        K kind;
        std::size_t numbers;  // leading numeric words
        bool tailText;        // a text (picture or typed text) follows
        bool trailingCount;   // a MAX follows the text
    };
    static const Form forms[] = {
        {"wait", K::Wait, 1, false, false},
        {"tap", K::Tap, 2, false, false},
        {"back", K::Back, 0, false, false},
        {"dump", K::Dump, 0, false, false},
        {"tap-picture", K::TapPicture, 0, true, false},
        {"tap-picture-under", K::TapPictureUnder, 1, true, false},
        {"tap-until-picture", K::TapUntilPicture, 2, true, true},
        {"wait-picture", K::WaitPicture, 0, true, true},
        {"wait-scene", K::WaitScene, 2, false, false},
        {"type", K::Type, 0, true, false},
        {"type-tag", K::TypeTag, 1, true, false},
        {"type-at", K::TypeAt, 2, true, false},
        {"page-message", K::PageMessage, 0, true, false},
        {"shot", K::Shot, 0, true, false},
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        // '#' starts a comment only as the first character of a line. "type #1" types "#1", while
        // "back # now" fails with unexpected words.
        if (line.empty() || line[0] == '#') continue;
        std::string rest;
        // The line is not empty at this point, so head has an element to read.
        const auto head = words(line, 1, rest);
        const Form* form = nullptr;
        for (const auto& f : forms)
            if (head[0] == f.name) form = &f;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + line;
            return false;
        };
        if (!form) return fail("unknown command");

        ScriptCommand cmd;
        cmd.kind = form->kind;
        cmd.line = lineNo;
        cmd.source = line;
        std::string tail;
        const auto nums = words(rest, form->numbers, tail);
        if (nums.size() != form->numbers) return fail("missing numbers");
        // The two waits are handled before the general cases, since their numbers are frame
        // counts; by number count alone, wait-scene would be read as a point and wait as a tag.
        if (form->kind == K::WaitScene) {
            long tag = 0, max = 0;
            if (!parseWholeNumber(nums[0], tag) || !parseWholeNumber(nums[1], max) || max < 0)
                return fail("wait-scene takes TAG MAX");
            cmd.tag = tag;
            cmd.count = max;
        } else if (form->kind == K::Wait) {
            if (!parseWholeNumber(nums[0], cmd.count) || cmd.count < 0) return fail("wait takes N frames");
        } else if (form->numbers == 1) {
            if (!parseWholeNumber(nums[0], cmd.tag)) return fail("not a tag");
        } else if (form->numbers == 2) {
            if (!parseNumber(nums[0], cmd.x) || !parseNumber(nums[1], cmd.y)) return fail("not a point");
        }
        if (form->trailingCount) {
            // The last word is MAX; the picture name is what stands before it.
            const auto cut = tail.find_last_of(" \t");
            // From "title.png 5" the cut at index 9 gives a count of 5 and the name "title.png". A
            // lone "30" has no space to cut at and is refused, as the name is missing.
            if (cut == std::string::npos || !parseWholeNumber(trim(tail.substr(cut + 1)), cmd.count) ||
                cmd.count < 0)
                return fail("missing MAX");
            tail = trim(tail.substr(0, cut));
        }
        if (form->tailText) {
            if (tail.empty()) return fail("missing text");
            cmd.text = tail;
            // The picture stays inside the screenshot folder.
            if (form->kind == K::Shot &&
                (tail.find('/') != std::string::npos || tail == "." || tail == ".."))
                return fail("shot takes a file name, not a path");
        } else if (!tail.empty()) {
            // Catches surplus words after commands that take no text, such as a third number after
            // "tap 10 20".
            return fail("unexpected words");
        }
        out.push_back(cmd);
    }
    return true;
}

}  // namespace host
}  // namespace zorvi
