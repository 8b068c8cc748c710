/*
 * Turns one planned scene file into Lua source text. renderScript asks heading for the title,
 * messages for the lines and flagExpression for the closing flag, then places them in a fixed Lua
 * frame. Two kinds of text run through the code: plain text, which quoted must turn into a Lua
 * literal, and finished Lua expressions, which go in as they are. The choices that depend on the
 * player, such as the name and the ending, are left in the Lua and settled when the script runs.
 */
#include "tools/scenarios/ScenarioWriter.h"

#include <cstdio>
#include <sstream>
#include <vector>

namespace zorvi {
namespace scenarios {
namespace {

// The speaker is plain text, empty for the narrator, and is quoted only when renderScript writes
// the table. Quoting the other field there as well would show Lua code to the player.
struct Message {
    std::string speaker;
    std::string text;  // a Lua expression
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    // The bytes are read as unsigned so that those of accented UTF-8 letters, 0x80 and up, stay
    // above the control range and pass through unchanged.
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    // Lua reads up to three decimal digits after a backslash. Padding to three
                    // keeps a following digit apart: a tab before "1" becomes \0091, not \91,
                    // which would be "[".
                    std::snprintf(escape, sizeof escape, "\\%03u", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Measures first, then prints into a string of just that length; the extra byte in the second call
// is for the terminator. A failed or empty result gives an empty string.
template <class... Args>
std::string format(const char* fmt, Args... args) {
    const int size = std::snprintf(nullptr, 0, fmt, args...);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) std::snprintf(text.data(), text.size() + 1, fmt, args...);
    return text;
}

// Wraps around the pool: index 7 in a pool of 5 gives entry 2. The pool must not be empty and the
// index must not be negative.
const char* pick(const std::vector<const char*>& pool, int index) {
    return pool[static_cast<std::size_t>(index) % pool.size()];
}

// The language's text is itself the printf format, so every language must take the same arguments
// in the same order. The bonus check comes first because it overrides the story kind.
std::string heading(const Episode& e, const ScriptFile& f, const ScenarioLanguage& lang) {
    // The first dump of a story shows its heading before its first message.
    if (f.special == ScriptFile::Special::Bonus) return format(lang.bonusHeading, e.chapter, e.episode);
    switch (e.kind) {
        case StoryKind::Prologue:
            return format(lang.prologueHeading, e.episode);
        case StoryKind::Main:
            return e.chapter == 20 ? format(lang.lastChapterHeading, e.episode)
                                   : format(lang.chapterHeading, e.chapter, e.episode);
        case StoryKind::Event:
            if (e.charaId == 4)
                return format(lang.eventPrologueHeading, lang.eventTitles[e.number]);
            return format(lang.eventHeading, lang.eventTitles[e.number], e.part, e.episode);
        case StoryKind::SubEvent:
            return format(lang.subEventHeading, lang.eventTitles[e.number], e.part, e.episode);
        case StoryKind::Side:
            return format(lang.sideHeading, lang.sideTitles[e.number], e.chapter);
        case StoryKind::SidePrologue:
            return format(lang.sidePrologueHeading, lang.sideTitles[e.number], e.episode);
    }
    return "";
}

std::vector<Message> messages(const Episode& e, const ScriptFile& f, const ScenarioLanguage& lang) {
    const std::string hero = e.charaId < 4 ? lang.heroNames[e.charaId] : "";
    std::vector<Message> out;
    switch (f.special) {
        case ScriptFile::Special::Question:
            // A question or an answer is the file's only message: returning here skips both the
            // ordinary lines and the route ending.
            out.push_back({hero, luaTextExpression(lang.question)});
            return out;
        case ScriptFile::Special::Answer:
            out.push_back({"", luaTextExpression(lang.answer)});
            return out;
        case ScriptFile::Special::Later:
            out.push_back({"", luaTextExpression(lang.later)});
            break;
        case ScriptFile::Special::Bonus:
            out.push_back({"", luaTextExpression(lang.bonus)});
            break;
        case ScriptFile::Special::None:
            break;
    }
    for (int i = 0; i < f.lineCount; ++i) {
        const int index = f.lineSeed + i;
        if (e.kind == StoryKind::Prologue) {
            out.push_back({"", luaTextExpression(pick(lang.prologue, index))});
        } else if (e.charaId == 4 || i % 2 == 1) {
            out.push_back({"", luaTextExpression(pick(lang.narration, index))});
        } else {
            out.push_back({hero, luaTextExpression(pick(lang.heroLines, index))});
        }
    }
    // Lua's "and" binds tighter than "or", and strings count as true, so this picks one text. At
    // 95 points the first test fails and the second gives routeEnd[1]; below 90 the last remains.
    // The higher limit must be tested first.
    if (f.flag == FlagChange::Route) {
        // The three routes share this file: the love point tells which one is played.
        out.push_back({hero, "story.lovePoint >= 100 and " + luaTextExpression(lang.routeEnd[0]) +
                                 "\n        or story.lovePoint >= 90 and " +
                                 luaTextExpression(lang.routeEnd[1]) + "\n        or " +
                                 luaTextExpression(lang.routeEnd[2])});
    }
    return out;
}

// Backdrop colours: a dark shade of each hero's colour; the prologue's blue-grey.
const int kBackdrops[5][3] = {{61, 8, 28}, {8, 36, 84}, {92, 60, 18}, {62, 22, 86}, {26, 31, 46}};

// The result is Lua code, run when the last message is dismissed rather than when the script
// loads.
std::string flagExpression(const ScriptFile& f) {
    switch (f.flag) {
        case FlagChange::AddWord:
            return "story.withFlag(" + quoted(f.flagWord) + ")";
        case FlagChange::Route:
            return "story.routeFlag()";
        case FlagChange::Keep:
            break;
    }
    return "story.flag";
}

}  // namespace

std::string luaTextExpression(const std::string& text) {
    static const std::string kFirst = "{first}";
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kFirst, from)) != std::string::npos;
         from = at + kFirst.size()) {
        if (at > from) parts.push_back(quoted(text.substr(from, at - from)));
        parts.push_back("story.firstName");
    }
    // Empty text still yields one part, "", so the result is always a valid expression. "Hi
    // {first}!" becomes "Hi " .. story.firstName .. "!".
    if (from < text.size() || parts.empty()) parts.push_back(quoted(text.substr(from)));
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : " .. ") + part;
    return out;
}

std::string renderScript(const Episode& e, const ScriptFile& f, const ScenarioLanguage& lang) {
    // charaId must be 0 to 4, the rows of the colour table.
    const int* rgb = kBackdrops[e.charaId];
    std::ostringstream lua;
    lua << "-- " << lang.folder << "/lua/" << e.folder() << "/" << scriptFileName(f)
        << ": generated by zorvi-make-scenarios.\n"
        << "local layer = story.layer\n"
        << "local w, h = Director.getWinSize()\n"
        << "local k = story.scale()\n"
        << "\n"
        << "-- This file's own backdrop: the story layer removes it before the next file runs.\n"
        << "local backdrop = LayerColor.create(" << rgb[0] << ", " << rgb[1] << ", " << rgb[2]
        << ", 255)\n"
        << "layer:addChild(backdrop, -1, story.FILE_NODE_TAG)\n"
        << "local heading = Label.create(" << quoted(heading(e, f, lang)) << ", \"arial\", 24 * k)\n"
        << "heading:setPosition(w / 2, h - 170 * k)\n"
        << "backdrop:addChild(heading)\n"
        << "\n"
        << "local messages = {\n";
    for (const Message& m : messages(e, f, lang)) {
        lua << "    {" << quoted(m.speaker) << ",\n        " << m.text << "},\n";
    }
    // showNext runs once at load and reads messages[1], so the table needs at least one entry. It
    // clears messageDone before starting the animation, so that a touch during it skips instead of
    // advancing. At the end, story.flag is updated before EndScript receives it.
    lua << "}\n"
        << "local shown = 0\n"
        << "local ended = false\n"
        << "\n"
        << "local function showNext()\n"
        << "    shown = shown + 1\n"
        << "    story.messageWindow(messages[shown][1])\n"
        << "    story.messageDone = false\n"
        << "    MessageAnimationStart(story.WINDOW_TAG, messages[shown][2])\n"
        << "end\n"
        << "\n"
        << "-- A touch finishes the message, or shows the next one, or ends this file; once the\n"
        << "-- story is over, touches go on to what lies below.\n"
        << "layer:registerScriptTouchHandler(function(kind)\n"
        << "    if kind ~= 0 or ended then return false end\n"
        << "    if not story.messageDone then\n"
        << "        MessageAnimationSkip(story.WINDOW_TAG)\n"
        << "    elseif shown < #messages then\n"
        << "        showNext()\n"
        << "    else\n"
        << "        ended = true\n"
        << "        story.flag = " << flagExpression(f) << "\n"
        << "        EndScript(" << quoted(f.endLabel) << ", " << f.endSkip << ", story.flag)\n"
        << "    end\n"
        << "    return true\n"
        << "end)\n"
        << "layer:setTouchEnabled(true)\n"
        << "showNext()\n";
    return lua.str();
}

}  // namespace scenarios
}  // namespace zorvi
