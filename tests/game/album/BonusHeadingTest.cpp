// The generated scripts: the bonus story's own scene file names the bonus story in its heading,
// in each language, and the normal files of that episode do not.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/foundation/StoryTables.h"

namespace {

// Reads generated story scripts from the asset folder and compares their heading with the one
// built here from a language's pattern and the bonus table. Files are read as raw bytes, so the
// UTF-8 headings compare unchanged. A file that cannot be opened gives an empty string and no
// error, so a caller has to check for that itself.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BonusHeadingTest, TheBonusFileHeadingNamesTheBonusStory) {
    struct Language {
        const char* folder;
        const char* heading;
        const char* word;
    };
    BonusStoryConfig* config = BonusStoryConfig::getInstance();
    for (const Language& lang : {Language{"en", "Bonus story · Chapter %d · Episode %d", "Bonus"},
                                 Language{"fr", "Histoire bonus · Chapitre %d · Épisode %d", "bonus"},
                                 Language{"de", "Bonusgeschichte · Kapitel %d · Episode %d", "Bonus"}}) {
        for (int chara = 0; chara < 4; ++chara) {
            for (int chapter = 1; chapter <= 19; chapter += 2) {
                const BonusStoryConfigData* point = config->getBonusStoryConfigData(chara, chapter);
                ASSERT_NE(point, nullptr);
                // The common start of both paths: "3label1.lua" completes it to the bonus scene
                // and "1label1.lua" to the normal one.
                const std::string folder = std::string(ZORVI_TEST_ASSET_DIR) + lang.folder + "/lua/" +
                                           g_character_names[chara] + "/main/" + std::to_string(chapter) + "/" +
                                           std::to_string(point->episode) + "/zorviforeign_story_";
                char heading[128];
                // Fills in chapter, then episode: hero 0 in chapter 9 gives "Bonus story · Chapter
                // 9 · Episode 4".
                std::snprintf(heading, sizeof heading, lang.heading, chapter, point->episode);
                SCOPED_TRACE(folder);
                // The closing quote is part of the search, so a heading for episode 1 cannot pass
                // on a file that says episode 10.
                EXPECT_NE(readFile(folder + "3label1.lua").find("Label.create(\"" + std::string(heading) + "\""),
                          std::string::npos);
                const std::string normal = readFile(folder + "1label1.lua");
                // Without this, a missing file would pass as one that lacks the word.
                ASSERT_FALSE(normal.empty());
                const std::size_t line = normal.find("Label.create(");
                // Looks at the heading's line alone, since the word may occur elsewhere in the
                // script.
                EXPECT_EQ(normal.substr(line, normal.find('\n', line) - line).find(lang.word), std::string::npos);
            }
        }
    }
}
