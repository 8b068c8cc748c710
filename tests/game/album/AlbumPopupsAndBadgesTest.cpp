// The album kind popup (its frame, touch rule and close button), the title's count badges and
// the count of side stories not viewed yet, and the generated scripts at the bonus points.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Album/AlbumModeSelectModalLayer.h"
#include "Classes/Album/BonusStoryConfig.h"
#include "Classes/SideStory/SideStoryNumberCreater.h"
#include "Classes/SideStory/SideStoryUtils.h"
#include "Classes/foundation/StoryTables.h"
#include "tests/game/home/HomeFixture.h"

using namespace zorvi;
using home_test::HomeFixture;

class AlbumPopupsAndBadgesTest : public HomeFixture {};

TEST_F(AlbumPopupsAndBadgesTest, ModePopupSwallowsTouchesFillsAfterItsScaleInAndCloses) {
    auto* popup = AlbumModeSelectModalLayer::create();
    ASSERT_NE(popup, nullptr);
    screen_->addChild(popup, 1000);
    popup->exec();
    frames(5);
    Node* window = popup->getWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getContentSize(), Size(564, 640));
    EXPECT_TRUE(buttonsIn(window).empty());  // empty during the scale-in
    tap(Vec2(20, 20));
    EXPECT_EQ(journal_.take(), "");  // a touch outside the window reaches nothing below
    frames(15);
    EXPECT_EQ(spritesShowing(window, "Album/ModeSelect/zorviforeign_header_album_select.png").size(), 1u);
    CustomMenuItem* close = buttonShowing(window, "Common/btn_x_close.png");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(centreOf(close), Vec2(38 + 554, 248 + 634));  // the window's lower-left is (38, 248)

    tapNode(close);
    EXPECT_EQ(takeEffects(), played(E_SE_CANCEL));
    EXPECT_TRUE(screen_->getChildren().empty());
    tap(Vec2(20, 20));
    EXPECT_NE(journal_.take(), "");  // the title under it takes touches again
}

// The tens digit from 10 on (9 from 100 on), then the units digit, over the background.
TEST_F(AlbumPopupsAndBadgesTest, BadgesShowTheirDigitsOverTheBackground) {
    struct Case {
        int n;
        std::vector<std::string> digits;
    };
    const std::string digit = "Numbers/Badge/zorviforeign_badge_number_";
    for (const Case& c : {Case{7, {digit + "7.png"}}, Case{10, {digit + "1.png", digit + "0.png"}},
                          Case{135, {digit + "9.png", digit + "5.png"}}, Case{0, {digit + "0.png"}}}) {
        SCOPED_TRACE(c.n);
        Layer* badge = SideStoryNumberCreater::createBadge(c.n);
        ASSERT_NE(badge, nullptr);
        std::vector<std::string> shown;
        const Sprite* background = nullptr;
        float x = 0;
        for (Node* child : badge->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            ASSERT_NE(sprite, nullptr);
            if (sprite->getPictureName() == "Numbers/Badge/zorviforeign_icon_badge.png") {
                background = sprite;
                EXPECT_EQ(sprite->getZOrder(), 0);
                continue;
            }
            EXPECT_EQ(sprite->getZOrder(), 1);
            EXPECT_EQ(sprite->getPosition(), Vec2(x + 8, 12));  // digits 16 x 24, side by side
            x += 16;
            shown.push_back(sprite->getPictureName());
        }
        EXPECT_EQ(shown, c.digits);
        // The node is the digits' size; the larger background is centred on them.
        EXPECT_EQ(badge->getContentSize(), Size(x, 24));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getPosition(), Vec2(static_cast<float>(static_cast<int>(x) / 2), 12));
    }
}

TEST_F(AlbumPopupsAndBadgesTest, NewSideStoriesAreTheOnesNotViewed) {
    EXPECT_EQ(getNewSideStoryStatusNo(), 13);
    for (int side : {0, 3, 7, 11, 12}) setViewSideStoryStatus(static_cast<_e_side_story_id>(side), true);
    EXPECT_EQ(getNewSideStoryStatusNo(), 8);
    EXPECT_TRUE(settings()->getBoolForKey("side_story_view_status_7", false));
    EXPECT_TRUE(isViewSideStoryStatus(E_SIDE_STORY_BUSINESS_TRIP_ABROAD));
    EXPECT_FALSE(isViewSideStoryStatus(E_SIDE_STORY_TANABATA));
}

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Step {
    int scene;
    std::string label;
};

// The scene files one play reaches from `start`, by the story scene's EndScript rule: a skip
// number names the next scene, "label1" the next one, any other label the same one; a file
// that does not exist ends the episode.
std::vector<Step> playFrom(const std::string& folder, Step start) {
    static const std::regex endScript("EndScript\\(\"([^\"]*)\", (-?[0-9]+),");
    std::vector<Step> played;
    for (Step at = start; played.size() < 10;) {
        const std::string text = readFile(folder + "zorviforeign_story_" + std::to_string(at.scene) + at.label + ".lua");
        if (text.empty()) break;
        played.push_back(at);
        std::smatch end;
        if (!std::regex_search(text, end, endScript)) break;
        const int skip = std::stoi(end[2]);
        const std::string label = end[1];
        at = {skip != 0 ? skip : label == "label1" ? at.scene + 1 : at.scene, label};
    }
    return played;
}

std::vector<int> scenesOf(const std::vector<Step>& steps) {
    std::vector<int> scenes;
    for (const Step& s : steps) scenes.push_back(s.scene);
    return scenes;
}

}  // namespace

// Normal play stops before the bonus story; the bonus story is scene 3 alone.
TEST_F(AlbumPopupsAndBadgesTest, GeneratedBonusPointsKeepTheBonusFileOutOfNormalPlay) {
    BonusStoryConfig* config = BonusStoryConfig::getInstance();
    int points = 0;
    std::set<std::size_t> normalLengths;
    for (const char* language : {"en", "fr", "de"}) {
        for (int chara = 0; chara < 4; ++chara) {
            for (int chapter = 1; chapter <= 19; chapter += 2) {
                for (int episode = 1; episode <= 30; ++episode) {
                    if (!config->isBonusStory(chara, chapter, episode)) continue;
                    ++points;
                    const std::string where = std::string(language) + " " + g_character_names[chara] + " " +
                                              std::to_string(chapter) + ":" + std::to_string(episode);
                    const std::string folder = std::string(ZORVI_TEST_ASSET_DIR) + language + "/lua/" +
                                               g_character_names[chara] + "/main/" + std::to_string(chapter) +
                                               "/" + std::to_string(episode) + "/";
                    const std::vector<int> normal = scenesOf(playFrom(folder, {1, "label1"}));
                    EXPECT_TRUE(normal == std::vector<int>{1} || normal == (std::vector<int>{1, 2})) << where;
                    normalLengths.insert(normal.size());
                    EXPECT_EQ(scenesOf(playFrom(folder, {3, "label1"})), std::vector<int>{3}) << where;
                }
            }
        }
    }
    EXPECT_EQ(points, 3 * 40);
    EXPECT_EQ(normalLengths, (std::set<std::size_t>{1, 2}));  // both forms occur
}
