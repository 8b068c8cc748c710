#pragma once
// Which scenario scripts exist: one episode for every story position the built-in tables
// name (the prologue, every hero's main-story rows, the event story sets and the April
// sub-events, the side stories' chapters and prologues), each with its scene files.
//
// Most episodes have one, two or three scene files played in order. A few show the rest of
// the protocol: chapter 1 of every hero has an episode that starts at scene 2 (episode 2),
// one that jumps from scene 1 to scene 3 with a skip number (episode 3) and one that changes
// label in scene 1 and comes back to "label1" for scene 2 (episode 4). The files of the last
// chapter store the route's flag.
//
// At every bonus point (BonusStoryConfig's table) the episode's scene file 3 is the bonus
// story, which only the bonus choice starts: the normal files there are 1, or 1 and 2, and the
// last of them ends with the label "end", which names no file, so normal play stops before 3.
#include <string>
#include <vector>

namespace zorvi {
namespace scenarios {

enum class StoryKind { Main, Prologue, Event, SubEvent, Side, SidePrologue };

// What a file passes as the script state to EndScript.
enum class FlagChange { Keep, AddWord, Route };

struct ScriptFile {
    int scene = 1;
    std::string label = "label1";
    // Its EndScript call.
    std::string endLabel = "label1";
    int endSkip = 0;
    FlagChange flag = FlagChange::Keep;
    std::string flagWord;  // for AddWord
    // Its messages, as indices into the language's line pools.
    int lineSeed = 0;
    int lineCount = 2;
    // A file with a special message: the choice of the label change, the time jump.
    enum class Special { None, Question, Answer, Later, Bonus } special = Special::None;
};

struct Episode {
    StoryKind kind = StoryKind::Main;
    int charaId = 0;          // 0-3 heroes, 4 the prologue folder
    std::string charaFolder;  // "teppei" ... "prologue"
    std::string storyFolder;  // "main", "event11", "sub1", "side4"
    int chapter = 1;          // chapter, part (1 for a sub-event) or side-story chapter
    int episode = 1;
    int number = 0;  // event id or side-story id, for the heading
    int part = 0;    // the event's part (a sub-event's too), for the heading
    std::vector<ScriptFile> files;

    // "<chara>/<story>/<chapter>/<episode>": the folder below "<lang>/lua/".
    std::string folder() const;
};

// The label that names no file: an EndScript with it ends the episode.
inline constexpr const char* kEndLabel = "end";

std::vector<Episode> planEpisodes();

// "zorviforeign_story_<scene><label>.lua"
std::string scriptFileName(const ScriptFile& file);

}  // namespace scenarios
}  // namespace zorvi
