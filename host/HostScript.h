#pragma once
// The host's script language: one command a line, '#' starts a comment.
#include <string>
#include <vector>

namespace zorvi {
namespace host {

struct ScriptCommand {
    enum class Kind {
        Wait,             // wait N
        Tap,              // tap X Y
        Back,             // back
        TapPicture,       // tap-picture NAME
        TapPictureUnder,  // tap-picture-under TAG NAME
        TapUntilPicture,  // tap-until-picture X Y NAME MAX
        WaitPicture,      // wait-picture NAME MAX
        WaitScene,        // wait-scene TAG MAX
        Type,             // type TEXT
        TypeTag,          // type-tag TAG TEXT
        TypeAt,           // type-at X Y TEXT
        PageMessage,      // page-message TEXT
        Dump,             // dump
        Shot,             // shot NAME (a file name: no '/', not "." or "..")
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the line as written, for messages
    float x = 0, y = 0;
    long count = 0;  // frames (wait, the MAX of waits) or taps (tap-until-picture)
    long tag = 0;
    std::string text;  // picture name or typed text
};

// A whole decimal number, nothing else; false (and `out` unchanged) otherwise.
bool parseWholeNumber(const std::string& text, long& out);
// A finite decimal number, nothing else; false (and `out` unchanged) otherwise.
bool parseNumber(const std::string& text, float& out);

// Parses a whole script; on a malformed line returns false with "line N: ..." in `error`.
bool parseHostScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace host
}  // namespace zorvi
