#pragma once
// The Lua text of one generated scene file: its own backdrop (the node the story layer removes
// before the next file), the shared message window, its messages shown one after another with
// MessageAnimationStart, and a touch handler that skips an unfinished message
// (MessageAnimationSkip), shows the next one, or ends the file with EndScript.
#include <string>

#include "tools/scenarios/ScenarioPlan.h"
#include "tools/scenarios/ScenarioTexts.h"

namespace zorvi {
namespace scenarios {

std::string renderScript(const Episode& episode, const ScriptFile& file,
                         const ScenarioLanguage& lang);

// `text` as a Lua expression: a quoted string, with "{first}" joined in as the player's first
// name.
std::string luaTextExpression(const std::string& text);

}  // namespace scenarios
}  // namespace zorvi
