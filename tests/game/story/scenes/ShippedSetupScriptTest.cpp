// The shipped set-up script (content/assets/lua/story_setup.lua) with the scene-file example of
// the script authors' guide (content/lua/README.md): the episode plays as the guide says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Classes/story/LabelAttributedTTF.h"
#include "Classes/story/StoryScene.h"
#include "tests/game/story/scenes/StorySceneFixture.h"

using namespace zorvi;
using story_scenes_test::StorySceneFixture;

namespace {

// Reads a file of the source tree whole. A file that can't be opened gives an empty string and no
// error, so callers check the text for emptiness.
std::string sourceFile(const std::string& relative) {
    std::ifstream in(std::string(ZORVI_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first Lua block of the guide's "Story natives" section.
std::string guideExample() {
    const std::string readme = sourceFile("content/lua/README.md");
    // The newline in front ties the match to a line that starts with exactly two hashes; a deeper
    // heading of the same name is passed over.
    const auto section = readme.find("\n## Story natives");
    const auto begin = readme.find("```lua\n", section);
    // 7 is the length of the opening fence with its newline, so the search for the closing fence
    // starts at the first character of the code.
    const auto end = readme.find("```", begin + 7);
    // All three positions are tested because a missing opening fence doesn't make the last search
    // fail: npos + 7 wraps round to 6, and some other fence may be found from there.
    if (section == std::string::npos || begin == std::string::npos || end == std::string::npos)
        return "";
    return readme.substr(begin + 7, end - begin - 7);
}

class ShippedSetupScriptTest : public StorySceneFixture {
protected:
    void SetUp() override {
        StorySceneFixture::SetUp();
        const std::string setup = sourceFile("content/assets/lua/story_setup.lua");
        ASSERT_FALSE(setup.empty());
        // The base set-up has already written its stub under this name. Writing the shipped script
        // afterwards replaces it, so this must stay behind StorySceneFixture::SetUp.
        writeAsset(StoryScriptLayer::SETUP_SCRIPT, setup);
    }
};

TEST_F(ShippedSetupScriptTest, TheGuidesExamplePlaysAnEpisode) {
    const std::string example = guideExample();
    ASSERT_FALSE(example.empty());
    writeScene("teppei/main/2/5", 1, "label1", example);
    settings()->setStringForKey("first_name", "Ai");
    settings()->setStringForKey("story_flag", "start");
    setWindow(1080, 1920);
    StoryScene* layer = play<StoryScene>(StoryScene::scene(0, "main", 2, 1, 5, 1, 100, false, 0));
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->getStoryScale(), 1080 / 640.0f);

    Node* window = layer->getChildByTag(20);
    ASSERT_NE(window, nullptr);
    auto* label = dynamic_cast<LabelAttributedTTF*>(window->getChildByTag(3));
    ASSERT_NE(label, nullptr);
    // The name in the greeting is the first_name stored above.
    EXPECT_EQ(label->getFullText(), "Hey, Ai. You're late…\nI was starting to worry.");

    // Finish, next, finish, end.
    for (int i = 0; i < 4; ++i) tap(Vec2(540, 900));
    EXPECT_EQ(settingInt("story_teppei_2_1_5"), 2);
    EXPECT_EQ(settingText("story_flag"), "start,met_teppei");
    tap(Vec2(540, 900));  // the ended file takes no more touches
    // Still 1: a second end would have counted the episode again.
    EXPECT_EQ(settingInt("story_play_count_today"), 1);
}

TEST_F(ShippedSetupScriptTest, TheRouteFlagFollowsTheLovePoint) {
    writeScene("teppei/main/20/1", 1, "label1", "");
    struct Case {
        int lovePoint;
        const char* flag;
        const char* route;
    };
    // The flag lists start with route flags left from other love points. At 90, "met,flag1" loses
    // flag1 and gets flag2 at its end; at 0, "flag2,met" loses flag2 and gets nothing, while met
    // stays in both.
    const Case cases[] = {
        {100, "met", "met,flag1"},
        {90, "met,flag1", "met,flag2"},
        {0, "flag2,met", "met"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lovePoint);
        director()->reset();
        settings()->setStringForKey("story_flag", c.flag);
        play(StoryScene::scene(0, "main", 20, 1, 1, 1, c.lovePoint, false, 0));
        // Assigned without `local`, so the result is a Lua global that global() can read back.
        ASSERT_EQ(engine()->executeString("route = story.routeFlag()"), 0);
        EXPECT_EQ(global("route").toString(), c.route);
    }
}

}  // namespace
