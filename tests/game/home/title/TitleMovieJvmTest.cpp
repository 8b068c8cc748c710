// The title's reward-movie button with a movie ready at the Java stand-in: its pictures, the
// remaining plays, the tap hint while count and hearts are spent, the tap that opens the
// offer, and the button's rebuild when its state changes while the title is up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/foundation/AppConfig.h"
#include "Classes/home/TitleScene.h"
#include "Classes/story/AdManager.h"
#include "Classes/story/MovieAdConfirmPopup.h"
#include "Classes/story/TicketManager.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/storage/SettingsStore.h"
#include "game/foundation/bridge/BridgeFixture.h"
#include "support/TempInstall.h"
#include "support/jvm/JavaRecords.h"
#include "support/jvm/TestJvm.h"

using namespace zorvi;
using bridge_test::BridgeScene;

class TitleMovieJvmTest : public test::JvmTest {
protected:
    // The managers and the static wait counter live as long as the process, so each case begins
    // with no wait and no tickets, whatever ran before it.
    void SetUp() override {
        JvmTest::SetUp();
        install_ = std::make_unique<zorvi::testing::TempInstall>("title-jvm", false);
        ASSERT_TRUE(install_->ok());
        scene_.start();
        Director::getInstance()->setWinSize(Size(640, 1136));
        AdManager::getInstance()->init();
        AdManager::m_get_movie_wait_counter = 0;
        TicketManager::getInstance()->setTicketNum(0, true);
    }
    void TearDown() override {
        AppConfig::getInstance()->loadText("");
        // Taken down in the reverse order of set-up: the scene first, then the folder, and the
        // Java side last.
        scene_.stop();
        install_.reset();
        JvmTest::TearDown();
    }
    // Passes null through, so lookups can be chained: a missing button ends as "(none)" in
    // `partOf` and fails the comparison instead of crashing.
    static Node* childOf(Node* node, int tag) { return node ? node->getChildByTag(tag) : nullptr; }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) BridgeScene::frame();
    }
    static int offers() {
        int n = 0;
        // Looks at the direct children of the running scene only; a successful cast adds 1 and any
        // other child adds 0.
        for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
            n += dynamic_cast<MovieAdConfirmPopup*>(child) != nullptr;
        return n;
    }
    // A touch down and up at the centre of `node`.
    static void tapNode(Node* node) {
        // The centre is worked out in the node's own coordinates and then converted to the world,
        // so the tap hits wherever the parents have placed it. It goes through the dispatcher like
        // a real touch.
        const Size size = node->getContentSize();
        Director::getInstance()->getTouchDispatcher()->tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    static std::string partOf(Node* button, int part) {
        Node* node = childOf(button, part);
        return node ? node->getPictureName() : "(none)";
    }

    std::unique_ptr<zorvi::testing::TempInstall> install_;
    BridgeScene scene_;
};

TEST_F(TitleMovieJvmTest, ReadyMovieButtonCarriesTheRemainingPlaysAndTheHintUntilTapped) {
    std::string error;
    ASSERT_TRUE(loadProfileText(R"({"adverts": {"smaad": {"ready": true}}})", &error)) << error;
    AppConfig::getInstance()->loadText(
        R"({"ad": {"movie": {"movie_mode": 0, "max_play_movie_count": 5, "ecpm_piece": {"smaad": 1.0}}}})");
    // No hearts here and no tickets from set-up: this is the state in which the hint is shown.
    SettingsStore::getInstance()->setIntegerForKey("heart_stock_num", 0);
    AdManager::getInstance()->setMoviePlayCount(1);
    // Checks that the profile, configuration and count set above really give the ready state, so
    // that a failure further down concerns the button and not its preparation.
    ASSERT_EQ(AdManager::getInstance()->getMovieAdState(), 0);

    Director::getInstance()->replaceScene(TitleScene::scene(-1));
    frames(40);
    TitleScene* title = TitleScene::getTitle(Director::getInstance()->getRunningScene());
    ASSERT_NE(title, nullptr);
    Node* button = title->getChildByTag(TitleScene::MOVIE_BTN_TAG);
    ASSERT_NE(button, nullptr);
    for (int part = 1; part <= 3; ++part)
        EXPECT_EQ(partOf(button, part), "Title/Ad/Top/zorviforeign_ad_movie_base_" + std::to_string(part) + "_on.png");
    Node* badge = childOf(button, TitleScene::BADGE_TAG);
    ASSERT_NE(badge, nullptr);
    bool four = false;
    // The number is drawn by a picture somewhere below the badge, so the whole subtree is
    // searched. With at most 5 plays and 1 used, the digit is 4.
    badge->visitInDrawOrder([&](Node* n) { four = four || n->getPictureName() == "Numbers/Badge/zorviforeign_badge_number_4.png"; });
    EXPECT_TRUE(four) << "five plays a day, one watched";
    EXPECT_NE(childOf(button, TitleScene::MOVIE_HINT_TAG), nullptr);

    // Calls the handler directly. The hint must go and the tap be stored at once, while the offer
    // is given 20 frames to appear.
    title->onAdMovieBtn(nullptr);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("is_already_movie_ad_btn_tap", 0), 1);
    EXPECT_EQ(childOf(button, TitleScene::MOVIE_HINT_TAG), nullptr);
    frames(20);
    EXPECT_EQ(offers(), 1);
    // The count would otherwise stay at 1 for whatever runs next in this process.
    AdManager::getInstance()->setMoviePlayCount(0);
}

// A button built in one state is replaced at the next refresh once the state changes: the new
// one shows the ready pictures and its tap opens the offer.
TEST_F(TitleMovieJvmTest, MovieButtonIsRebuiltWhenItsStateChangesBetweenRefreshes) {
    AppConfig::getInstance()->loadText(
        R"({"ad": {"movie": {"movie_mode": 0, "max_play_movie_count": 5, "ecpm_piece": {"smaad": 1.0}}}})");
    SettingsStore::getInstance()->setIntegerForKey("heart_stock_num", 3);
    struct Case {
        const char* name;
        const char* readyBefore;  // the smaad profile before the change
        int countBefore;
        float waitBefore;  // the wait after a granted piece, which keeps a loading button up
        const char* part2Before;
    };
    // In the first row the 5 plays used equal the limit of 5, so a ready network does not help. In
    // the second only 1 is used, and the network is what is lacking.
    const Case cases[] = {
        {"limit reached, then a play given back", "true", 5, 0, "Title/Ad/Top/zorviforeign_ad_movie_base_2_off.png"},
        {"loading, then the network ready", "false", 1, 1000, "Title/Ad/Top/zorviforeign_ad_movie_base_2_now_loading.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The three closing braces end the smaad entry, the adverts object and the whole text, in
        // that order.
        ASSERT_TRUE(loadProfileText(std::string(R"({"adverts": {"smaad": {"ready": )") + c.readyBefore + "}}}", &error))
            << error;
        AdManager::getInstance()->setMoviePlayCount(c.countBefore);
        AdManager::m_get_movie_wait_counter = c.waitBefore;
        Director::getInstance()->replaceScene(TitleScene::scene(-1));
        frames(40);
        TitleScene* title = TitleScene::getTitle(Director::getInstance()->getRunningScene());
        ASSERT_NE(title, nullptr);
        Node* before = title->getChildByTag(TitleScene::MOVIE_BTN_TAG);
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(partOf(before, 1), "Title/Ad/Top/zorviforeign_ad_movie_base_1_off.png");
        // Part 1 is the same off picture in both rows; part 2 tells a reached limit from loading.
        EXPECT_EQ(partOf(before, 2), c.part2Before);
        // A tap on the button as it stands must open nothing, so the offer counted at the end
        // comes from the new button.
        tapNode(before);
        frames(20);
        EXPECT_EQ(offers(), 0) << "no offer before the change";

        ASSERT_TRUE(loadProfileText(R"({"adverts": {"smaad": {"ready": true}}})", &error)) << error;
        // Gives plays back in the first row; in the second the count was 1 already and the profile
        // alone changes. The wait counter is not reset, so readiness has to win over it.
        AdManager::getInstance()->setMoviePlayCount(1);
        // The scene is not replaced, so the title that is already up has to notice the change
        // during these frames.
        frames(40);
        // Fetched again because the rebuild puts a new node under the same tag; `before` may be
        // gone and must not be used any more.
        Node* after = title->getChildByTag(TitleScene::MOVIE_BTN_TAG);
        ASSERT_NE(after, nullptr);
        for (int part = 1; part <= 3; ++part)
            EXPECT_EQ(partOf(after, part), "Title/Ad/Top/zorviforeign_ad_movie_base_" + std::to_string(part) + "_on.png");
        tapNode(after);
        frames(20);
        EXPECT_EQ(offers(), 1);
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("is_already_movie_ad_btn_tap", 0), 1);
        // Cleared for the next row, whose check of this flag would otherwise pass on the tap made
        // in this one.
        SettingsStore::getInstance()->setIntegerForKey("is_already_movie_ad_btn_tap", 0);
    }
    AdManager::getInstance()->setMoviePlayCount(0);
    AdManager::m_get_movie_wait_counter = 0;
}
