/*
 * Works out the full list of story episodes and the script files of each, without writing
 * anything. planEpisodes passes one vector through the add functions, which walk the story tables,
 * make an Episode with episodeAt and then fill its files. File counts and line seeds come from
 * simple arithmetic on the position, so the same tables give the same plan on each run. Main-story
 * episodes may then be reshaped by addBonusStory, which needs their normal files in place first.
 */
#include "tools/scenarios/ScenarioPlan.h"

#include <algorithm>

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/SideStory/SideStoryTables.h"
#include "Classes/foundation/StoryTables.h"

namespace zorvi {
namespace scenarios {
namespace {

// Label, end label and line count keep their defaults. The scene shifts the seed by 3, so with
// seed 52 scene 1 starts at 55 and scene 2 at 58.
ScriptFile file(int scene, int seed) {
    ScriptFile f;
    f.scene = scene;
    f.lineSeed = seed + scene * 3;
    return f;
}

// One to three files played in order: most episodes have one, some two or three.
std::vector<ScriptFile> ordinaryFiles(int count, int seed) {
    std::vector<ScriptFile> files;
    for (int scene = 1; scene <= count; ++scene) files.push_back(file(scene, seed));
    return files;
}

// The test for 3 comes first, so a sum of 21 gives two files although 7 divides it too. Chapter 2,
// episode 4 (sum 6) has two files, episode 5 (sum 7) has three and episode 6 (sum 8) has one.
int ordinaryCount(int chapter, int episode) {
    if ((chapter + episode) % 3 == 0) return 2;
    if ((chapter + episode) % 7 == 0) return 3;
    return 1;
}

// Chapter 1 of each hero shows the rest of the protocol.
std::vector<ScriptFile> chapterOneFiles(const Episode& e, int seed) {
    switch (e.episode) {
        case 2: {  // no scene 1: the story layer starts at scene 2
            return {file(2, seed), file(3, seed)};
        }
        case 3: {  // scene 1 jumps to scene 3
            ScriptFile first = file(1, seed);
            first.endSkip = 3;
            ScriptFile later = file(3, seed);
            later.special = ScriptFile::Special::Later;
            return {first, later};
        }
        case 4: {  // scene 1 asks, goes on as "choice" in the same scene, then scene 2
            ScriptFile question = file(1, seed);
            question.special = ScriptFile::Special::Question;
            question.endLabel = "choice";
            question.lineCount = 1;
            // The same scene number as the question; only the label keeps the two file names
            // apart. Its end label stays at the default "label1", which is the label of the scene
            // 2 file that follows.
            ScriptFile answer = file(1, seed);
            answer.label = "choice";
            answer.special = ScriptFile::Special::Answer;
            answer.flag = FlagChange::AddWord;
            answer.flagWord = std::string("met_") + e.charaFolder;
            answer.lineCount = 1;
            return {question, answer, file(2, seed)};
        }
        default:
            return ordinaryFiles(ordinaryCount(e.chapter, e.episode), seed);
    }
}

// Fills in the position only; the caller adds `files`, and `part` for events. `chara` indexes the
// name table unchecked, so it must be a valid id.
Episode episodeAt(StoryKind kind, int chara, const std::string& folder, int chapter, int episode,
                  int number) {
    Episode e;
    e.kind = kind;
    e.charaId = chara;
    e.charaFolder = g_character_names[chara];
    e.storyFolder = folder;
    e.chapter = chapter;
    e.episode = episode;
    e.number = number;
    return e;
}

// Call it only once the position is filled in. Hero 0, chapter 1, episode 3, number 0 gives 31 +
// 21 = 52. Different episodes may share a seed: it picks lines and identifies nothing.
int seedOf(const Episode& e) { return e.chapter * 31 + e.episode * 7 + e.charaId + e.number * 11; }

// At a bonus point: at most two normal files, the last ending the episode, then the bonus
// story as scene file 3, ending it too.
void addBonusStory(Episode& e, int seed) {
    // With target 3, an episode of scenes 1, 2 and 3 loses its scene 3, so the bonus file takes
    // that name without a clash. Scene 2 then becomes the last normal file and gets the end label.
    const int target = BonusStoryConfig::getInstance()->getTargetSceneNumber(e.charaId, e.chapter, e.episode);
    while (!e.files.empty() && e.files.back().scene >= target) e.files.pop_back();
    // Keeps at least one normal file, so that back() below is valid and the episode can still be
    // played without the bonus.
    if (e.files.empty()) e.files.push_back(file(1, seed));
    e.files.back().endLabel = kEndLabel;
    // The seed is moved by one so that the bonus starts on another line than a normal file of that
    // scene: for seed 52 and scene 3, 62 instead of 61.
    ScriptFile bonus = file(target, seed + 1);
    bonus.special = ScriptFile::Special::Bonus;
    bonus.endLabel = kEndLabel;
    e.files.push_back(bonus);
}

void addMainStory(std::vector<Episode>& out) {
    for (int chara = E_CHARA_TEPPEI; chara <= E_CHARA_NAOMI; ++chara) {
        for (int chapter = 1; chapter <= STORY_CHAPTER_MAX; ++chapter) {
            // The last chapter's three routes play the same files: as many as the longest.
            int episodes = g_character_story_num[chara][chapter - 1];
            // The last chapter's counts are not in the column its number would give but in one
            // column a route, from 19 for route 1.
            if (chapter == STORY_CHAPTER_MAX) {
                episodes = 0;
                for (int route = 1; route <= STORY_ROUTE_MAX; ++route)
                    episodes = std::max(episodes, g_character_story_num[chara][18 + route]);
            }
            for (int episode = 1; episode <= episodes; ++episode) {
                Episode e = episodeAt(StoryKind::Main, chara, "main", chapter, episode, 0);
                e.files = chapter == 1 ? chapterOneFiles(e, seedOf(e))
                                       : ordinaryFiles(ordinaryCount(chapter, episode), seedOf(e));
                // Set before the bonus story is added, so a bonus file keeps the default Keep and
                // does not store the route.
                if (chapter == STORY_CHAPTER_MAX)
                    for (ScriptFile& f : e.files) f.flag = FlagChange::Route;
                if (BonusStoryConfig::getInstance()->isBonusStory(chara, chapter, episode))
                    addBonusStory(e, seedOf(e));
                out.push_back(e);
            }
        }
    }
}

void addPrologue(std::vector<Episode>& out) {
    // The counts repeat every three episodes: episode 1 has two files, 2 has three, 3 has one, and
    // 4 has two again.
    const int counts[] = {2, 3, 1};
    for (int episode = 1; episode <= g_character_story_num[E_CHARA_PROLOGUE][0]; ++episode) {
        Episode e = episodeAt(StoryKind::Prologue, E_CHARA_PROLOGUE, "main", 1, episode, 0);
        e.files = ordinaryFiles(counts[(episode - 1) % 3], seedOf(e));
        out.push_back(e);
    }
}

// `part` selects the table row and the number of files, while `chapter` goes into the folder path
// and the seed. They differ for sub-events, where the chapter is 1 for every part. A count of 0
// adds nothing for that character.
void addEventParts(std::vector<Episode>& out, int event, StoryKind kind, const std::string& folder,
                   int part, int chapter) {
    for (int chara = E_CHARA_TEPPEI; chara <= E_CHARA_PROLOGUE; ++chara) {
        const int episodes = getEventStoryNum(event, chara, part);
        for (int episode = 1; episode <= episodes; ++episode) {
            Episode e = episodeAt(kind, chara, folder, chapter, episode, event);
            e.part = part;
            e.files = ordinaryFiles(ordinaryCount(part, episode), seedOf(e));
            out.push_back(e);
        }
    }
}

void addEvents(std::vector<Episode>& out) {
    for (int event = E_EVENT_ID_JANUARY; event <= E_EVENT_ID_DECEMBER; ++event) {
        // row[1] tells the two layouts apart. Folder numbers in the row count from 0 and folder
        // names from 1, so a row[3] of 10 gives "event11".
        const int* row = getEventMap(event);
        if (row[1] == 0) {
            // One story set: its folder, with the part as the chapter.
            const std::string folder = "event" + std::to_string(row[3] + 1);
            for (int part = 1; part <= EVENT_PART_NUM; ++part)
                addEventParts(out, event, StoryKind::Event, folder, part, part);
        } else {
            // Sub-events: a folder each, played as chapter 1.
            for (int part = 1; part <= row[2]; ++part) {
                // Sub-event numbers start at row[3], so part 1 reads index 3 and part 2 index 4.
                const std::string folder = "sub" + std::to_string(row[part + 2] + 1);
                addEventParts(out, event, StoryKind::SubEvent, folder, part, 1);
            }
        }
    }
}

// `side` counts from 0 in the tables and in the episode's number, but from 1 in the folder name:
// side 0 is "side1". The prologue character goes through the same loops and differs only in its
// kind.
void addSideStories(std::vector<Episode>& out) {
    for (int side = 0; side < SIDE_STORY_NUM; ++side) {
        const std::string folder = "side" + std::to_string(side + 1);
        for (int chara = E_CHARA_TEPPEI; chara <= E_CHARA_PROLOGUE; ++chara) {
            const bool prologue = chara == E_CHARA_PROLOGUE;
            const int chapters = g_side_story_chapter_num[chara][side];
            for (int chapter = 1; chapter <= chapters; ++chapter) {
                const int episodes = g_side_story_character_story_num[chara][side][chapter - 1];
                for (int episode = 1; episode <= episodes; ++episode) {
                    Episode e = episodeAt(prologue ? StoryKind::SidePrologue : StoryKind::Side,
                                          chara, folder, chapter, episode, side);
                    e.files = ordinaryFiles(ordinaryCount(chapter, episode), seedOf(e));
                    out.push_back(e);
                }
            }
        }
    }
}

}  // namespace

std::string Episode::folder() const {
    return charaFolder + "/" + storyFolder + "/" + std::to_string(chapter) + "/" +
           std::to_string(episode);
}

// No separator stands between scene and label: scene 1 with label "choice" gives
// "zorviforeign_story_1choice.lua".
std::string scriptFileName(const ScriptFile& file) {
    return "zorviforeign_story_" + std::to_string(file.scene) + file.label + ".lua";
}

// The order of these calls is the order of the result: prologue, main story, events, side stories.
std::vector<Episode> planEpisodes() {
    std::vector<Episode> out;
    addPrologue(out);
    addMainStory(out);
    addEvents(out);
    addSideStories(out);
    return out;
}

}  // namespace scenarios
}  // namespace zorvi
