#pragma once
// The words of the generated scenes in each language folder: the heroes' and the narrator's
// lines, the headings, and the special messages of the protocol's show-case episodes.
// "{first}" in a line stands for the player's first name.
#include <vector>

namespace zorvi {
namespace scenarios {

struct ScenarioLanguage {
    const char* folder;  // "en", "fr", "de"
    const char* heroNames[4];
    std::vector<const char*> heroLines;
    std::vector<const char*> narration;
    std::vector<const char*> prologue;  // the common prologue's narrator
    const char* question;               // a hero asks (the label change)
    const char* answer;                 // the narrator answers
    const char* later;                  // the narrator, after a jump
    const char* bonus;                  // the narrator, opening a bonus story
    const char* routeEnd[3];            // the last chapter: super happy, happy, normal
    // Headings; %s is an event or side-story title.
    const char* chapterHeading;        // chapter, episode
    const char* lastChapterHeading;    // episode
    const char* prologueHeading;       // episode
    const char* eventHeading;          // title, part, episode
    const char* eventPrologueHeading;  // title
    const char* subEventHeading;       // title, part, episode
    const char* sideHeading;           // title, chapter
    const char* sidePrologueHeading;   // title, episode
    const char* eventTitles[12];
    const char* sideTitles[13];
    const char* bonusHeading;  // chapter, episode: the bonus story's own file
};

const std::vector<ScenarioLanguage>& scenarioLanguages();

}  // namespace scenarios
}  // namespace zorvi
