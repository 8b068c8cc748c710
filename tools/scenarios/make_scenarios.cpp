// Generates the scenario scripts of every story position of the built-in tables into an asset
// folder, in every language folder:
//
//   zorvi-make-scenarios OUTPUT_DIR
//
// writes OUTPUT_DIR/<lang>/lua/<chara>/<story>/<chapter>/<episode>/zorviforeign_story_<scene>
// <label>.lua. A file whose text is unchanged is not written again. Exits 1 when a file
// cannot be written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/scenarios/ScenarioPlan.h"
#include "tools/scenarios/ScenarioTexts.h"
#include "tools/scenarios/ScenarioWriter.h"

namespace fs = std::filesystem;
using namespace zorvi::scenarios;

namespace {

bool sameText(const fs::path& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream old;
    old << in.rdbuf();
    return old.str() == text;
}

bool writeText(const fs::path& path, const std::string& text) {
    if (sameText(path, text)) return true;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "zorvi-make-scenarios: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zorvi-make-scenarios OUTPUT_DIR\n");
        return 2;
    }
    const fs::path root(argv[1]);
    const auto episodes = planEpisodes();
    bool ok = true;
    std::size_t files = 0;
    for (const ScenarioLanguage& lang : scenarioLanguages()) {
        for (const Episode& episode : episodes) {
            const fs::path folder = root / lang.folder / "lua" / episode.folder();
            for (const ScriptFile& file : episode.files) {
                ok = writeText(folder / scriptFileName(file), renderScript(episode, file, lang)) &&
                     ok;
                ++files;
            }
        }
    }
    std::printf("zorvi-make-scenarios: %zu episodes, %zu scene files in %s\n", episodes.size(),
                files, root.c_str());
    return ok ? 0 : 1;
}
