#pragma once
// A text file written with LF line ends, and the twins an editor on another system would
// save of it: CR LF line ends, a leading UTF-8 byte-order mark, and both.
#include <string>
#include <vector>

namespace foundation_test {

struct LineEndTwin {
    const char* name;
    std::string text;
};

inline std::vector<LineEndTwin> lineEndTwins(const std::string& lf) {
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const std::string bom = "\xEF\xBB\xBF";
    return {{"LF", lf}, {"CR LF", crlf}, {"byte-order mark", bom + lf}, {"byte-order mark, CR LF", bom + crlf}};
}

}  // namespace foundation_test
